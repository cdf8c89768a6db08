#pragma once
// TButton: a push button. A button with a modal result ends its form's modal loop.
#include "ui/control.h"
#include "ui/form.h"

class TButton : public TControl {
 public:
  explicit TButton(TControl* parent);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  /// Enter in the form presses a default button.
  bool Default() const { return default_; }
  void SetDefault(bool is_default);
  /// Escape in the form presses a cancel button.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool is_cancel);
  TModalResult ModalResult() const { return modal_result_; }
  /// Clicking the button sets this result on its form (mrNone: nothing).
  void SetModalResult(TModalResult result);

  /// Does what a user's click does: OnClick, then the modal result. Nothing when disabled.
  void Click();

  TNotifyEvent OnClick;

 protected:
  void ApplyFont() override;

 private:
  AnsiString caption_;
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modal_result_ = mrNone;
};
