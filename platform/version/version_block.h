#pragma once
// Layout of the program's version block and its compile-time builder.
//
// A version block is one run of bytes that a program carries in its file:
//   8 bytes  start marker
//   u32      whole length of the block in bytes (little endian), markers included
//   u32      number of entries
//   u32      FNV-1a checksum of the entry bytes
//   entries  each: u16 key length, u16 value length, key bytes, value bytes
//   8 bytes  end marker
// Keys are paths such as "\VarFileInfo\Translation" or "\StringFileInfo\040904E4\ProductName";
// values are raw bytes (texts without a terminating zero). The markers are kept inverted here so
// that only a built block, never the code that builds or finds one, holds them in plain form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::size_t kVersionMarkerSize = 8;
inline constexpr std::size_t kVersionHeaderSize = kVersionMarkerSize + 12;
inline constexpr std::size_t kVersionTrailerSize = kVersionMarkerSize;
inline constexpr std::size_t kVersionMinSize = kVersionHeaderSize + kVersionTrailerSize;

/// Start and end markers, each byte inverted ("QVVERBLK" and "QVVEREND" in plain form).
inline constexpr std::array<unsigned char, kVersionMarkerSize> kVersionStartInverted = {
    0xAE, 0xA9, 0xA9, 0xBA, 0xAD, 0xBD, 0xB3, 0xB4};
inline constexpr std::array<unsigned char, kVersionMarkerSize> kVersionEndInverted = {0xAE, 0xA9, 0xA9, 0xBA,
                                                                                      0xAD, 0xBA, 0xB1, 0xBB};

/// One key and its value.
struct VersionEntry {
  std::string_view key;
  std::string_view value;
};

/// FNV-1a hash of data[0..size); never fails.
constexpr std::uint32_t VersionChecksum(const unsigned char* data, std::size_t size) {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

/// Length in bytes of the block that holds `entries`.
template <std::size_t N>
constexpr std::size_t VersionBlockLength(const std::array<VersionEntry, N>& entries) {
  std::size_t n = kVersionMinSize;
  for (const VersionEntry& e : entries) n += 4 + e.key.size() + e.value.size();
  return n;
}

/// The block holding `entries`, built while compiling; a key or value over 65535 bytes or a Length
/// other than VersionBlockLength(entries) stops the build.
template <std::size_t Length, std::size_t N>
consteval std::array<unsigned char, Length> BuildVersionBlock(const std::array<VersionEntry, N>& entries) {
  if (Length != VersionBlockLength(entries)) throw "version block length does not match its entries";
  std::array<unsigned char, Length> b{};
  std::size_t at = 0;
  auto put16 = [&](std::size_t v) {
    b[at++] = static_cast<unsigned char>(v & 0xFF);
    b[at++] = static_cast<unsigned char>((v >> 8) & 0xFF);
  };
  auto put32 = [&](std::size_t v) {
    put16(v & 0xFFFF);
    put16((v >> 16) & 0xFFFF);
  };
  for (unsigned char c : kVersionStartInverted) b[at++] = static_cast<unsigned char>(~c);
  put32(Length);
  put32(N);
  put32(0);  // checksum, filled in below
  for (const VersionEntry& e : entries) {
    if (e.key.size() > 0xFFFF || e.value.size() > 0xFFFF) throw "version entry too long";
    put16(e.key.size());
    put16(e.value.size());
    for (char c : e.key) b[at++] = static_cast<unsigned char>(c);
    for (char c : e.value) b[at++] = static_cast<unsigned char>(c);
  }
  for (unsigned char c : kVersionEndInverted) b[at++] = static_cast<unsigned char>(~c);
  const std::uint32_t sum =
      VersionChecksum(b.data() + kVersionHeaderSize, Length - kVersionHeaderSize - kVersionTrailerSize);
  at = kVersionMarkerSize + 8;
  put32(sum);
  return b;
}
