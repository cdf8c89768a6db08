#include "boardsim/register_defaults.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "rtl/hex_scan.h"

namespace boardsim {
namespace {

constexpr int kMaxRows = 256;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// section (lower case) -> key (lower case) -> value; the first occurrence of each wins.
using IniText = std::map<std::string, std::map<std::string, std::string>>;

IniText ParseIni(std::istream& in) {
  IniText ini;
  std::string line;
  std::string section;
  while (std::getline(in, line)) {
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      std::size_t end = text.find(']');
      section = Lower(Trim(text.substr(1, end == std::string_view::npos ? text.npos : end - 1)));
      continue;
    }
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) continue;
    ini[section].emplace(Lower(Trim(text.substr(0, eq))), std::string(Trim(text.substr(eq + 1))));
  }
  return ini;
}

const std::string* Find(const IniText& ini, const std::string& section, const std::string& key) {
  auto s = ini.find(section);
  if (s == ini.end()) return nullptr;
  auto k = s->second.find(key);
  return k == s->second.end() ? nullptr : &k->second;
}

int RowCount(const IniText& ini) {
  const std::string* bytes = Find(ini, "common", "bytes");
  if (bytes == nullptr) return 5;
  int count = 0;
  std::string_view text = *bytes;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    if (!ScanHex(text, count)) return 5;
  } else {
    std::istringstream number{std::string(text)};
    if (!(number >> count)) return 5;
  }
  return std::clamp(count, 0, kMaxRows);
}

}  // namespace

RegisterDefaults BuiltInDefaults() {
  RegisterDefaults defaults{};
  for (int address = 0x26; address <= 0x2E; ++address) defaults[address] = 0xAF;
  return defaults;
}

RegisterDefaults ReadRegisterDefaults(const std::string& path) {
  RegisterDefaults defaults = BuiltInDefaults();
  std::ifstream in(path, std::ios::binary);
  if (!in) return defaults;
  IniText ini = ParseIni(in);
  int rows = RowCount(ini);
  for (int row = 0; row < rows; ++row) {
    std::string section = "byte" + std::to_string(row);
    const std::string* address_text = Find(ini, section, "address");
    int address = 0;
    if (address_text == nullptr || !ScanHex(*address_text, address)) continue;
    const std::string* default_text = Find(ini, section, "default");
    int value = 0;
    if (default_text == nullptr || !ScanHex(*default_text, value)) value = 0;
    defaults[static_cast<std::uint8_t>(address)] = static_cast<std::uint8_t>(value);
  }
  return defaults;
}

}  // namespace boardsim
