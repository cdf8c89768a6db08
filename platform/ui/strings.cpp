/*
 * Holds lines of text and converts them to and from one string. The base class builds its work on
 * a few primitives such as Count, Strings, Insert and Clear; TStringList supplies them over a
 * vector and reports its changes through OnChange.
 */
#include "ui/strings.h"

int TStrings::Add(const AnsiString& s) {
  int i = Count();
  Insert(i, s);
  return i;
}

int TStrings::IndexOf(const AnsiString& s) const {
  for (int i = 0; i < Count(); ++i) {
    if (Strings(i) == s) return i;
  }
  return -1;
}

AnsiString TStrings::Text() const {
  AnsiString out;
  for (int i = 0; i < Count(); ++i) {
    out += Strings(i);
    out += '\n';
  }
  return out;
}

// Accepts both line ends: "a\r\n\nb" gives "a", "", "b". A final newline adds no empty line, so
// the output of Text() reads back to the same count.
void TStrings::SetText(const AnsiString& text) {
  std::vector<AnsiString> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == AnsiString::npos) end = text.size();
    AnsiString line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  Assign(lines);
}

void TStrings::Assign(const std::vector<AnsiString>& lines) {
  // In a TStringList, OnChange runs for the clearing and again for each line.
  Clear();
  for (const AnsiString& l : lines) Add(l);
}

AnsiString TStringList::Strings(int i) const {
  if (i < 0 || i >= Count()) return AnsiString();
  return lines_[static_cast<size_t>(i)];
}

void TStringList::SetStrings(int i, const AnsiString& s) {
  if (i < 0 || i >= Count()) return;
  lines_[static_cast<size_t>(i)] = s;
  Changed();
}

void TStringList::Insert(int i, const AnsiString& s) {
  if (i < 0) i = 0;
  if (i > Count()) i = Count();
  lines_.insert(lines_.begin() + i, s);
  Changed();
}

void TStringList::Delete(int i) {
  if (i < 0 || i >= Count()) return;
  lines_.erase(lines_.begin() + i);
  Changed();
}

void TStringList::Clear() {
  if (lines_.empty()) return;
  lines_.clear();
  Changed();
}

void TStringList::Changed() {
  if (OnChange) OnChange();
}
