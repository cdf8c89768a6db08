#pragma once
// TCheckBox: a box with a tick and a caption.
#include "ui/control.h"

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TControl* parent);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  bool Checked() const { return checked_; }
  /// Sets the tick; OnClick runs when the state changes, as for a user's click.
  void SetChecked(bool checked);

  /// The tick changed: by a user's click or key, or by SetChecked.
  TNotifyEvent OnClick;

 private:
  void Toggle(bool checked);
  AnsiString caption_;
  bool checked_ = false;
};
