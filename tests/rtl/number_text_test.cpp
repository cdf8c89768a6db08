/*
 * Checks integer-to-text conversion in hexadecimal and decimal against fixed expected strings.
 */
#include "rtl/number_text.h"

#include <gtest/gtest.h>

TEST(IntToHex, PadsWidensAndShowsNegativesInEightDigits) {
  struct Case {
    int value;
    int digits;
    const char* text;
  };
  // The digit count is a minimum, so 0xABC at 2 stays whole; -1 at 10 is its 32-bit pattern with
  // two zeros in front.
  const Case cases[] = {
      {0, 2, "00"},        {0x1F, 2, "1F"},        {0xABC, 2, "ABC"},       {0x32, 4, "0032"},
      {-1, 2, "FFFFFFFF"}, {-1, 10, "00FFFFFFFF"}, {0x322A1F, 6, "322A1F"}, {5, 0, "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToHex(c.value, c.digits), c.text) << c.value << "/" << c.digits;
}

TEST(IntToStr, Decimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(2147483647), "2147483647");
}
