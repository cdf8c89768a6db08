// Parses arbitrary bytes as the board's answers to I2C reads and writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "regset/board_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view received(reinterpret_cast<const char*>(data), size);
  int value = -1;
  const ReadAnswer read = ParseReadAnswer(received, value);
  const WriteAnswer write = ParseWriteAnswer(received);
  if (read == ReadAnswer::kValue && (value < 0 || value > 255)) abort();
  if (read != ReadAnswer::kValue && value != -1) abort();
  // Both forms agree on whether there is a word and whether it acknowledges.
  if ((read == ReadAnswer::kNoWord) != (write == WriteAnswer::kNoWord)) abort();
  if ((read == ReadAnswer::kNoAck) != (write == WriteAnswer::kNoAck)) abort();
  for (std::string_view word : AnswerWords(received)) {
    if (word.empty() || word.find(' ') != std::string_view::npos ||
        word.find('\0') != std::string_view::npos) {
      abort();
    }
  }
  return 0;
}
