#pragma once
// TUpDown: a pair of arrow buttons that step a signed 16-bit position between Min and
// Max (no wrap-around). Its arrows take no focus. An up-down with an associated edit
// takes its position from the edit's text when that is a whole number within the range
// and writes each new position into the edit in decimal. A wheel notch forward is a click
// on the up arrow while the up-down or its edit has the focus; else the wheel goes on to
// the parent.
#include <functional>

#include "ui/control.h"

class TEdit;

enum TUpDownDirection { updNone, updUp, updDown };
enum TUDOrientation { udVertical, udHorizontal };

/// Before a position change: the new value and its direction; AllowChange false vetoes.
using TUDChangingEventEx =
    std::function<void(TObject* Sender, bool& AllowChange, short NewValue, TUpDownDirection Direction)>;

class TUpDown : public TControl {
 public:
  explicit TUpDown(TControl* parent);

  short Min() const { return min_; }
  short Max() const { return max_; }
  /// Sets the range (Max below Min counts as Min); the position is held inside it quietly.
  void SetMin(short min);
  void SetMax(short max);
  /// The position (read from the associated edit first, see above).
  short Position() const;
  /// Sets the position from the program: when it differs from the current one,
  /// OnChangingEx runs first with it (direction up or down, none when it lies beyond the
  /// range on the side it moves to); unless vetoed the position becomes it, held in range.
  void SetPosition(short position);
  short Increment() const { return increment_; }
  /// Values below 1 count as 1.
  void SetIncrement(short increment);
  TEdit* Associate() const { return associate_; }
  /// Couples an edit (nullptr: none); the up-down then sits at the edit's right side.
  void SetAssociate(TEdit* edit);
  TUDOrientation Orientation() const { return orientation_; }
  void SetOrientation(TUDOrientation orientation);

  /// A user's arrow click: position plus or minus Increment, through OnChangingEx.
  void StepUp();
  void StepDown();

  /// Before every change of the position (arrow click, or the program setting another
  /// value); an arrow click beyond the range raises it with direction none and the
  /// position stays.
  TUDChangingEventEx OnChangingEx;

 protected:
  void LayoutInside() override;

 private:
  void Change(int new_value);
  void SyncFromEdit() const;
  void ShowInEdit();
  mutable short position_ = 0;
  short min_ = 0;
  short max_ = 100;
  short increment_ = 1;
  TEdit* associate_ = nullptr;
  TUDOrientation orientation_ = udVertical;
};
