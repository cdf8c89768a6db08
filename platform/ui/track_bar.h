#pragma once
// TTrackBar: a slider between Min and Max with tick marks. It takes the mouse wheel only
// with the focus (a notch forward is a line step towards Min); else the wheel goes on to
// the parent.
#include "ui/control.h"

enum TTrackBarOrientation { trHorizontal, trVertical };

class TTrackBar : public TControl {
 public:
  explicit TTrackBar(TControl* parent);

  int Min() const { return min_; }
  int Max() const { return max_; }
  /// Sets the range (Max below Min counts as Min); the position is held inside it without
  /// raising OnChange.
  void SetMin(int min);
  void SetMax(int max);
  int Position() const { return position_; }
  /// Moves the slider (held within Min to Max); OnChange runs when the position changes.
  void SetPosition(int position);
  /// A tick every `frequency` positions (values below 1 count as 1).
  int Frequency() const { return frequency_; }
  void SetFrequency(int frequency);
  int LineSize() const { return line_size_; }
  void SetLineSize(int size);
  int PageSize() const { return page_size_; }
  void SetPageSize(int size);
  TTrackBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation orientation);

  /// Runs on every notification of the user's movement (each step of a drag, each key or
  /// page step, also at a bound where the position stays, and once more at the end of a
  /// drag or click, also when the position did not change) and when the program changes
  /// the position.
  TNotifyEvent OnChange;

  /// Implementation: a notification from the widget with its current value.
  void Notified(int value);

 private:
  void ApplyRange();
  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
  int frequency_ = 1;
  int line_size_ = 1;
  int page_size_ = 2;
  bool quiet_ = false;
  TTrackBarOrientation orientation_ = trHorizontal;
};
