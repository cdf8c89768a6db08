#include "boardsim/sim_board.h"

#include <cstdio>

namespace boardsim {
namespace {

// The bytes of a command or answer with CR, LF and other control bytes shown as escapes.
std::string Printable(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20 || u >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

SimBoard::SimBoard(std::string ports_dir, int com, std::string regmap_path, bool short_answers, bool verbose)
    : model_(regmap_path),
      short_answers_(short_answers),
      verbose_(verbose),
      device_(std::move(ports_dir), com, [this](std::string_view command) { return Respond(command); }) {}

std::string SimBoard::Respond(std::string_view command) {
  std::string answer;
  {
    std::lock_guard<std::mutex> lock(model_mutex_);
    answer = model_.Answer(command, !short_answers_);
  }
  if (verbose_) {
    std::printf("%s -> %s\n", Printable(command).c_str(), Printable(answer).c_str());
    std::fflush(stdout);
  }
  return answer;
}

}  // namespace boardsim
