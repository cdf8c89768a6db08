// Builds the register table from arbitrary regmap.ini contents. The file lives in memory,
// so the fuzzer leaves nothing behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "regset/reg_set.h"

// Each run refills one shared memory file and has a new TRegSet load it by path; an abort means a
// table rule broke.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("regmap.ini", MFD_CLOEXEC);
  // The descriptor outlives the run, so a longer earlier input must be cut off and the offset
  // rewound.
  if (fd < 0 || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) abort();
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) abort();
    done += static_cast<std::size_t>(n);
  }

  TRegSet set("/proc/self/fd/" + std::to_string(fd));
  const int count = set.GetCount();
  if (count < 0 || count > 100000) abort();
  // Fixed rows follow the file's own: with count 2, row 2 is PMEM_00, row 33 has address 0x6F, and
  // row 34 has no name.
  if (set.GetName(count) != "PMEM_00" || set.GetAddress(count + 31) != 0x6F) abort();
  if (!set.GetName(count + 32).empty() || !set.GetName(count + 33).empty()) abort();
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
