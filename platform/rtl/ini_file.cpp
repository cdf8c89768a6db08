#include "ini_file.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace {
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int DigitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  return v < base ? v : -1;
}

// The whole text must be an optional sign and then decimal digits, or "0x"/"0X"
// and hexadecimal digits, within the 32-bit range.
bool ParseInteger(std::string_view s, int& value) {
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return false;
  std::int64_t v = 0;
  for (char c : s) {
    const int d = DigitValue(c, base);
    if (d < 0) return false;
    v = v * base + d;
    if (v > 0x80000000LL) return false;
  }
  if (negative) v = -v;
  if (v > 0x7FFFFFFFLL) return false;
  value = static_cast<int>(v);
  return true;
}
}  // namespace

TIniFile::TIniFile(const AnsiString& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return;
  std::string text;
  char chunk[4096];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, got);
  const bool failed = std::ferror(f) != 0;  // e.g. a folder: unreadable, so empty
  std::fclose(f);
  if (!failed) Parse(text);
}

std::string TIniFile::Fold(const AnsiString& section, const AnsiString& ident) {
  std::string key;
  key.reserve(section.size() + ident.size() + 1);
  for (char c : section) key += Lower(c);
  key += '\0';
  for (char c : ident) key += Lower(c);
  return key;
}

void TIniFile::Parse(const std::string& text) {
  std::string_view rest(text);
  bool in_section = false;
  AnsiString section;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = Trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      in_section = close != std::string_view::npos;
      if (in_section) section = AnsiString(Trim(line.substr(1, close - 1)));
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!in_section || eq == std::string_view::npos) continue;
    const std::string_view ident = Trim(line.substr(0, eq));
    if (ident.empty()) continue;
    // emplace keeps the first occurrence of a key.
    values_.emplace(Fold(section, AnsiString(ident)), AnsiString(Trim(line.substr(eq + 1))));
  }
}

AnsiString TIniFile::ReadString(const AnsiString& section, const AnsiString& ident,
                                const AnsiString& def) const {
  const auto it = values_.find(Fold(section, ident));
  return it == values_.end() ? def : it->second;
}

int TIniFile::ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const {
  const auto it = values_.find(Fold(section, ident));
  if (it == values_.end()) return def;
  int value = 0;
  return ParseInteger(it->second, value) ? value : def;
}
