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
  // Qt never enters a timer's own event again while it runs, so the tick is posted as a
  // message of its own: a modal loop inside OnTimer then delivers the next ones.
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(
      timer_.get(), [this] { Fire(); }, Qt::QueuedConnection);
}

void TTimer::Fire() {
  pending_ = false;
  if (enabled_ && OnTimer) OnTimer(this);
}
