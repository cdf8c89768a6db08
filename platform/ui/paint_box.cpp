/*
 * Forwards each paint event of a plain Qt widget to the box's OnPaint handler, with the canvas
 * bound to that event's painter.
 */
#include "ui/paint_box.h"

#include <QPainter>
#include <QWidget>

namespace {
class PaintWidget : public QWidget {
 public:
  PaintWidget(QWidget* parent, TPaintBox* box) : QWidget(parent), box_(box) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    box_->PaintNow(&p);
  }

 private:
  TPaintBox* box_;
};
}  // namespace

TPaintBox::TPaintBox(TControl* parent) : TControl(parent) {
  Attach(new PaintWidget(ParentWidget(parent), this));
  SetBounds(0, 0, 105, 105);
}

void TPaintBox::PaintNow(QPainter* painter) {
  if (!Alive() || !OnPaint) return;
  // The painter lives only for this paint event, so the canvas is released again before returning.
  canvas_.Begin(painter, Font(), Color());
  Fire(OnPaint, this);
  canvas_.End();
}

void TPaintBox::MouseClicked() {
  Fire(OnClick, this);
}
