#include "ini_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "regular_file.h"

namespace {
// The line feed is absent because Parse already cuts lines there; the carriage return is listed so
// that CR LF files leave none at the end of a value.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds ASCII letters only, byte for byte, so both texts keep the same offsets; other bytes must
// match exactly.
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

// Why `path` could not be opened to be read, the open having failed with `open_error`.
std::string WhyNotOpened(const AnsiString& path, int open_error) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  return std::strerror(open_error);
}

std::string TooLarge(std::size_t max_bytes) {
  return "larger than " + std::to_string(max_bytes) + " bytes";
}
}  // namespace

TIniFile::TIniFile(const AnsiString& path) {
  Load(path, std::numeric_limits<std::size_t>::max());
}

TIniFile::TIniFile(const AnsiString& path, std::size_t max_bytes, std::string& why) {
  why = Load(path, max_bytes);
}

std::string TIniFile::Load(const AnsiString& path, std::size_t max_bytes) {
  const int fd = OpenRegularFileForReading(path.c_str());
  if (fd < 0) return WhyNotOpened(path, errno);
  struct stat info {};
  std::FILE* f = fstat(fd, &info) == 0 ? fdopen(fd, "rb") : nullptr;
  if (f == nullptr) {
    const std::string why = std::strerror(errno);
    close(fd);
    return why;
  }
  if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
    std::fclose(f);
    return TooLarge(max_bytes);
  }
  if (info.st_size > 0) text_.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[4096];
  std::size_t got = 0;
  // The size can change while the file is read (or be 0, as in /proc): the bound holds all the same.
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    if (got > max_bytes - text_.size()) {
      std::fclose(f);
      text_.clear();
      return TooLarge(max_bytes);
    }
    text_.append(chunk, got);
  }
  const bool failed = std::ferror(f) != 0;
  const int read_error = errno;
  std::fclose(f);
  if (failed) {
    text_.clear();
    return std::strerror(read_error);
  }
  Parse();
  return "";
}

void TIniFile::Parse() {
  folded_ = text_;
  for (char& c : folded_) c = Lower(c);
  const std::string_view text(text_);
  const std::string_view folded(folded_);
  // Blanks have no case, so a name trimmed in the text stands at the same place in the
  // folded text.
  auto folded_of = [&](std::string_view part) {
    return folded.substr(static_cast<std::size_t>(part.data() - text.data()), part.size());
  };
  bool in_section = false;
  std::uint32_t section = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      // A '[' line without ']' ends the current section, so the keys below it are skipped until
      // the next complete header.
      in_section = close != std::string_view::npos;
      // A section that stands more than once is one section.
      if (in_section)
        section =
            sections_.emplace(folded_of(Trim(line.substr(1, close - 1))), sections_.size()).first->second;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!in_section || eq == std::string_view::npos) continue;
    const std::string_view ident = Trim(line.substr(0, eq));
    if (ident.empty()) continue;
    entries_.push_back({section, folded_of(ident), Trim(line.substr(eq + 1))});
  }
  // Grouped by section in the order of the text (a counting sort), then each group sorted
  // by name with each key's first occurrence first; the later ones go.
  ranges_.assign(sections_.size(), Range{});
  // `last` serves first as a counter, then as the write position: counts 2 and 1 give starts 0 and
  // 2, and after the copy the ranges are [0, 2) and [2, 3).
  for (const Entry& e : entries_) ++ranges_[e.section].last;
  std::uint32_t next = 0;
  for (Range& r : ranges_) {
    r.first = next;
    next += r.last;
    r.last = r.first;
  }
  std::vector<Entry> grouped(entries_.size());
  for (const Entry& e : entries_) grouped[ranges_[e.section].last++] = e;
  entries_.clear();
  auto by_name = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  auto same_name = [](const Entry& a, const Entry& b) { return a.name == b.name; };
  for (Range& r : ranges_) {
    const auto first = grouped.begin() + r.first;
    auto last = grouped.begin() + r.last;
    // Stability keeps equal names in text order, which is what lets unique retain the first.
    std::stable_sort(first, last, by_name);
    last = std::unique(first, last, same_name);
    r.first = static_cast<std::uint32_t>(entries_.size());
    entries_.insert(entries_.end(), first, last);
    r.last = static_cast<std::uint32_t>(entries_.size());
  }
}

// The argument is not trimmed, whereas stored names are, so one with surrounding blanks finds
// nothing.
const TIniFile::Range* TIniFile::FindSection(const AnsiString& section) const {
  std::string name(section);
  for (char& c : name) c = Lower(c);
  const auto s = sections_.find(name);
  return s == sections_.end() ? nullptr : &ranges_[s->second];
}

const std::string_view* TIniFile::Find(const AnsiString& section, const AnsiString& ident) const {
  const Range* r = FindSection(section);
  if (r == nullptr) return nullptr;
  std::string name(ident);
  for (char& c : name) c = Lower(c);
  const auto first = entries_.begin() + r->first;
  const auto last = entries_.begin() + r->last;
  const auto e = std::lower_bound(first, last, std::string_view(name),
                                  [](const Entry& entry, std::string_view n) { return entry.name < n; });
  // lower_bound may stop at a larger name, so equality is checked as well.
  return e != last && e->name == name ? &e->value : nullptr;
}

bool TIniFile::SectionExists(const AnsiString& section) const {
  const Range* r = FindSection(section);
  return r != nullptr && r->first != r->last;
}

AnsiString TIniFile::ReadString(const AnsiString& section, const AnsiString& ident,
                                const AnsiString& def) const {
  const std::string_view* value = Find(section, ident);
  return value == nullptr ? def : AnsiString(*value);
}

int TIniFile::ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const {
  const std::string_view* text = Find(section, ident);
  int value = 0;
  return text != nullptr && ParseInteger(*text, value) ? value : def;
}
