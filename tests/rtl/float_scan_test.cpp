/*
 * Checks that ScanFloat reads a leading number with an optional exponent and reports failure when
 * there is none.
 */
#include "rtl/float_scan.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ScanFloat, TableOfTexts) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  const Case cases[] = {
      {"0.1", true, 0.1f},   {"0.1s", true, 0.1f}, {".25", true, 0.25f}, {"5.", true, 5.0f},
      {"-0.1", true, -0.1f}, {"+2", true, 2.0f},   {" 3", true, 3.0f},   {"1e-1", true, 0.1f},
      {"1E2", true, 100.0f}, {"2e", true, 2.0f},   {"2e+", true, 2.0f},  {"2ex", true, 2.0f},
      {"0x10", true, 0.0f},  {"1,5", true, 1.0f},  {".", false, 0},      {"-", false, 0},
      {"", false, 0},        {"inf", false, 0},    {"nan", false, 0},    {"fast", false, 0},
      {";1", false, 0},      {"-.5", true, -0.5f},
  };
  for (const Case& c : cases) {
    // A failed scan must leave this marker in place. An unfinished exponent is no failure: "2e+"
    // gives 2.
    float v = 77.0f;
    EXPECT_EQ(ScanFloat(c.text, v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.ok ? c.value : 77.0f) << '"' << c.text << '"';
  }
}

TEST(ScanFloat, RoundsOnceToSinglePrecisionAndOverflowsToInfinity) {
  float v = 0;
  ASSERT_TRUE(ScanFloat("0.0156", v));
  EXPECT_EQ(v, 0.0156f);
  // Too large a number still counts as scanned, so callers that need a finite value must check for
  // infinity themselves.
  ASSERT_TRUE(ScanFloat("1e99", v));
  EXPECT_TRUE(std::isinf(v));
}
