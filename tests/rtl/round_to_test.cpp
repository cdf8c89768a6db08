/*
 * Checks rounding to a power of ten, where an exact half goes to the even neighbour.
 */
#include "rtl/round_to.h"

#include <gtest/gtest.h>

TEST(RoundTo, ZeroDigitsHalvesGoToEven) {
  struct Case {
    double value;
    double rounded;
  };
  const Case cases[] = {
      {0.5, 0.0},   {1.5, 2.0},    {2.5, 2.0},    {3.5, 4.0},  {-0.5, 0.0}, {-1.5, -2.0},
      {31.5, 32.0}, {31.49, 31.0}, {20.48, 20.0}, {0.51, 1.0}, {7.0, 7.0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundTo(c.value, 0), c.rounded) << c.value;
}

TEST(RoundTo, OtherDigitsRoundToThatPowerOfTen) {
  // 1250 is 12.5 hundreds, which goes to the even 12; 1350 is 13.5 and goes to 14.
  EXPECT_EQ(RoundTo(1250.0, 2), 1200.0);
  EXPECT_EQ(RoundTo(1350.0, 2), 1400.0);
  EXPECT_NEAR(RoundTo(1.2345, -2), 1.23, 1e-12);
}
