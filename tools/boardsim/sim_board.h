#pragma once
// The simulated kit board: a BoardModel served by a PtyDevice on <ports_dir>/COM<com>.
#include <mutex>
#include <string>

#include "boardsim/board_model.h"
#include "boardsim/pty_device.h"

namespace boardsim {

class SimBoard {
 public:
  /// Throws std::runtime_error when the pty or the link cannot be made. verbose prints each
  /// command and its answer on stdout.
  SimBoard(std::string ports_dir, int com, std::string regmap_path, bool short_answers = false,
           bool verbose = false);

  /// The model; callers use it only between exchanges (the device's thread answers under a lock).
  BoardModel& Model() { return model_; }
  PtyDevice& Device() { return device_; }

 private:
  std::string Respond(std::string_view command);

  std::mutex model_mutex_;
  BoardModel model_;
  bool short_answers_;
  bool verbose_;
  PtyDevice device_;  // last: its thread starts once the rest is built
};

}  // namespace boardsim
