#pragma once
// Runs both passes of the assembler in this process over a few source lines,
// with the listing written to a temporary file, and collects what came out.
#include <cstdint>
#include <string>
#include <vector>

namespace corvac_test {

struct Assembly {
  std::vector<std::string> messages;  // ErrorText after each line of pass 2
  std::vector<std::string> fields;    // each line's listing text before its source text
  std::vector<std::uint16_t> words;   // the 96 image words
  int address_counter = 0;            // after pass 2
};

/// Assembles `source` (lines split at '\n'); the console report goes to a buffer.
Assembly AssembleInProcess(const std::string& source);

/// The only non-empty message of an assembly, "" when none, "<several>" otherwise.
std::string OnlyMessage(const Assembly& a);

}  // namespace corvac_test
