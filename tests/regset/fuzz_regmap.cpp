// Builds the register table from arbitrary regmap.ini contents written to a temp file.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "regset/reg_set.h"

namespace {
// The folder is made on the first call and reused by later inputs in the same process. mkdtemp
// writes the final name into the pattern, which must therefore be a writable array.
const std::string& IniPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/qv-fuzz-regmap-XXXXXX";
    if (mkdtemp(pattern) == nullptr) abort();
    return std::string(pattern) + "/regmap.ini";
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = IniPath();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) abort();
  // An empty input may come with a null pointer, which must not reach fwrite.
  if (size > 0) std::fwrite(data, 1, size, f);
  // Closing flushes the bytes before the set reads the file.
  std::fclose(f);

  TRegSet set(path);
  const int count = set.GetCount();
  if (count < 0 || count > 100000) abort();
  // 32 fixed rows follow the counted ones: PMEM_00 at index count, address 0x6F at count + 31, and
  // nothing from count + 32 on.
  if (set.GetName(count) != "PMEM_00" || set.GetAddress(count + 31) != 0x6F) abort();
  if (!set.GetName(count + 32).empty() || !set.GetName(count + 33).empty()) abort();
  // Caps the work for large maps. Row -1 and bits -1 and 8 try the indexes just outside the range.
  const int rows = count < 64 ? count : 64;
  for (int row = -1; row <= rows; ++row) {
    if (set.GetAddress(row) > 255 || set.GetDefault(row) > 255 || set.GetValue(row) != 0) abort();
    for (int bit = -1; bit <= 8; ++bit) {
      (void)set.GetBitName(row, bit);
      (void)set.GetBitHint(row, bit);
    }
  }
  return 0;
}
