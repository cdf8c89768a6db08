// Any bytes: finding, checking and querying must stay inside the buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "version/version_info.h"
#include "version/version_scan.h"

// No result is compared: an input fails only when a crash or a sanitizer stops the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const VersionBlockPlace p = FindVersionBlock(data, size);
  if (p.status == VersionBlockStatus::Found) {
    std::string_view v;
    QueryVersionValue(data + p.offset, p.length, "\\VarFileInfo\\Translation", &v);
    QueryVersionValue(data + p.offset, p.length, "\\StringFileInfo\\040904E4\\ProductName", &v);
  }
  // The check also runs straight on the input, so bytes without a marker at their start reach it
  // too.
  std::size_t length = 0;
  CheckVersionBlock(data, size, &length);
  return 0;
}
