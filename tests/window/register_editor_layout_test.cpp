// Places of the bit editor strip at its usual and at narrow widths.
#include "window/register_editor_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(BitEditorPlaces, UsualWindowWidth) {
  const BitEditorLayout p = BitEditorPlaces(897);
  EXPECT_EQ(p.step, 64);
  EXPECT_EQ(p.bit_width, 61);
  EXPECT_EQ(p.bit7_left, 252);
  EXPECT_EQ(p.bit7_left + 7 * p.step, 700);
  EXPECT_EQ(p.hex_left, 767);
  EXPECT_EQ(p.read_left, 803);
  EXPECT_EQ(p.write_left, 849);
  EXPECT_EQ(p.divider_left, 250);
  EXPECT_EQ(p.divider_left + 8 * p.step, 762);
  EXPECT_EQ(p.hex_divider, 801);
}

TEST(BitEditorPlaces, StepTruncatesTowardZero) {
  const struct { int width, step; } cases[] = {{417, 4}, {424, 4}, {425, 5}, {905, 65}, {1000, 76}};
  for (const auto& c : cases) EXPECT_EQ(BitEditorPlaces(c.width).step, c.step) << "width " << c.width;
}

// Narrow strips: every button keeps a usable width, the bit buttons end before the hex label
// and start at or after the left edge, and the right group stays inside the strip.
TEST(BitEditorPlaces, NarrowStripsKeepEveryButtonUsable) {
  for (int width = kBitEditorLeastWidth; width < kBitEditorFullWidth; ++width) {
    const BitEditorLayout p = BitEditorPlaces(width);
    EXPECT_GE(p.bit_width, 13) << "width " << width;
    EXPECT_GE(p.bit7_left, 0) << "width " << width;
    EXPECT_LE(p.bit7_left, 252) << "width " << width;
    EXPECT_LT(p.bit7_left + 7 * p.step + p.bit_width, p.hex_left) << "width " << width;
    EXPECT_EQ(p.write_left, width - 48) << "width " << width;
  }
}

TEST(BitEditorPlaces, BelowTheLeastWidthTheLayoutStays) {
  const BitEditorLayout least = BitEditorPlaces(kBitEditorLeastWidth);
  for (int width : {0, -5, 100, kBitEditorLeastWidth - 1}) {
    const BitEditorLayout p = BitEditorPlaces(width);
    EXPECT_EQ(p.bit7_left, least.bit7_left) << "width " << width;
    EXPECT_EQ(p.write_left, least.write_left) << "width " << width;
  }
}

}  // namespace
