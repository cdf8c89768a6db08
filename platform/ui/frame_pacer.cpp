#include "ui/frame_pacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// The factor between a frame's own time and the time until the next frame.
constexpr int kFrameShare = 20;

// Watches the application for input events: each starts a new handler, whose first
// Repaint paints at once (input normally comes from the message loop, which does the same;
// events sent straight to a widget, as tests do, come here too).
class InputWatch : public QObject {
 public:
  InputWatch(QObject* app, std::function<void()> restart) : QObject(app), restart_(std::move(restart)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::Wheel:
        restart_();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  std::function<void()> restart_;
};

}  // namespace

FramePacer& FramePacer::Instance() {
  // Never destroyed: controls may still call it while the program ends.
  static FramePacer* const pacer = new FramePacer;
  return *pacer;
}

void FramePacer::SetClock(std::function<Clock::time_point()> now) {
  now_ = std::move(now);
  last_frame_ = Now();
}

FramePacer::Clock::time_point FramePacer::Now() const {
  return now_ ? now_() : Clock::now();
}

void FramePacer::Repaint(std::initializer_list<QWidget*> widgets) {
  bool shown = false;
  for (QWidget* w : widgets) shown = shown || (w != nullptr && w->isVisible());
  if (!shown) return;  // nothing to paint: no frame is spent on it
  if (input_watch_.isNull() && QCoreApplication::instance() != nullptr) {
    auto* watch = new InputWatch(QCoreApplication::instance(), [this] { Restart(); });
    QCoreApplication::instance()->installEventFilter(watch);
    input_watch_ = watch;
  }
  if (!in_frame_ && (open_ || fresh_ || owed_ || Now() - last_frame_ >= frame_time_)) {
    Frame(widgets, true);
    return;
  }
  for (QWidget* w : widgets)
    if (w != nullptr && w->isVisible()) Mark(w);
  WatchLoop();
}

void FramePacer::PaintAtNextFrame(QWidget* widget) {
  if (widget == nullptr || !widget->isVisible()) return;
  Mark(widget);
  WatchLoop();
}

void FramePacer::Mark(QWidget* widget) {
  widget->update();
  if (std::find(dirty_.begin(), dirty_.end(), widget) == dirty_.end()) dirty_.emplace_back(widget);
}

void FramePacer::Defer(QObject* owner, std::function<void()> work) {
  auto it = std::find_if(work_.begin(), work_.end(), [owner](const Work& w) { return w.owner == owner; });
  if (it != work_.end()) {
    it->run = std::move(work);
  } else {
    work_.push_back({QPointer<QObject>(owner), std::move(work)});
  }
  WatchLoop();
}

void FramePacer::Cancel(QObject* owner) {
  work_.erase(std::remove_if(work_.begin(), work_.end(),
                             [owner](const Work& w) { return w.owner.isNull() || w.owner == owner; }),
              work_.end());
}

void FramePacer::Poll() {
  if (in_frame_) return;
  if (++steps_ > kFreeSteps) open_ = false;
  if (owed_) {
    Frame({}, false);  // the last step asked for no paint: its frame comes now
    return;
  }
  if (fresh_ && !clock_started_) {
    clock_started_ = true;
    last_frame_ = Now();
    WatchLoop();
    return;
  }
  // The frame is made with the Repaints of this step, if it asks for any.
  if (!open_ && Now() - last_frame_ >= frame_time_) {
    owed_ = true;
    WatchLoop();
  }
}

void FramePacer::Frame(std::initializer_list<QWidget*> widgets, bool open) {
  in_frame_ = true;
  owed_ = false;
  const Clock::time_point start = Now();
  RunWork();  // first: it may add widgets to this frame
  for (QWidget* w : widgets)
    if (w != nullptr && w->isVisible()) Mark(w);
  std::vector<QPointer<QWidget>> dirty;
  dirty.swap(dirty_);
  for (const QPointer<QWidget>& w : dirty) {
    if (w.isNull() || !w->isVisible()) continue;
    // A widget repaints its children with itself (a grid's viewport with the grid).
    const bool covered = std::any_of(dirty.begin(), dirty.end(), [&w](const QPointer<QWidget>& other) {
      return !other.isNull() && other != w && other->isVisible() && other->isAncestorOf(w);
    });
    if (!covered) w->repaint();
  }
  const Clock::time_point end = Now();
  // A joining paint adds to the open frame's cost; a new frame starts its own.
  frame_cost_ = (open_ ? frame_cost_ : Clock::duration{}) + (end - start);
  frames_time_ += end - start;
  frame_time_ = std::max<Clock::duration>(kFrame, kFrameShare * frame_cost_);
  if (!open_) ++frames_;
  last_frame_ = end;
  fresh_ = false;
  open_ = open;
  clock_started_ = true;
  in_frame_ = false;
  WatchLoop();
}

void FramePacer::RunWork() {
  std::vector<Work> work;
  work.swap(work_);  // work put off while this runs waits for the next time
  for (Work& w : work)
    if (!w.owner.isNull() && w.run) w.run();
}

void FramePacer::WatchLoop() {
  QObject* app = QCoreApplication::instance();
  if (app == nullptr || (watching_ && watched_app_ == app)) return;
  watching_ = true;
  watched_app_ = app;
  // A zero-time call: it runs once control is back in a message loop.
  QTimer::singleShot(0, QCoreApplication::instance(), [this] { LoopReturned(); });
}

void FramePacer::LoopReturned() {
  watching_ = false;
  RunWork();
  // The widgets still marked are painted by Qt now that the loop runs (they were updated).
  dirty_.clear();
  Restart();
}

void FramePacer::Restart() {
  fresh_ = true;
  open_ = false;
  owed_ = false;
  steps_ = 0;
  frame_time_ = kFrame;  // each handler paces by its own frames
  clock_started_ = false;
}
