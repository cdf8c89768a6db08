#include "ui/timer.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Tick(); });
  Restart();
}

TTimer::~TTimer() {
  timer_->stop();
}

void TTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Restart();
}

void TTimer::SetInterval(int ms) {
  interval_ = ms < 0 ? 0 : ms;
  Restart();
}

void TTimer::Restart() {
  if (enabled_ && interval_ > 0) {
    timer_->start(interval_);
  } else {
    timer_->stop();
  }
}

void TTimer::Tick() {
  // A tick inside this timer's own handler (in a modal loop it runs) is dropped.
  if (in_handler_ || !enabled_ || !OnTimer) return;
  in_handler_ = true;
  OnTimer(this);
  in_handler_ = false;
}
