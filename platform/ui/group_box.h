#pragma once
// TGroupBox: an etched frame with its caption on the top line (the line at half the
// caption's height); children are placed from its top-left corner, aligned children
// inside the frame below the caption.
#include "ui/control.h"

class TGroupBox : public TControl {
 public:
  explicit TGroupBox(TControl* parent);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  /// The frame's inside: 2 pixels in from the sides and the bottom, below the caption.
  TRect ClientRect() const override;

 private:
  AnsiString caption_;
};
