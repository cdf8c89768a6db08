#include "hex_scan.h"

#include <cstdint>

#include "scan_start.h"

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The digits' start after white space, sign and "0x"; npos when no digit stands there.
std::size_t DigitsStart(std::string_view text, bool& negative) {
  std::size_t i = SkipSpace(text);
  negative = SkipSign(text, i);
  // "0x" counts as a prefix only when a digit follows; "0xg" scans as 0.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      HexDigit(text[i + 2]) >= 0) {
    i += 2;
  }
  if (i >= text.size() || HexDigit(text[i]) < 0) return std::string_view::npos;
  return i;
}
}  // namespace

bool ScanHex(std::string_view text, int& value) {
  bool negative = false;
  std::size_t i = DigitsStart(text, negative);
  if (i == std::string_view::npos) return false;
  std::uint32_t v = 0;
  for (; i < text.size() && HexDigit(text[i]) >= 0; ++i)
    v = (v << 4) | static_cast<std::uint32_t>(HexDigit(text[i]));
  if (negative) v = 0u - v;
  value = static_cast<int>(v);
  return true;
}

bool ScanHexHeld(std::string_view text, int& value) {
  bool negative = false;
  std::size_t i = DigitsStart(text, negative);
  if (i == std::string_view::npos) return false;
  value = ScanHeldDigits(text, i, 16, negative, HexDigit);
  return true;
}
