#pragma once
// The built qv7140-boardsim run as a process, as the main job runs it: its stdout and stderr
// read through one pipe, stopped with SIGTERM.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace boardsim_test {

class BoardsimProcess {
 public:
  /// Starts the program with `args`; started() is false when it could not be started.
  explicit BoardsimProcess(std::vector<std::string> args);
  /// Stops the program when it still runs.
  ~BoardsimProcess();
  BoardsimProcess(const BoardsimProcess&) = delete;
  BoardsimProcess& operator=(const BoardsimProcess&) = delete;

  bool started() const { return pid_ > 0; }
  /// Reads the output until it holds `text` or the deadline passes (or the output ends).
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
  /// Waits for the program to end by itself: its exit status; -1 when it ended by a signal or
  /// still ran at the deadline (then it is killed).
  int WaitForExit(std::chrono::milliseconds timeout);
  /// SIGTERM, then the wait status.
  int Stop();
  /// Everything read from stdout and stderr so far.
  const std::string& output() const { return output_; }

 private:
  /// Reads what has come until the deadline; false once the output has ended.
  bool ReadSome(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

}  // namespace boardsim_test
