#pragma once
// Turns wheel movement into whole notches, keeping the remainder of a high-resolution wheel
// for the next event.
#include <QPoint>

class WheelNotches {
 public:
  /// Adds an event's angle delta (vertical, else horizontal) and returns the whole notches
  /// it completes: positive forward (away from the user), negative back, 0 for none yet.
  int Take(QPoint angle_delta) {
    pending_ += angle_delta.y() != 0 ? angle_delta.y() : angle_delta.x();
    const int notches = pending_ / kNotch;
    pending_ -= notches * kNotch;
    return notches;
  }

 private:
  static constexpr int kNotch = 120;
  int pending_ = 0;
};
