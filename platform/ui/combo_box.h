#pragma once
// TComboBox: a drop-down list, either with an edit field the user may type into
// (csDropDown, the default) or choose-only (csDropDownList). With the focus a wheel notch
// chooses the neighbouring item, as a user's choice; without it the wheel goes on to the
// parent.
#include "ui/control.h"
#include "ui/strings.h"

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TControl {
 public:
  explicit TComboBox(TControl* parent);

  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  /// The chosen item; -1 when none is, also after the user typed into the edit field.
  int ItemIndex() const { return item_index_; }
  /// Chooses an item from the program (out of range: none) and shows its text; raises
  /// nothing.
  void SetItemIndex(int index);
  /// The text in the edit field (or of the chosen item).
  AnsiString Text() const;
  /// Sets the shown text from the program; raises nothing. csDropDown: the edit field
  /// shows it and no item is chosen; csDropDownList: the item with that text is chosen
  /// (none when there is no such item).
  void SetText(const AnsiString& text);
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int count);

  /// The user chose an item from the list or changed the typed text (then ItemIndex is -1).
  TNotifyEvent OnChange;

  /// Implementation: the user chose item i / typed text.
  void UserChose(int i);
  void UserTyped();

 private:
  void Rebuild();
  TStringList items_;
  TComboBoxStyle style_ = csDropDown;
  int item_index_ = -1;
  int drop_down_count_ = 8;
  bool quiet_ = false;
};
