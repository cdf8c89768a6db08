#pragma once
// The built qv7140-boardsim run as a process, as the main job runs it: its stdout and stderr
// read through one pipe (or stderr through one of its own), stopped with SIGTERM.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace boardsim_test {

class BoardsimProcess {
 public:
  /// Starts the program with `args`; started() is false when it could not be started. With
  /// errors_apart, stderr goes to errors() instead of output().
  explicit BoardsimProcess(std::vector<std::string> args, bool errors_apart = false);
  /// Stops the program when it still runs.
  ~BoardsimProcess();
  BoardsimProcess(const BoardsimProcess&) = delete;
  BoardsimProcess& operator=(const BoardsimProcess&) = delete;

  bool started() const { return pid_ > 0; }
  /// The program's process id; -1 when it was not started or has been reaped.
  pid_t pid() const { return pid_; }
  /// Reads the output until it holds `text` or the deadline passes (or the output ends).
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
  /// Waits for the program to end by itself: its exit status; -1 when it ended by a signal or
  /// still ran at the deadline (then it is killed), or when no program runs.
  int WaitForExit(std::chrono::milliseconds timeout);
  /// Sends `signal` and waits for the end, at most 10 s before SIGKILL: the wait status. -1 at
  /// once, with no signal sent, when no program runs (never started, or already reaped).
  int Stop(int signal = SIGTERM);
  /// Everything read from stdout (and stderr, unless apart) so far.
  const std::string& output() const { return output_; }
  /// Everything read from stderr so far, when it is apart.
  const std::string& errors() const { return errors_; }

 private:
  /// Reads what has come until the deadline; false once the output has ended.
  bool ReadSome(std::chrono::steady_clock::time_point deadline);
  /// Reads the output until it ends or the deadline passes, kills the program if it still
  /// runs then, and reaps it: the wait status.
  int Reap(std::chrono::steady_clock::time_point deadline, bool& ended);

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string output_;
  std::string errors_;
};

}  // namespace boardsim_test
