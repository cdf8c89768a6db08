#pragma once
// TTimer: raises OnTimer every Interval milliseconds on the GUI thread while enabled.
// A tick is a message of the message loop, so it also comes inside modal loops (message
// boxes, file dialogs, modal forms), also in one that this timer's own OnTimer opens:
// the handler is then entered again before its first run returns. A tick never
// interrupts a running handler otherwise, and ticks that fall due while the thread is
// busy are not piled up: at most one is pending.
#include <memory>

#include "ui/object.h"

class QTimer;

class TTimer : public TComponent {
 public:
  /// An enabled timer with an interval of 1000 ms.
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  /// Restarts the count; 0 stops the ticks (values below 0 count as 0).
  void SetInterval(int ms);

  TNotifyEvent OnTimer;

 private:
  void Restart();
  void Tick();
  void Fire();
  std::unique_ptr<QTimer> timer_;
  int interval_ = 1000;
  bool enabled_ = true;
  bool pending_ = false;
};
