#pragma once
// A sorted list of names, each with an integer in its object slot. Names are
// compared without regard to letter case; a name already present is not added
// again, so the first entry of a name and its object stay.
#include <string_view>
#include <vector>

#include "ansi_string.h"

/// Case-insensitive order of two names: A-Z fold to a-z, then unsigned bytes
/// compare (so digits come before letters and a name before its extensions).
/// Negative, zero or positive like strcmp.
int CompareNames(std::string_view a, std::string_view b);

class TStringList {
 public:
  /// Inserts `name` with `object` at its place in name order and returns its
  /// index; when the name is already present nothing changes and the index of
  /// the existing entry is returned.
  int AddObject(const AnsiString& name, int object);

  /// Binary search: true and the entry's index when `name` is present; false and
  /// the index where it would be inserted otherwise.
  bool Find(std::string_view name, int& index) const;

  /// Number of entries.
  int Count() const { return static_cast<int>(entries_.size()); }

  /// Name of entry `index` (0 to Count() - 1; no check beyond that).
  const AnsiString& Strings(int index) const { return entries_[static_cast<std::size_t>(index)].name; }

  /// Object of entry `index` (0 to Count() - 1; no check beyond that).
  int Objects(int index) const { return entries_[static_cast<std::size_t>(index)].object; }

 private:
  struct Entry {
    AnsiString name;
    int object;
  };
  std::vector<Entry> entries_;
};
