#pragma once
// The chip's register defaults, from regmap.ini or built in.
//
// The file is read the way the window program reads it, as far as defaults go: section "Common" key
// "Bytes" (decimal or 0x hex; 5 when missing or no number) gives the rows; section "Byte<i>" gives
// row i's "Address" and "Default" ("%xH" scan, low 8 bits). Names of sections and keys are compared
// without regard to case and the first occurrence wins. A row whose Address does not scan is skipped;
// a row whose Default does not scan gets 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace boardsim {

using RegisterDefaults = std::array<std::uint8_t, 256>;

/// The largest register map read, far above any real one (256 rows take a few kB).
constexpr std::size_t kMaxRegmapBytes = std::size_t{1} << 20;

/// The register map's own defaults: 0xAF for the nine current registers 0x26-0x2E, 0 elsewhere.
RegisterDefaults BuiltInDefaults();

/// The built-in defaults overlaid with the rows of the file at `path`, read once; a file that is
/// missing, unreadable or larger than kMaxRegmapBytes gives the built-in defaults unchanged, and
/// `why` says why ("" when the file was read).
RegisterDefaults ReadRegisterDefaults(const std::string& path, std::string& why);

/// ReadRegisterDefaults without the reason.
RegisterDefaults ReadRegisterDefaults(const std::string& path);

}  // namespace boardsim
