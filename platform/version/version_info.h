#pragma once
// The program file's version information: size, read and query, in three steps as the About box
// takes them.
#include <cstddef>
#include <string_view>

#include "rtl/ansi_string.h"
#include "version/version_scan.h"

/// Looks for the version block in the file at `path`; Unreadable when the file cannot be read.
VersionBlockPlace LocateVersionInfo(const AnsiString& path);

/// Size in bytes of the version block in the file at `path`; 0 when the file cannot be read or
/// holds no complete, consistent block.
std::size_t VersionInfoSize(const AnsiString& path);

/// Copies the version block of the file at `path` into data[0..size); false (data untouched) when
/// there is no consistent block or it is longer than `size`.
bool ReadVersionInfo(const AnsiString& path, std::size_t size, unsigned char* data);

/// Finds `key` in the block held in block[0..size) and sets *value to its bytes (a view into
/// `block`); false (*value untouched) when the key is absent or the block is not consistent.
bool QueryVersionValue(const unsigned char* block, std::size_t size, std::string_view key,
                       std::string_view* value);
