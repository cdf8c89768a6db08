#pragma once
// How the temperature and LED test registers are shown as text. No Qt here.
#include <cstdint>

#include "rtl/ansi_string.h"

/// The byte as a two's-complement signed number in decimal ("-25", "127"); never fails.
AnsiString TemperatureText(std::uint8_t value);
/// The LED test result in volts, value x 0.03 - 1.49 with two decimals and the locale's
/// separator ("-1.49" for 0, "6.16" for 255); never fails.
AnsiString VoltText(std::uint8_t value);
/// The LED test channel code (bits 0-4 of row 44) of combo item `index`; -1 for an index
/// that is no item (typed text).
int LedTestChannelCode(int index);
/// The combo item that shows channel code `code` (its low 5 bits): 0-8 the item itself,
/// 15-17 "VOUT", "VDD", "INT pin", every other code "NC".
int LedTestChannelItem(int code);
