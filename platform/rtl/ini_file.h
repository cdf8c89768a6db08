#pragma once
// Reader of INI text files with the private-profile rules: sections and keys are
// found by name wherever they stand, names compare without regard to case, the
// first occurrence of a key wins, and a missing file reads as an empty one.
#include <string>
#include <unordered_map>

#include "ansi_string.h"

class TIniFile {
 public:
  /// Reads the file once; a missing or unreadable file reads as empty.
  explicit TIniFile(const AnsiString& path);

  /// The key's value with surrounding blanks removed; `def` when the key is missing.
  AnsiString ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& def) const;
  /// The key's value as a decimal integer or a hexadecimal one after "0x"/"0X";
  /// `def` when the key is missing, empty or not such an integer (also on overflow).
  int ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const;

 private:
  static std::string Fold(const AnsiString& section, const AnsiString& ident);
  void Parse(const std::string& text);

  std::unordered_map<std::string, AnsiString> values_;  // folded "section\0key" -> value
};
