/*
 * Scans raw bytes for a version block and checks that it is whole. FindVersionBlock goes from one
 * start marker to the next and hands each to CheckVersionBlock, which tests the stored length, the
 * end marker, the checksum and the entry table in that order. Both build the markers from inverted
 * constants on every call. The bytes may be anything, so a stored length is compared with the
 * bytes left before it is used to reach further.
 */
#include "version/version_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "version/version_block.h"

namespace {

using Marker = std::array<unsigned char, kVersionMarkerSize>;

// The plain marker, made at run time through volatile reads so that the compiler cannot fold it
// into a constant: the scanning code then never holds a marker of its own for a scan to find.
Marker Plain(const Marker& inverted) {
  Marker m{};
  const volatile unsigned char* src = inverted.data();
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<unsigned char>(~src[i]);
  return m;
}

// Low byte first, whatever the byte order of the machine: the bytes 34 12 give 0x1234.
std::uint32_t Get16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}

std::uint32_t Get32(const unsigned char* p) {
  return Get16(p) | (Get16(p + 2) << 16);
}

bool StartsWith(const unsigned char* data, std::size_t size, const Marker& m) {
  return size >= m.size() && std::memcmp(data, m.data(), m.size()) == 0;
}

}  // namespace

VersionBlockStatus CheckVersionBlock(const unsigned char* data, std::size_t size, std::size_t* length) {
  if (!StartsWith(data, size, Plain(kVersionStartInverted))) return VersionBlockStatus::NotFound;
  if (size < kVersionHeaderSize) return VersionBlockStatus::Truncated;
  const std::size_t total = Get32(data + kVersionMarkerSize);
  const std::uint32_t count = Get32(data + kVersionMarkerSize + 4);
  const std::uint32_t sum = Get32(data + kVersionMarkerSize + 8);
  if (total < kVersionMinSize) return VersionBlockStatus::Garbled;
  if (total > size) return VersionBlockStatus::Truncated;
  // The two length tests above must come first: the subtraction is unsigned, and data + end has to
  // lie within size.
  const std::size_t end = total - kVersionTrailerSize;
  if (!StartsWith(data + end, kVersionTrailerSize, Plain(kVersionEndInverted)))
    return VersionBlockStatus::Garbled;
  if (VersionChecksum(data + kVersionHeaderSize, end - kVersionHeaderSize) != sum)
    return VersionBlockStatus::Garbled;
  std::size_t at = kVersionHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    // Each step leaves at no greater than end, so the unsigned end - at does not wrap in the next
    // round.
    if (end - at < 4) return VersionBlockStatus::Garbled;
    const std::size_t n = Get16(data + at) + static_cast<std::size_t>(Get16(data + at + 2));
    at += 4;
    if (end - at < n) return VersionBlockStatus::Garbled;
    at += n;
  }
  // A count that is too low leaves bytes between the last entry and the end marker, which is an
  // error too.
  if (at != end) return VersionBlockStatus::Garbled;
  *length = total;
  return VersionBlockStatus::Found;
}

VersionBlockPlace FindVersionBlock(const unsigned char* data, std::size_t size) {
  const Marker start = Plain(kVersionStartInverted);
  VersionBlockPlace first;  // NotFound until a marker is seen
  const unsigned char* const stop = data + size;
  const unsigned char* at = data;
  while (true) {
    at = std::search(at, stop, start.begin(), start.end());
    if (at == stop) return first;
    const std::size_t offset = static_cast<std::size_t>(at - data);
    std::size_t length = 0;
    const VersionBlockStatus s = CheckVersionBlock(at, size - offset, &length);
    if (s == VersionBlockStatus::Found) return {s, offset, length};
    // Only the first failure is kept for the caller, but the scan goes on and a later consistent
    // block still wins.
    if (first.status == VersionBlockStatus::NotFound) first.status = s;
    // One byte on, not past the stored length: a failed block's length means nothing, and a good
    // block may start inside it.
    ++at;
  }
}

const char* VersionBlockStatusText(VersionBlockStatus status) {
  switch (status) {
    case VersionBlockStatus::Found:
      return "version block found";
    case VersionBlockStatus::NotFound:
      return "no version block";
    case VersionBlockStatus::Truncated:
      return "version block truncated";
    case VersionBlockStatus::Garbled:
      return "version block garbled";
    case VersionBlockStatus::Unreadable:
      return "file cannot be read";
  }
  return "unknown version block status";
}
