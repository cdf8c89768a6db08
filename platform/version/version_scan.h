#pragma once
// Finding and checking a version block among the bytes of a file.
#include <cstddef>

/// Outcome of looking for a version block.
enum class VersionBlockStatus {
  Found,       // a complete, consistent block
  NotFound,    // no start marker at all
  Truncated,   // a start marker whose block runs past the end of the bytes
  Garbled,     // a start marker whose block is inconsistent (length, entries, checksum or end marker)
  Unreadable,  // the file could not be read
};

/// Where a block stands: offset and length are meaningful only when status is Found.
struct VersionBlockPlace {
  VersionBlockStatus status = VersionBlockStatus::NotFound;
  std::size_t offset = 0;
  std::size_t length = 0;
};

/// Checks the block that starts at data[0] and lies within data[0..size); on success sets *length
/// to its length and returns Found, else returns Truncated or Garbled (NotFound without a start marker).
VersionBlockStatus CheckVersionBlock(const unsigned char* data, std::size_t size, std::size_t* length);

/// Finds the first consistent block in data[0..size); when none is consistent, the status is that of
/// the first start marker seen (Truncated or Garbled), or NotFound when there is none.
VersionBlockPlace FindVersionBlock(const unsigned char* data, std::size_t size);

/// A short English text for a status ("no version block", "version block truncated", ...).
const char* VersionBlockStatusText(VersionBlockStatus status);
