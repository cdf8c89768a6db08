#include "window/program_files.h"

#include <cstdint>

#include "rtl/dec_scan.h"
#include "rtl/hex_scan.h"
#include "rtl/number_text.h"
#include "rtl/text_input_file.h"

namespace {

// The tokens of a line, separated by runs of commas, spaces and tabs, each with its place.
class Tokens {
 public:
  explicit Tokens(std::string_view line) : line_(line) {}

  /// The next token and its offset in the line; false when the line has no more.
  bool Next(std::string_view& token, std::size_t& offset) {
    while (pos_ < line_.size() && IsSeparator(line_[pos_])) ++pos_;
    if (pos_ >= line_.size()) return false;
    offset = pos_;
    while (pos_ < line_.size() && !IsSeparator(line_[pos_])) ++pos_;
    token = line_.substr(offset, pos_ - offset);
    return true;
  }
  bool Next(std::string_view& token) {
    std::size_t ignored = 0;
    return Next(token, ignored);
  }

 private:
  static bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }

  std::string_view line_;
  std::size_t pos_ = 0;
};

// Calls `take` for each line of the file, read with the longest line `limit`: up to the end
// of the text, or up to and including a line longer than the limit (cut to it).
template <std::size_t limit, class Take>
bool ForEachLine(const std::string& path, Take take) {
  TextInputFile file;
  if (!file.Open(path)) return false;
  char buffer[limit + 1];
  for (;;) {
    const std::size_t consumed = file.GetLine(buffer, sizeof buffer);
    if (consumed == 0 && file.Eof()) break;
    take(std::string_view(buffer));
    if (file.Failed() || file.Eof()) break;
  }
  return true;
}

// A word from its high and low byte tokens' values, without range limit or mask.
int Word(int high, int low) {
  return static_cast<int>((static_cast<std::uint32_t>(high) << 8) | static_cast<std::uint32_t>(low));
}

}  // namespace

void ScanImageLine(std::string_view line, ProgramImageWords& image) {
  Tokens tokens(line);
  std::string_view t;
  while (tokens.Next(t)) {
    int value = 0;
    if (t.find('@') != std::string_view::npos) {
      if (!tokens.Next(t)) return;
      if (!ScanHex(t, value)) continue;
      if (image.start_count < 3) image.starts[image.start_count] = value;
      if (image.start_count < 4) ++image.start_count;
    } else if (ScanHex(t, value)) {
      int low = 0;
      std::string_view next;
      const int word = tokens.Next(next) && ScanHex(next, low) ? Word(value, low) : Word(value, 0);
      if (image.word_count < kProgramWords) image.data[image.word_count] = IntToHex(word, 4);
      if (image.word_count <= kProgramWords) ++image.word_count;
    }
  }
}

bool ReadProgramImage(const std::string& path, ProgramImageWords& image) {
  image = ProgramImageWords();
  return ForEachLine<kImageLineLimit>(path, [&](std::string_view line) { ScanImageLine(line, image); });
}

void ScanListingLine(std::string_view line, ListingTexts& listing) {
  const std::string_view copy = line.substr(0, kListingTextLimit);
  Tokens tokens(line);
  std::string_view t;
  std::size_t at = 0;
  int number = 0;
  int address = 0;
  int code = 0;
  if (!tokens.Next(t) || !ScanDec(t, number)) return;
  if (!tokens.Next(t) || !ScanHex(t, address)) return;
  if (!tokens.Next(t) || !ScanHex(t, code)) return;
  if (!tokens.Next(t, at)) return;
  const bool shown = address >= 0 && address < kProgramWords;
  if (t.find(':') != std::string_view::npos) {
    if (shown) listing.labels[address] = std::string(t);
    if (!tokens.Next(t, at)) return;
  }
  if (shown) listing.codes[address] = at < copy.size() ? std::string(copy.substr(at)) : std::string();
}

bool ReadProgramListing(const std::string& path, ListingTexts& listing) {
  listing = ListingTexts();
  return ForEachLine<kListingLineLimit>(path, [&](std::string_view line) { ScanListingLine(line, listing); });
}
