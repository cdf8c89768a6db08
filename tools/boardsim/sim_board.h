#pragma once
// The simulated kit board: a BoardModel served by a PtyDevice on <ports_dir>/COM<com>.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>

#include "boardsim/board_model.h"
#include "boardsim/pty_device.h"

namespace boardsim {

class SimBoard {
 public:
  /// Throws PortTaken when the link's place is taken (pty_device.h), std::runtime_error when the
  /// pty or the link cannot be made. verbose prints each command and its answer on stdout. A
  /// baud rate above 0 holds each answer back for the time that the command and the answer
  /// would take on a wire at that rate; 0 answers at once.
  SimBoard(std::string ports_dir, int com, std::string regmap_path, bool short_answers = false,
           bool verbose = false, long baud = 0);
  /// The same with the register defaults given instead of read from a register map.
  SimBoard(std::string ports_dir, int com, const RegisterDefaults& defaults, bool short_answers = false,
           bool verbose = false, long baud = 0);

  /// The time `bytes` take on a wire at `baud` (10 bits a byte: start, 8 data, stop); zero for
  /// a baud rate of 0 or below.
  static std::chrono::nanoseconds WireTime(std::size_t bytes, long baud);

  /// The model; callers use it only between exchanges (the device's thread answers under a lock).
  BoardModel& Model() { return model_; }
  PtyDevice& Device() { return device_; }

 private:
  std::string Respond(std::string_view command);

  std::mutex model_mutex_;
  BoardModel model_;
  bool short_answers_;
  bool verbose_;
  long baud_;
  PtyDevice device_;  // last: its thread starts once the rest is built
};

}  // namespace boardsim
