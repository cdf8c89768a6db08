#pragma once
// TEdit: a one-line text field.
#include "ui/control.h"

class TEdit : public TControl {
 public:
  explicit TEdit(TControl* parent);

  AnsiString Text() const;
  /// Sets the text with the caret at its start (a long text shows its beginning); OnChange
  /// runs when it differs from the current one.
  void SetText(const AnsiString& text);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  int MaxLength() const { return max_length_; }
  /// 0 means no limit.
  void SetMaxLength(int length);
  void SelectAll();

  /// The text changed, by the user or by the program.
  TNotifyEvent OnChange;

 protected:
  void ApplyColor() override;

 private:
  bool read_only_ = false;
  int max_length_ = 0;
};
