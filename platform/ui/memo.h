#pragma once
// TMemo: a multi-line text field; Lines holds its text line by line.
#include <memory>

#include "ui/control.h"
#include "ui/scroll_style.h"
#include "ui/strings.h"

class TMemo : public TControl {
 public:
  explicit TMemo(TControl* parent);
  ~TMemo() override;

  /// The lines; Add appends a line and shows the end of the text. Lines added one after the
  /// other are laid out together at the next display frame (or when control returns to the
  /// message loop); reading the lines sees them at once.
  TStrings& Lines() { return *lines_; }
  const TStrings& Lines() const { return *lines_; }
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle style);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool wrap);

  /// The text changed, by the user or by the program.
  TNotifyEvent OnChange;

 protected:
  void ApplyColor() override;

 private:
  std::unique_ptr<TStrings> lines_;
  TScrollStyle scroll_bars_ = ssNone;
  bool read_only_ = false;
  bool word_wrap_ = true;
};
