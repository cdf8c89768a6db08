// Feeds arbitrary bytes through the framer into the board model: no answer may crash or misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "boardsim/board_model.h"
#include "boardsim/command_framer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static boardsim::BoardModel board("/nonexistent/regmap.ini");
  boardsim::CommandFramer framer;
  for (const std::string& command :
       framer.Feed(std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::string padded = board.Answer(command, true);
    std::string bare = board.Answer(command, false);
    if (padded.empty() || bare.empty() || padded.size() > 9) __builtin_trap();
  }
  return 0;
}
