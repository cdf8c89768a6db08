/*
 * Drives the assembler through its global state: console output is redirected, tables and listing
 * are set up after the reset, and the same lines go through ProcessLine twice. The listing is
 * closed before it is read back. Globals that point at local tables are cleared before the
 * function returns.
 */
#include "in_process.h"

#include <cstring>
#include <iostream>
#include <sstream>

#include "assembler/assembler_state.h"
#include "assembler/line_processing.h"
#include "corvac_run.h"

namespace corvac_test {

Assembly AssembleInProcess(const std::string& source) {
  using namespace corvac;
  std::vector<std::string> lines;
  std::stringstream in(source);
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  TempDir dir;
  std::ostringstream console;
  std::streambuf* saved = std::cout.rdbuf(console.rdbuf());
  ResetAssembler();
  TStringList labels;
  TStringList segments;
  LabelTable = &labels;
  SegmentTable = &segments;
  ListingFile.Open(dir / "t.lst", OutputFile::Mode::Binary);

  Assembly result;
  char buffer[kLineBufferSize];
  for (Pass = 0; Pass < 2; ++Pass) {
    AddressCounter = 0;
    SegmentBase = 0;
    for (const std::string& line : lines) {
      std::snprintf(buffer, sizeof buffer, "%s", line.c_str());
      // ProcessLine gets the writable buffer, so the copy of the line is taken first.
      std::memcpy(LineCopy, buffer, sizeof LineCopy);
      ProcessLine(buffer);
      if (Pass == 1) result.messages.push_back(ErrorText);
    }
  }
  ListingFile.Close();
  LabelTable = nullptr;
  SegmentTable = nullptr;
  std::cout.rdbuf(saved);

  // Each listing line is field + source text; error lines follow their line.
  std::stringstream listing(ReadFile(dir / "t.lst"));
  std::size_t index = 0;
  for (std::string text; std::getline(listing, text) && index < lines.size();) {
    if (text.rfind("error ", 0) == 0) continue;
    // The source text ends the listing line, so cutting its length leaves the field: 30 characters
    // with a 10-character source give a field of 20.
    result.fields.push_back(text.substr(0, text.size() - lines[index].size()));
    ++index;
  }
  for (int w = 0; w < kProgramWords; ++w) {
    // The image holds the high byte first: 0x12 and 0x34 become 0x1234.
    result.words.push_back(static_cast<std::uint16_t>(ProgramImage[2 * w] << 8 | ProgramImage[2 * w + 1]));
  }
  result.address_counter = AddressCounter;
  return result;
}

std::string OnlyMessage(const Assembly& a) {
  std::string found;
  for (const std::string& m : a.messages) {
    if (m.empty()) continue;
    if (!found.empty()) return "<several>";
    found = m;
  }
  return found;
}

}  // namespace corvac_test
