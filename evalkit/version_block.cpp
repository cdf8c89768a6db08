// The version block that QV71401 carries in its file and shows in its About box.
#include "version/version_block.h"

#include <array>

namespace {

constexpr std::array<VersionEntry, 5> kEntries = {{
    {"\\VarFileInfo\\Translation", std::string_view("\x09\x04\xE4\x04", 4)},  // 0x0409, code page 0x04E4
    {"\\StringFileInfo\\040904E4\\CompanyName", "Orrindale"},
    {"\\StringFileInfo\\040904E4\\ProductName", "QV71401 evaluation kit"},
    {"\\StringFileInfo\\040904E4\\FileVersion", "1.0.0.1"},
    {"\\StringFileInfo\\040904E4\\LegalCopyright", "2026 Orrindale"},
}};

constexpr std::size_t kLength = VersionBlockLength(kEntries);

}  // namespace

// Kept in the file by `used` even though nothing refers to it: the About box finds it by scanning.
[[gnu::used, gnu::section("qv_version")]] constinit const std::array<unsigned char, kLength>
    kProgramVersionBlock = BuildVersionBlock<kLength>(kEntries);
