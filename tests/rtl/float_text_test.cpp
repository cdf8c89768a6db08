/*
 * Tables of values and expected texts pin down two double-to-text conversions, one with a digit
 * limit and fixed decimals, one general. The last test switches the process-wide numeric locale
 * and sets it back to "C", because the tables expect a point as separator.
 */
#include "rtl/float_text.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(FloatToStrFixed, RoundsOnceAndKeepsTheDecimals) {
  struct Case {
    double value;
    int precision;
    int decimals;
    const char* text;
  };
  // 999.96 at three digits rounds to 1000, which has four digits before the point, so the text
  // changes to 1E3; 1234.5 becomes 1.23E3 the same way.
  const Case cases[] = {
      {150, 3, 1, "150.0"},
      {-2, 3, 1, "-2.0"},
      {100.5, 3, 1, "101.0"},
      {0 * 0.03 - 1.49, 3, 2, "-1.49"},
      {49 * 0.03 - 1.49, 3, 2, "-0.02"},
      {50 * 0.03 - 1.49, 3, 2, "0.01"},
      {100 * 0.03 - 1.49, 3, 2, "1.51"},
      {255 * 0.03 - 1.49, 3, 2, "6.16"},
      {static_cast<float>(4095 * 0.0006105006105006105), 3, 2, "2.50"},
      {static_cast<float>(2048 * 0.0006105006105006105), 3, 2, "1.25"},
      {0, 3, 2, "0.00"},
      {0.005, 3, 2, "0.01"},
      {0.125, 3, 2, "0.13"},
      {-0.125, 3, 2, "-0.13"},
      {25.55, 3, 1, "25.6"},
      {999.96, 3, 1, "1E3"},
      {1234.5, 3, 1, "1.23E3"},
      {-12345, 3, 1, "-1.23E4"},
      {0.0004, 3, 1, "0.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStrFixed(c.value, c.precision, c.decimals), c.text) << c.value;
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.1 * 3 is slightly above 0.3 as a double, and fifteen digits hide the excess. Fifteen whole
  // digits stay plain, while 1e15 has sixteen and takes an exponent.
  const Case cases[] = {
      {0, "0"},
      {50, "50"},
      {17.5, "17.5"},
      {-0.1, "-0.1"},
      {0.1 * 3, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {12.75 * 0.1, "1.275"},
      {1e15, "1E15"},
      {123456789012345.0, "123456789012345"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {2.5e20, "2.5E20"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(FloatText, UsesTheLocalesDecimalSeparator) {
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "C.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale to switch to";
  const char sep = DecimalSeparator();
  EXPECT_EQ(FloatToStrFixed(1.5, 3, 2), std::string("1") + sep + "50");
  EXPECT_EQ(FloatToStr(17.5), std::string("17") + sep + "5");
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(DecimalSeparator(), '.');
}
