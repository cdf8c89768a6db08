/*
 * Finds the version block in a file, copies it into the caller's buffer and looks up single values
 * in such a copy. A caller asks VersionInfoSize for the length, has ReadVersionInfo fill a buffer
 * of that size and passes it to QueryVersionValue. The functions that take a path load the whole
 * file on each call and keep nothing between calls.
 */
#include "version/version_info.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "version/version_block.h"

namespace {

// The whole file in memory; false when it cannot be opened or a read fails (a folder, say).
bool ReadWholeFile(const AnsiString& path, std::vector<unsigned char>* bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bytes->clear();
  unsigned char chunk[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

std::uint32_t Get16(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8));
}

}  // namespace

VersionBlockPlace LocateVersionInfo(const AnsiString& path) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, &bytes)) return {VersionBlockStatus::Unreadable, 0, 0};
  return FindVersionBlock(bytes.data(), bytes.size());
}

std::size_t VersionInfoSize(const AnsiString& path) {
  const VersionBlockPlace place = LocateVersionInfo(path);
  // A result of 0 covers an unreadable file as well as one without a valid block;
  // LocateVersionInfo tells which.
  return place.status == VersionBlockStatus::Found ? place.length : 0;
}

bool ReadVersionInfo(const AnsiString& path, std::size_t size, unsigned char* data) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, &bytes)) return false;
  const VersionBlockPlace place = FindVersionBlock(bytes.data(), bytes.size());
  // The file is read anew, so its block may have outgrown the size asked for earlier; data is then
  // left untouched.
  if (place.status != VersionBlockStatus::Found || place.length > size) return false;
  std::memcpy(data, bytes.data() + place.offset, place.length);
  return true;
}

bool QueryVersionValue(const unsigned char* block, std::size_t size, std::string_view key,
                       std::string_view* value) {
  std::size_t length = 0;
  if (CheckVersionBlock(block, size, &length) != VersionBlockStatus::Found) return false;
  // The check above proved that every entry lies inside the block.
  const std::uint32_t count =
      Get16(block + kVersionMarkerSize + 4) | (Get16(block + kVersionMarkerSize + 6) << 16);
  std::size_t at = kVersionHeaderSize;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t key_len = Get16(block + at);
    const std::size_t value_len = Get16(block + at + 2);
    at += 4;
    const std::string_view k(reinterpret_cast<const char*>(block + at), key_len);
    // Keys must match exactly, case included, and the first match wins. The value points into
    // block and is valid only as long as that buffer.
    if (k == key) {
      *value = std::string_view(reinterpret_cast<const char*>(block + at + key_len), value_len);
      return true;
    }
    at += key_len + value_len;
  }
  return false;
}
