#pragma once
// A sorted list of names, each with an integer in its object slot. Names are
// compared without regard to letter case; a name already present is not added
// again, so the first entry of a name and its object stay.
#include <map>
#include <string_view>
#include <vector>

#include "ansi_string.h"

/// Case-insensitive order of two names: A-Z fold to a-z, then unsigned bytes
/// compare (so digits come before letters and a name before its extensions).
/// Negative, zero or positive like strcmp.
int CompareNames(std::string_view a, std::string_view b);

class TStringList {
 public:
  /// Inserts `name` with `object` at its place in name order; when the name is
  /// already present (in any letter case) nothing changes.
  void AddObject(const AnsiString& name, int object);

  /// Search in name order: true and the entry's index when `name` is present; false and
  /// the index where it would be inserted otherwise.
  bool Find(std::string_view name, int& index) const;

  /// Number of entries.
  int Count() const { return static_cast<int>(entries_.size()); }

  /// Name of entry `index` (0 to Count() - 1; no check beyond that).
  const AnsiString& Strings(int index) const { return Entry(index)->first; }

  /// Object of entry `index` (0 to Count() - 1; no check beyond that).
  int Objects(int index) const { return Entry(index)->second.object; }

 private:
  struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareNames(a, b) < 0; }
  };
  struct Slot {
    int object;
    mutable int index;  // position in name order, valid while the order is current
  };
  using Map = std::map<AnsiString, Slot, NameLess>;

  // Entries by position; rebuilt after insertions, so adding stays logarithmic.
  Map::const_iterator Entry(int index) const;
  void RebuildOrder() const;

  Map entries_;
  mutable std::vector<Map::const_iterator> order_;
  mutable bool order_current_ = true;
};
