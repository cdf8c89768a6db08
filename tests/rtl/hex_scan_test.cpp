/*
 * Runs two hexadecimal scanners over tables of texts. Both fill an int by reference and return
 * whether a number was found; the second also holds values beyond the int range at the nearest
 * limit.
 */
#include "rtl/hex_scan.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ScanHex, TableOfTexts) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // One valid digit is enough: "0xg" succeeds with the 0 before the x, whereas a lone sign fails.
  const Case cases[] = {
      {"1F", true, 0x1F},    {"1f", true, 0x1F},       {"0x1F", true, 0x1F}, {"0X1f", true, 0x1F},
      {"  2aH", true, 0x2A}, {"12A", true, 0x12A},     {"-1", true, -1},     {"+ff", true, 0xFF},
      {"0xg", true, 0},      {"zz", false, 0},         {"", false, 0},       {"   ", false, 0},
      {"\r\n", false, 0},    {"1FF\r\n", true, 0x1FF}, {"-", false, 0},      {"0x", true, 0},
  };
  for (const Case& c : cases) {
    // 12345 matches no table value, so finding it afterwards shows that a failed scan left the
    // variable alone.
    int v = 12345;
    EXPECT_EQ(ScanHex(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : 12345) << '"' << c.text << '"';
  }
}

TEST(ScanHexHeld, HoldsAtTheIntLimitsAsTheDecimalScanDoes) {
  struct Case {
    const char* text;
    int value;
  };
  // The limits are not symmetric: -80000000 fits exactly as INT_MIN, while 80000000 is one too
  // large and is held at INT_MAX.
  const Case cases[] = {
      {"1F", 0x1F},
      {"7FFFFFFF", INT_MAX},
      {"80000000", INT_MAX},
      {"FFFFFFFF", INT_MAX},
      {"100000000", INT_MAX},
      {"1FFFFFFFFF", INT_MAX},
      {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", INT_MAX},
      {"000000000000000000000000000001F", 0x1F},
      {"-7FFFFFFF", -INT_MAX},
      {"-80000000", INT_MIN},
      {"-80000001", INT_MIN},
      {"-1FFFFFFFFF", INT_MIN},
      {"0x100000000H", INT_MAX},
  };
  for (const Case& c : cases) {
    int v = 12345;
    EXPECT_TRUE(ScanHexHeld(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  int v = 12345;
  EXPECT_FALSE(ScanHexHeld("zz", v));
  EXPECT_EQ(v, 12345);
}
