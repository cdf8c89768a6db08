#pragma once
// TRadioGroup: a captioned frame (drawn as a group box's) with one radio button per item,
// laid out in Columns columns; ItemIndex is the selected item (-1 for none). The wheel
// does nothing here: it goes on to the parent unless the focus is on an item.
#include <vector>

#include "ui/control.h"
#include "ui/strings.h"

class TRadioGroupButtons;

class TRadioGroup : public TControl {
 public:
  explicit TRadioGroup(TControl* parent);
  ~TRadioGroup() override;

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  /// The items; changing them rebuilds the buttons and keeps ItemIndex when still valid.
  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int Columns() const { return columns_; }
  /// Values below 1 count as 1.
  void SetColumns(int columns);
  int ItemIndex() const { return item_index_; }
  /// Selects an item (below -1 counts as -1, beyond the last as the last); OnClick runs
  /// when another item becomes selected, as for a user's click (-1 selects none quietly).
  void SetItemIndex(int index);
  /// Whether item i can be chosen (false when i is out of range).
  bool ItemEnabled(int i) const;
  /// Enables or disables the button of item i alone; ignored when i is out of range.
  void SetItemEnabled(int i, bool enabled);
  /// The frame's inside below the caption.
  TRect ClientRect() const override;

  /// The selection changed: by a user's click on another item, or by SetItemIndex.
  TNotifyEvent OnClick;

  /// Implementation: the user chose item i.
  void UserChose(int i);

 protected:
  void LayoutInside() override;

 private:
  void Rebuild();
  void ShowSelection();
  AnsiString caption_;
  TStringList items_;
  std::vector<bool> item_enabled_;
  TRadioGroupButtons* buttons_;
  int columns_ = 1;
  int item_index_ = -1;
};
