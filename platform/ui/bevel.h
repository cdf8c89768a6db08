#pragma once
// TBevel: a sunken or raised box or line, drawn only; it takes no input.
#include "ui/control.h"

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
 public:
  explicit TBevel(TControl* parent);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape shape);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle style);

  /// Implementation: draws the bevel.
  void PaintBevel();

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};
