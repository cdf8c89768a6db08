#pragma once
// TPaintBox: a transparent area that the program draws in its OnPaint handler.
#include "ui/canvas.h"
#include "ui/control.h"

class TPaintBox : public TControl {
 public:
  explicit TPaintBox(TControl* parent);

  /// The canvas; it draws only while OnPaint runs.
  TCanvas* Canvas() { return &canvas_; }

  /// The box needs painting (shown, uncovered, Repaint, Invalidate).
  TNotifyEvent OnPaint;
  TNotifyEvent OnClick;

  /// Implementation: one paint of the widget.
  void PaintNow(QPainter* painter);

 protected:
  void MouseClicked() override;

 private:
  TCanvas canvas_;
};
