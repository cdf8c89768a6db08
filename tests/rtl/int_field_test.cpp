/*
 * Checks a fixed-width integer field that widens for values over three digits and shows 0 as four
 * blanks.
 */
#include "rtl/int_field.h"

#include <gtest/gtest.h>

TEST(IntField3, RightAlignedInThreeColumnsThenASpace) {
  struct Case {
    int value;
    const char* text;
  };
  const Case cases[] = {{1, "  1 "},         {42, " 42 "}, {999, "999 "}, {1000, "1000 "},
                        {123456, "123456 "}, {0, "    "},  {-5, " -5 "}};
  for (const Case& c : cases) EXPECT_EQ(IntField3(c.value), c.text) << c.value;
}
