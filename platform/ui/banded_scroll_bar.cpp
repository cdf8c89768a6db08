#include "ui/banded_scroll_bar.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

BandedScrollBar::BandedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void BandedScrollBar::paintEvent(QPaintEvent* event) {
  // The states that only the scroll bar itself knows (the part hovered or pressed) and
  // scaled screens paint the usual way; so do bars short enough to fill at once.
  if (pressed_ || isSliderDown() || underMouse() || devicePixelRatio() != 1 || height() <= kBandRows) {
    QScrollBar::paintEvent(event);
    return;
  }
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  QPainter painter(this);
  const QRect dirty = event->rect();
  QImage band(width(), kBandRows, QImage::Format_ARGB32_Premultiplied);
  for (int top = 0; top < height(); top += kBandRows) {
    const int rows = std::min(kBandRows, height() - top);
    if (top + rows <= dirty.top() || top > dirty.bottom()) continue;
    band.fill(Qt::transparent);
    {
      QPainter on_band(&band);
      on_band.translate(0, -top);
      style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &on_band, this);
    }
    painter.drawImage(QPoint(0, top), band, QRect(0, 0, width(), rows));
  }
}

void BandedScrollBar::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  QScrollBar::mousePressEvent(event);
}

void BandedScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  QScrollBar::mouseReleaseEvent(event);
  pressed_ = false;
  update();
}
