/*
 * Draws a two-tone box or line on a widget that lets mouse events through. The setters store a
 * value and ask for a repaint; the widget's paint event then calls PaintBevel, which must run only
 * there, as Qt allows painting on a widget only during that event.
 */
#include "ui/bevel.h"

#include <QPainter>
#include <QWidget>

#include "ui/qt_support.h"

namespace {
class BevelWidget : public QWidget {
 public:
  BevelWidget(QWidget* parent, TBevel* bevel) : QWidget(parent), bevel_(bevel) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override { bevel_->PaintBevel(); }

 private:
  TBevel* bevel_;
};
}  // namespace

TBevel::TBevel(TControl* parent) : TControl(parent) {
  Attach(new BevelWidget(ParentWidget(parent), this));
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape shape) {
  shape_ = shape;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle style) {
  style_ = style;
  Invalidate();
}

void TBevel::PaintBevel() {
  if (shape_ == bsSpacer) return;
  QPainter p(Handle());
  QColor dark = ToQColor(clBtnShadow);
  QColor light = ToQColor(clBtnHighlight);
  // Lowered puts the shadow colour first, at the top and left; raised swaps the two.
  QColor first = style_ == bsLowered ? dark : light;
  QColor second = style_ == bsLowered ? light : dark;
  int w = Width();
  int h = Height();
  // Each line is a pair: the first colour, then the second one pixel further in.
  auto hline = [&](int y) {
    p.setPen(first);
    p.drawLine(0, y, w - 1, y);
    p.setPen(second);
    p.drawLine(0, y + 1, w - 1, y + 1);
  };
  auto vline = [&](int x) {
    p.setPen(first);
    p.drawLine(x, 0, x, h - 1);
    p.setPen(second);
    p.drawLine(x + 1, 0, x + 1, h - 1);
  };
  switch (shape_) {
    case bsBox:
    case bsFrame:
      p.setPen(first);
      // drawRect covers one pixel more than the given size: at 50 by 50 the first outline spans 0
      // to 48, the second 1 to 49.
      p.drawRect(0, 0, w - 2, h - 2);
      p.setPen(second);
      p.drawRect(1, 1, w - 2, h - 2);
      break;
    case bsTopLine:
      hline(0);
      break;
    case bsBottomLine:
      // Leaves room for the pair: at height 50, rows 48 and 49.
      hline(h - 2);
      break;
    case bsLeftLine:
      vline(0);
      break;
    case bsRightLine:
      vline(w - 2);
      break;
    case bsSpacer:
      break;
  }
}
