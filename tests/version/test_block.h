#pragma once
// The version block that the test program carries in its own file.
#include <array>
#include <cstddef>

#include "version/version_block.h"

inline constexpr std::array<VersionEntry, 6> kTestEntries = {{
    {"\\VarFileInfo\\Translation", std::string_view("\x09\x04\xE4\x04", 4)},
    {"\\StringFileInfo\\040904E4\\CompanyName", "Test Company"},
    {"\\StringFileInfo\\040904E4\\FileVersion", "9.8.7.6"},
    {"\\StringFileInfo\\040904E4\\LegalCopyright", "Test copyright"},
    {"\\StringFileInfo\\040904E4\\ProductName", "Test Product"},
    {"\\StringFileInfo\\040904E4\\Comments", ""},
}};

inline constexpr std::size_t kTestBlockLength = VersionBlockLength(kTestEntries);

/// The block compiled into this test program.
extern const std::array<unsigned char, kTestBlockLength> kTestBlock;
