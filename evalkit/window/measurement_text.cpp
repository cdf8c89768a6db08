/*
 * Stateless conversions between register bytes and what the controls show; the code table and
 * LedTestChannelItem encode one mapping, so change both together.
 */
#include "window/measurement_text.h"

#include "rtl/float_text.h"
#include "rtl/number_text.h"

namespace {

// Codes written for the items "D1".."D9", "VOUT", "VDD", "INT pin", "NC".
constexpr int kChannelCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0x0F, 0x10, 0x11, 0x1F};
constexpr int kChannelItems = sizeof(kChannelCodes) / sizeof(kChannelCodes[0]);
constexpr int kNcItem = 12;

}  // namespace

AnsiString TemperatureText(std::uint8_t value) {
  // The cast makes bytes from 128 up negative: 0xE7 (231) gives -25.
  return IntToStr(static_cast<std::int8_t>(value));
}

AnsiString VoltText(std::uint8_t value) {
  return FloatToStrFixed(static_cast<double>(value) * 0.03 - 1.49, 3, 2);
}

int LedTestChannelCode(int index) {
  return index >= 0 && index < kChannelItems ? kChannelCodes[index] : -1;
}

int LedTestChannelItem(int code) {
  const int c = code & 0x1F;
  if (c <= 8) return c;
  // Items 9 to 11 follow "D9" without the code gap: 0x0F - 6 = 9, "VOUT".
  if (c >= 0x0F && c <= 0x11) return c - 6;
  return kNcItem;
}
