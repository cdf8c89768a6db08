#pragma once
// Reader of INI text files with the private-profile rules: sections and keys are
// found by name wherever they stand, names compare without regard to case, the
// first occurrence of a key wins, and a missing file reads as an empty one. The text is
// indexed once: a section is found in a hash table of the folded section names, a key by a
// binary search among its section's keys, which are kept sorted by folded name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ansi_string.h"

class TIniFile {
 public:
  /// Reads the file once; a missing or unreadable file, or one that is not a regular file
  /// (a folder, a pipe, a device), reads as empty.
  explicit TIniFile(const AnsiString& path);
  /// Reads the file once, at most max_bytes of it. When it cannot be read in full (missing, no
  /// regular file, larger than max_bytes, a read error) it reads as empty and `why` says why, as
  /// a phrase such as "not a regular file"; `why` is "" when the file was read.
  TIniFile(const AnsiString& path, std::size_t max_bytes, std::string& why);
  TIniFile(const TIniFile&) = delete;  // the index points into the text it holds
  TIniFile& operator=(const TIniFile&) = delete;

  /// True when the file holds at least one key in the section.
  bool SectionExists(const AnsiString& section) const;
  /// The key's value with surrounding blanks removed; `def` when the key is missing.
  AnsiString ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& def) const;
  /// The key's value as a decimal integer or a hexadecimal one after "0x"/"0X";
  /// `def` when the key is missing, empty or not such an integer (also on overflow).
  int ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const;

 private:
  /// One key of the text: its section's number, its folded name and its value.
  struct Entry {
    std::uint32_t section;
    std::string_view name;
    std::string_view value;
  };
  /// The entries of one section: [first, last) of entries_.
  struct Range {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
  };

  const std::string_view* Find(const AnsiString& section, const AnsiString& ident) const;
  const Range* FindSection(const AnsiString& section) const;
  /// Reads and indexes the file, at most max_bytes of it: "" or why it could not be read.
  std::string Load(const AnsiString& path, std::size_t max_bytes);
  void Parse();

  std::string text_;    // the file; values are views into it
  std::string folded_;  // the same text with its letters in lower case; names are views into it
  std::unordered_map<std::string_view, std::uint32_t> sections_;  // folded name -> number
  std::vector<Range> ranges_;                                     // by section number
  std::vector<Entry> entries_;  // by section and name; the first occurrence of each only
};
