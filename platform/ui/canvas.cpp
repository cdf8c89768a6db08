/*
 * Drawing goes to a painter that Begin borrows and End drops; in between, the calls combine it
 * with the pen, brush, font and pen position kept here. Outlines and text set the painter's pen
 * anew, so a changed colour takes effect at the next call. Measuring text needs only the font and
 * works without a painter.
 */
#include "ui/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/image_list.h"
#include "ui/qt_support.h"

namespace {
Qt::PenStyle ToQt(TPenStyle style) {
  switch (style) {
    case psDash:
      return Qt::DashLine;
    case psDot:
      return Qt::DotLine;
    case psClear:
      return Qt::NoPen;
    case psSolid:
    default:
      return Qt::SolidLine;
  }
}
}  // namespace

// Font and brush start afresh with each paint, while the pen and its position carry over. The
// painter is not owned and must stay valid until End.
void TCanvas::Begin(QPainter* painter, const TFont& font, TColor brush) {
  painter_ = painter;
  font_.AssignQuietly(font);
  brush_.Color = brush;
  brush_.Style = bsSolid;
}

void TCanvas::End() {
  painter_ = nullptr;
}

void TCanvas::MoveTo(int x, int y) {
  pen_pos_ = {x, y};
}

void TCanvas::LineTo(int x, int y) {
  if (painter_ != nullptr && pen_.Style != psClear) {
    int x1 = x;
    int y1 = y;
    // The end point itself is not drawn: stop one pixel short on a straight line.
    if (pen_pos_.X == x1 && pen_pos_.Y != y1) y1 += pen_pos_.Y < y1 ? -1 : 1;
    // From (2, 5) to (10, 5) the line ends at x 9; drawn the other way it ends at x 3.
    if (pen_pos_.Y == y1 && pen_pos_.X != x1) x1 += pen_pos_.X < x1 ? -1 : 1;
    painter_->setPen(QPen(ToQColor(pen_.Color), std::max(1, pen_.Width), ToQt(pen_.Style)));
    if (pen_pos_.X != x || pen_pos_.Y != y) painter_->drawLine(pen_pos_.X, pen_pos_.Y, x1, y1);
  }
  pen_pos_ = {x, y};
}

void TCanvas::TextOut(int x, int y, const AnsiString& text) {
  if (painter_ == nullptr) return;
  // The control's font as its own widgets draw it: smoothed as all other text.
  const QFont f = ToQFont(font_);
  painter_->setFont(f);
  painter_->setPen(ToQColor(font_.Color()));
  // Qt places text by its baseline, so the ascent is added: with y 20 and an ascent of 11 the
  // baseline is 31.
  painter_->drawText(QPoint(x, y + QFontMetrics(f).ascent()), ToQ(text));
}

void TCanvas::TextRect(const TRect& r, int x, int y, const AnsiString& text) {
  if (painter_ == nullptr) return;
  // Save and restore keep the clip from cutting off what is drawn later in the same paint.
  painter_->save();
  painter_->setClipRect(r.Left, r.Top, r.Width(), r.Height());
  TextOut(x, y, text);
  painter_->restore();
}

int TCanvas::TextWidth(const AnsiString& text) const {
  return QFontMetrics(ToQFont(font_)).horizontalAdvance(ToQ(text));
}

int TCanvas::TextHeight(const AnsiString&) const {
  return QFontMetrics(ToQFont(font_)).height();
}

void TCanvas::FillRect(const TRect& r) {
  if (painter_ == nullptr || brush_.Style == bsClear) return;
  painter_->fillRect(r.Left, r.Top, r.Width(), r.Height(), ToQColor(brush_.Color));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (painter_ == nullptr) return;
  if (brush_.Style == bsSolid)
    painter_->fillRect(left, top, right - left, bottom - top, ToQColor(brush_.Color));
  if (pen_.Style != psClear) {
    painter_->setPen(QPen(ToQColor(pen_.Color), std::max(1, pen_.Width), ToQt(pen_.Style)));
    painter_->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given to drawRect: for 0 to 10 the
    // size 9 covers pixels 0 to 9, the same area as the fill.
    painter_->drawRect(left, top, right - left - 1, bottom - top - 1);
  }
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (painter_ == nullptr) return;
  painter_->setPen(pen_.Style == psClear
                       ? QPen(Qt::NoPen)
                       : QPen(ToQColor(pen_.Color), std::max(1, pen_.Width), ToQt(pen_.Style)));
  painter_->setBrush(brush_.Style == bsSolid ? QBrush(ToQColor(brush_.Color)) : QBrush(Qt::NoBrush));
  painter_->drawEllipse(left, top, right - left - 1, bottom - top - 1);
}

void TCanvas::Draw(int x, int y, const TImageList* images, int index, bool enabled) {
  if (images != nullptr) images->Draw(this, x, y, index, enabled);
}
