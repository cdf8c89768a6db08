#pragma once
// TSpeedButton: a small button that takes no focus. With GroupIndex 0 it springs back
// after a click; buttons with the same nonzero GroupIndex on one parent latch
// exclusively: a click puts the button down and raises the others; a click on a button
// that is down leaves it down unless AllowAllUp is set, which raises it. A button that is
// down shows sunken with a darker face.
#include "ui/control.h"

class TImageList;

class TSpeedButton : public TControl {
 public:
  explicit TSpeedButton(TControl* parent);

  const AnsiString& Caption() const { return caption_; }
  void SetCaption(const AnsiString& caption);
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int index);
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool allow);
  bool Down() const { return down_; }
  /// Sets the down state from the program: raises nothing. Down on a button of group 0 is
  /// ignored; a button put down raises the others of its group; raising the down button of
  /// a group without AllowAllUp is ignored.
  void SetDown(bool down);
  bool Flat() const { return flat_; }
  void SetFlat(bool flat);
  /// Shows picture `index` of `images` as the glyph (nullptr or -1: none).
  void SetGlyph(const TImageList* images, int index);

  /// Does what a user's click does (down state by the group rules, then OnClick).
  /// Nothing when disabled.
  void Click();

  /// A user's click (raised for every click, also on a button that stays down).
  TNotifyEvent OnClick;

 protected:
  void ApplyFont() override;

 private:
  void ShowDown();
  AnsiString caption_;
  int group_index_ = 0;
  bool allow_all_up_ = false;
  bool down_ = false;
  bool flat_ = false;
};
