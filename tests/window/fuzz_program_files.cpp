// Any bytes as a program image file and as a listing file: the readers keep to their line
// buffers and to the 96 words. The file lives in memory, so the fuzzer leaves nothing behind.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "window/program_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("fuzz.hex", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) return 0;
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) return 0;
    done += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  ProgramImageWords image;
  if (!ReadProgramImage(path, image)) abort();
  if (image.start_count < 0 || image.start_count > 4 || image.word_count < 0 || image.word_count > 97)
    abort();
  ListingTexts listing;
  if (!ReadProgramListing(path, listing)) abort();
  for (const auto& code : listing.codes)
    if (code && code->size() > kListingTextLimit) abort();

  // The same bytes as one line each.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ScanImageLine(text, image);
  ScanListingLine(text, listing);
  return 0;
}
