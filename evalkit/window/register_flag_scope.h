#pragma once
// A flag of the window set for one scope and put back to the value it had before, so a
// scope that opens inside another of the same flag (a refresh inside a refresh) leaves it
// set until the outer one ends. No Qt here.

class FlagScope {
 public:
  /// Sets `flag` to `value` until the scope ends.
  FlagScope(bool& flag, bool value) : flag_(flag), previous_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = previous_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool previous_;
};
