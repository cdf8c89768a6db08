#include "string_list.h"

namespace {
unsigned char Fold(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(a[i]);
    const unsigned char y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TStringList::Find(std::string_view name, int& index) const {
  std::size_t low = 0;
  std::size_t high = entries_.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const int c = CompareNames(entries_[mid].name, name);
    if (c == 0) {
      index = static_cast<int>(mid);
      return true;
    }
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  index = static_cast<int>(low);
  return false;
}

int TStringList::AddObject(const AnsiString& name, int object) {
  int index = 0;
  if (Find(name, index)) return index;
  entries_.insert(entries_.begin() + index, Entry{name, object});
  return index;
}
