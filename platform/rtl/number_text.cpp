/*
 * Converts integers to hexadecimal or decimal text.
 */
#include "number_text.h"

#include <cstdint>

AnsiString IntToHex(int value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::uint32_t v = static_cast<std::uint32_t>(value);
  AnsiString out;
  // The body runs at least once, so 0 gives "0"; 0x2F yields 'F', then '2' in front of it.
  do {
    out.insert(out.begin(), kDigits[v & 0xF]);
    v >>= 4;
  } while (v != 0);
  if (value < 0) {
    while (out.size() < 8) out.insert(out.begin(), 'F');
  }
  while (static_cast<int>(out.size()) < digits) out.insert(out.begin(), '0');
  return out;
}

AnsiString IntToStr(int value) {
  return std::to_string(value);
}
