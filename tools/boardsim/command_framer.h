#pragma once
// Splits the bytes the board receives into commands. Commands carry no terminator, so the first
// character tells the length: 'I' 5 characters, 'O' 7, 'S' and 'R' 5, 'C' 7, 'V' 3, 'A' 1, '\r' 1.
// A byte that cannot start a command is dropped; a command's later characters are taken as they come.
#include <string>
#include <string_view>
#include <vector>

namespace boardsim {

class CommandFramer {
 public:
  /// Feeds bytes; returns the commands completed by them, in order. Never fails.
  std::vector<std::string> Feed(std::string_view bytes);

  /// The characters of a command begun but not yet complete.
  const std::string& Pending() const { return pending_; }

  /// Length of the command that begins with `first`, or 0 when no command begins with it.
  static std::size_t CommandLength(char first);

 private:
  std::string pending_;
  std::size_t expected_ = 0;
};

}  // namespace boardsim
