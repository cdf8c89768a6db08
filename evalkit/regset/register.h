#pragma once
// One row of the register table: a chip register with its shadow value and its texts.
#include <cstdint>

#include "rtl/ansi_string.h"

class TRegister {
 public:
  std::uint8_t Address = 0;  // the register's address in the chip
  std::uint8_t Value = 0;    // shadow value: the last value read from or sent to the chip
  std::uint8_t Default = 0;  // default value as regmap.ini gives it
  AnsiString Name;
  AnsiString BitName[8];  // name of bit b at index b (bit 0 least significant); empty = no name
  AnsiString BitHint[8];  // hint text of bit b at index b
};
