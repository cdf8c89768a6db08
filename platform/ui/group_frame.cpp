#include "ui/group_frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

GroupFrameWidget::GroupFrameWidget(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
}

void GroupFrameWidget::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

int GroupFrameWidget::CaptionHeight() const {
  return fontMetrics().height();
}

QRect GroupFrameWidget::CaptionRect() const {
  if (caption_.isEmpty()) return {};
  return {7, 0, fontMetrics().horizontalAdvance(caption_) + 2, CaptionHeight()};
}

QRect GroupFrameWidget::FrameRect() const {
  // A 16-pixel caption height puts the top line at 16 / 2 - 1 = 7.
  int top = CaptionHeight() / 2 - 1;
  return {0, top, width(), std::max(0, height() - top)};
}

void GroupFrameWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect f = FrameRect();
  // Etched: a dark rectangle with a light one a pixel down and right of it.
  QColor dark = palette().color(QPalette::Dark);
  QColor light = palette().color(QPalette::Light);
  // Light goes first so that the dark lines win where the two rectangles cross. drawRect reaches
  // one pixel past the given width and height, hence the extra pixel taken off each.
  p.setPen(light);
  p.drawRect(f.adjusted(1, 1, -1, -1));
  p.setPen(dark);
  p.drawRect(f.adjusted(0, 0, -2, -2));
  if (caption_.isEmpty()) return;
  QRect c = CaptionRect();
  // Wipes out the frame line behind the text, so it has to follow the frame.
  p.fillRect(c, palette().color(QPalette::Window));
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(c.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}
