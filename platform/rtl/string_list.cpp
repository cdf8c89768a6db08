/*
 * Keeps names in a map ordered without regard to case, plus a vector of map iterators for access
 * by position. An insertion only marks the vector stale, and the next Find or indexed access
 * rebuilds it, so const calls may change the mutable members.
 */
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

void TStringList::RebuildOrder() const {
  order_.clear();
  order_.reserve(entries_.size());
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // Each slot also records its position, so Find needs no count from the start of the map.
    it->second.index = static_cast<int>(order_.size());
    order_.push_back(it);
  }
  order_current_ = true;
}

TStringList::Map::const_iterator TStringList::Entry(int index) const {
  if (!order_current_) RebuildOrder();
  return order_[static_cast<std::size_t>(index)];
}

bool TStringList::Find(std::string_view name, int& index) const {
  const auto it = entries_.lower_bound(name);
  if (!order_current_) RebuildOrder();
  if (it == entries_.end()) {
    index = Count();
    return false;
  }
  // For a missing name this is the next larger entry, hence the insertion point.
  index = it->second.index;
  return CompareNames(it->first, name) == 0;
}

void TStringList::AddObject(const AnsiString& name, int object) {
  if (entries_.emplace(name, Slot{object, 0}).second) order_current_ = false;
}
