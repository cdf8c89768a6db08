#include "rtl/hex_scan.h"

#include <gtest/gtest.h>

TEST(ScanHex, TableOfTexts) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
      {"1F", true, 0x1F},    {"1f", true, 0x1F},       {"0x1F", true, 0x1F}, {"0X1f", true, 0x1F},
      {"  2aH", true, 0x2A}, {"12A", true, 0x12A},     {"-1", true, -1},     {"+ff", true, 0xFF},
      {"0xg", true, 0},      {"zz", false, 0},         {"", false, 0},       {"   ", false, 0},
      {"\r\n", false, 0},    {"1FF\r\n", true, 0x1FF}, {"-", false, 0},      {"0x", true, 0},
  };
  for (const Case& c : cases) {
    int v = 12345;
    EXPECT_EQ(ScanHex(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : 12345) << '"' << c.text << '"';
  }
}
