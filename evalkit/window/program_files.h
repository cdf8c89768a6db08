#pragma once
// The window's reading of the assembler's program image file (.hex) and listing file
// (.lst): what each line gives the program grid. Both are read in text mode, line by
// line with a fixed longest line. No Qt here.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// Words of the program memory, and rows of the program grid below its header.
inline constexpr int kProgramWords = 96;
/// The longest line taken from a program image file; a longer line is cut there and ends
/// the reading.
inline constexpr std::size_t kImageLineLimit = 117;
/// The same for a listing file.
inline constexpr std::size_t kListingLineLimit = 297;
/// A listing line's statement text is shown up to this many characters of the line.
inline constexpr std::size_t kListingTextLimit = 100;

/// What a program image file gives: the "DATA" texts of words 0..95 and the start
/// addresses of its first three segment lines.
struct ProgramImageWords {
  std::array<std::string, kProgramWords> data;  // "" where the file gives no word
  std::array<int, 3> starts{};                  // the first start_count of them are set
  int start_count = 0;                          // segment starts read, held at 4 past three
  int word_count = 0;                           // words read, held at 97 past the last
};

/// Takes one image line's tokens into `image`: words at the next word count, a segment
/// start after a token holding "@". Tokens that are no number are skipped; never fails.
void ScanImageLine(std::string_view line, ProgramImageWords& image);

/// Reads the file at `path` line by line into a fresh `image`; false, with nothing read,
/// when it cannot be opened.
bool ReadProgramImage(const std::string& path, ProgramImageWords& image);

/// What a listing file gives the "Label" and "Code" cells of words 0..95; an empty
/// optional is a cell that no line wrote.
struct ListingTexts {
  std::array<std::optional<std::string>, kProgramWords> labels;
  std::array<std::optional<std::string>, kProgramWords> codes;
};

/// Takes one listing line into `listing` when it is a statement line (a decimal number,
/// then the address and code word in hex, then the source) of an address 0..95; other
/// lines change nothing. Never fails.
void ScanListingLine(std::string_view line, ListingTexts& listing);

/// Reads the file at `path` line by line into a fresh `listing`; false, with nothing read,
/// when it cannot be opened.
bool ReadProgramListing(const std::string& path, ListingTexts& listing);
