#pragma once
// TRadioButton: one of the radio buttons of a parent; selecting one deselects the
// others on the same parent.
#include "ui/control.h"

class TRadioButton : public TControl {
 public:
  explicit TRadioButton(TControl* parent);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  bool Checked() const { return checked_; }
  /// Selecting (true) deselects the siblings and runs OnClick when this button was not
  /// selected; deselecting (false) runs nothing.
  void SetChecked(bool checked);

  /// The button became selected, by the user or by SetChecked(true). A click on the button
  /// that is already selected raises nothing.
  TNotifyEvent OnClick;

 private:
  void Select(bool fire);
  AnsiString caption_;
  bool checked_ = false;
};
