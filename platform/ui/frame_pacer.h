#pragma once
// FramePacer: paces the paints that handlers ask for (Repaint) and the work that controls
// put off (the memo's new lines), so that a handler running long without returning to the
// message loop shows its progress about once per display frame instead of at every step.
//
// A frame runs the work put off and paints the widgets asked for since the last one (with
// them Qt paints every other part of their window that changed since its last paint).
//
// When: at the first Repaint after control came back from the message loop (or after an
// input event); then once the frame time has passed since the last frame, at the Repaints
// of the step in which it passed, or at the next step when that one asked for none. The
// frame time is at least kFrame and at least twenty times what the last frame took, so
// painting takes no more than a twentieth of a long handler's time.
//
// A frame made at a Repaint stays open for the Repaints that follow it: they paint at once
// too, until the handler moves on to its next step (Poll, which the memo calls for each
// line it gets: every transfer of the window writes one). A handler's first kFreeSteps
// steps keep the frame open, so a short handler paints everything it asks for at once.
//
// A Repaint between frames marks its widgets dirty. When control returns to the message
// loop, the work put off runs and Qt paints every dirty widget: the last state is always
// painted.
#include <QPointer>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <vector>

class QObject;
class QWidget;

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  /// The shortest time from one frame to the next (60 frames a second).
  static constexpr Clock::duration kFrame = std::chrono::milliseconds(16);
  /// The steps (Poll calls) at the start of a handler that leave the open frame open.
  static constexpr int kFreeSteps = 2;

  /// The one pacer of the program.
  static FramePacer& Instance();

  /// Paints the shown ones of `widgets` (nullptr entries are skipped) in a frame now when
  /// one is due; else marks them to be painted at the next frame or by the message loop.
  void Repaint(std::initializer_list<QWidget*> widgets);
  /// Adds a widget to the next frame's paints without starting a frame (for work put off).
  void PaintAtNextFrame(QWidget* widget);
  /// `work` runs at the next frame or when control returns to the message loop, whichever
  /// comes first; one piece of work per owner (a later one replaces the earlier).
  void Defer(QObject* owner, std::function<void()> work);
  /// Forgets the owner's work put off (the owner goes away or did the work itself).
  void Cancel(QObject* owner);
  /// The handler moved on to its next step: closes the open frame; a frame whose time has
  /// come is made at this step's first Repaint, or at the next Poll when none comes. Right
  /// after control came back from the message loop it only starts the frame clock, so the
  /// first Repaint still paints at once.
  void Poll();

  /// Frames made so far, and the time they took (for tests and benchmarks).
  int Frames() const { return frames_; }
  Clock::duration FramesTime() const { return frames_time_; }
  /// The time from the last frame to the next one now.
  Clock::duration FrameTime() const { return frame_time_; }
  /// Replaces the clock (tests); an empty function puts the steady clock back.
  void SetClock(std::function<Clock::time_point()> now);

 private:
  FramePacer() = default;
  Clock::time_point Now() const;
  void Frame(std::initializer_list<QWidget*> widgets, bool open);
  void Mark(QWidget* widget);
  /// Runs the work put off so far.
  void RunWork();
  void WatchLoop();
  void LoopReturned();
  void Restart();

  struct Work {
    QPointer<QObject> owner;
    std::function<void()> run;
  };
  std::vector<QPointer<QWidget>> dirty_;
  std::vector<Work> work_;
  std::function<Clock::time_point()> now_;
  Clock::time_point last_frame_{};
  Clock::duration frame_time_ = kFrame;
  Clock::duration frames_time_{};
  Clock::duration frame_cost_{};  // the paints of the frame made last, joined ones too
  bool fresh_ = true;             // no frame since control came back from the message loop
  bool open_ = false;             // later Repaints join the frame made last
  bool owed_ = false;             // a frame is due: it comes with this step's Repaints or at the next Poll
  bool clock_started_ = false;
  bool watching_ = false;  // a call from the message loop is on its way
  bool in_frame_ = false;
  int frames_ = 0;
  int steps_ = 0;  // Poll calls since control came back from the message loop
  QPointer<QObject> input_watch_;
  QPointer<QObject> watched_app_;  // the application that the call from the loop was posted to
};
