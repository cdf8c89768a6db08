/*
 * Cuts a byte stream into commands by the length their first character fixes. A command split over
 * several Feed calls waits in the members until its last character arrives.
 */
#include "boardsim/command_framer.h"

namespace boardsim {

std::size_t CommandFramer::CommandLength(char first) {
  switch (first) {
    case 'I':
    case 'S':
    case 'R':
      return 5;
    case 'O':
    case 'C':
      return 7;
    case 'V':
      return 3;
    case 'A':
    case '\r':
      return 1;
    default:
      return 0;
  }
}

std::vector<std::string> CommandFramer::Feed(std::string_view bytes) {
  std::vector<std::string> done;
  for (char c : bytes) {
    if (expected_ == 0) {
      expected_ = CommandLength(c);
      if (expected_ == 0) continue;  // no command begins with this byte: dropped
    }
    pending_.push_back(c);
    if (pending_.size() == expected_) {
      done.push_back(std::move(pending_));
      // A moved-from string has unspecified content, so it is emptied before the next command.
      pending_.clear();
      expected_ = 0;
    }
  }
  return done;
}

}  // namespace boardsim
