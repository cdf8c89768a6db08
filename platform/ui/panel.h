#pragma once
// TPanel: a plain container with optional bevels and a centred caption.
#include "ui/control.h"

enum TBevelCut { bvNone, bvLowered, bvRaised };

class TPanel : public TControl {
 public:
  explicit TPanel(TControl* parent);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  TBevelCut BevelOuter() const { return bevel_outer_; }
  /// Default bvRaised; each bevel takes one pixel off the client area at every side.
  void SetBevelOuter(TBevelCut cut);
  TBevelCut BevelInner() const { return bevel_inner_; }
  /// Default bvNone.
  void SetBevelInner(TBevelCut cut);
  TRect ClientRect() const override;

  /// A mouse click on the panel itself.
  TNotifyEvent OnClick;

 protected:
  void MouseClicked() override;

 private:
  void Changed();
  AnsiString caption_;
  TBevelCut bevel_outer_ = bvRaised;
  TBevelCut bevel_inner_ = bvNone;
};
