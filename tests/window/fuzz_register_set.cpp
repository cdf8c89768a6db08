// Any bytes as a register-set file: the reader gives one value per row and never reads
// outside its line buffer. The file lives in memory, so the fuzzer leaves nothing behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "window/register_set_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("fuzz.krv", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) return 0;
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) return 0;
    done += static_cast<std::size_t>(n);
  }
  const auto values = ReadRegisterSetFile("/proc/self/fd/" + std::to_string(fd), 63);
  if (!values || values->size() != 63) abort();
  int value = 0;
  ScanRegisterSetLine(std::string_view(reinterpret_cast<const char*>(data), size), value);
  return 0;
}
