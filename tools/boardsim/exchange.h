#pragma once
// One exchange of the simulated board: a framed command and the bytes sent back.
#include <string>

namespace boardsim {

/// A command as the board framed it and its answer as sent, padding included ("" = no answer).
struct Exchange {
  std::string command;
  std::string answer;
};

}  // namespace boardsim
