/*
 * Checks that ScanDec reads a leading decimal number, ignores what follows it and clamps values
 * beyond the int range to its limits.
 */
#include "rtl/dec_scan.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ScanDec, TableOfTexts) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"12", true, 12},
      {"12XY", true, 12},
      {"  7", true, 7},
      {"-5", true, -5},
      {"+8", true, 8},
      {"007", true, 7},
      {"0x10", true, 0},
      {"1.9", true, 1},
      {"XYZ", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"+ 1", false, 0},
      {"\v\f3", true, 3},
      {"2147483647", true, INT_MAX},
      {"2147483648", true, INT_MAX},
      {"99999999999999999999", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"-99999999999999999999", true, INT_MIN},
  };
  for (const Case& c : cases) {
    // No case expects 4321, so it shows that a failed scan leaves v alone. "0x10" succeeds with 0,
    // stopping at the x.
    int v = 4321;
    EXPECT_EQ(ScanDec(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : 4321) << '"' << c.text << '"';
  }
}
