#include "boardsim/sim_board.h"

#include <cstdio>
#include <thread>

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

SimBoard::SimBoard(std::string ports_dir, int com, std::string regmap_path, bool short_answers, bool verbose,
                   long baud)
    : SimBoard(std::move(ports_dir), com, ReadRegisterDefaults(regmap_path), short_answers, verbose, baud) {}

SimBoard::SimBoard(std::string ports_dir, int com, const RegisterDefaults& defaults, bool short_answers,
                   bool verbose, long baud)
    : model_(defaults),
      short_answers_(short_answers),
      verbose_(verbose),
      baud_(baud),
      device_(std::move(ports_dir), com, [this](std::string_view command) { return Respond(command); }) {}

std::chrono::nanoseconds SimBoard::WireTime(std::size_t bytes, long baud) {
  if (baud <= 0) return std::chrono::nanoseconds(0);
  // bytes * 10 bits / baud seconds, in nanoseconds, rounded up.
  const long double ns = static_cast<long double>(bytes) * 10.0L * 1e9L / static_cast<long double>(baud);
  return std::chrono::nanoseconds(static_cast<long long>(ns) + 1);
}

std::string SimBoard::Respond(std::string_view command) {
  // The command has just come in whole; on a wire its bytes and the answer's would still
  // take their time, so the answer goes out no earlier than that.
  const auto arrived = std::chrono::steady_clock::now();
  std::string answer;
  {
    std::lock_guard<std::mutex> lock(model_mutex_);
    answer = model_.Answer(command, !short_answers_);
  }
  if (verbose_) {
    std::printf("%s -> %s\n", Printable(command).c_str(), Printable(answer).c_str());
    std::fflush(stdout);
  }
  if (baud_ > 0) std::this_thread::sleep_until(arrived + WireTime(command.size() + answer.size(), baud_));
  return answer;
}

}  // namespace boardsim
