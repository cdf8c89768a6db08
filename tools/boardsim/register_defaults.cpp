#include "boardsim/register_defaults.h"

#include <algorithm>

#include "rtl/hex_scan.h"
#include "rtl/ini_file.h"

namespace boardsim {
namespace {

constexpr int kMaxRows = 256;

}  // namespace

RegisterDefaults BuiltInDefaults() {
  RegisterDefaults defaults{};
  for (int address = 0x26; address <= 0x2E; ++address) defaults[address] = 0xAF;
  return defaults;
}

RegisterDefaults ReadRegisterDefaults(const std::string& path, std::string& why) {
  RegisterDefaults defaults = BuiltInDefaults();
  const TIniFile ini(path, kMaxRegmapBytes, why);
  const int rows = std::clamp(ini.ReadInteger("Common", "Bytes", 5), 0, kMaxRows);
  for (int row = 0; row < rows; ++row) {
    const AnsiString section = "Byte" + std::to_string(row);
    int address = 0;
    if (!ScanHex(ini.ReadString(section, "Address", ""), address)) continue;
    int value = 0;
    if (!ScanHex(ini.ReadString(section, "Default", ""), value)) value = 0;
    defaults[static_cast<std::uint8_t>(address)] = static_cast<std::uint8_t>(value);
  }
  return defaults;
}

RegisterDefaults ReadRegisterDefaults(const std::string& path) {
  std::string why;
  return ReadRegisterDefaults(path, why);
}

}  // namespace boardsim
