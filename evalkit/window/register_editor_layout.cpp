/*
 * Turns a strip width into positions by arithmetic alone; hex_left is set first because the narrow
 * branch packs the bit buttons against it.
 */
#include "window/register_editor_layout.h"

#include <algorithm>

namespace {
constexpr int kNarrowStep = 16;
}

BitEditorLayout BitEditorPlaces(int width) {
  BitEditorLayout places;
  const int w = std::max(width, kBitEditorLeastWidth);
  places.write_left = w - 48;
  places.read_left = w - 94;
  places.hex_left = w - 130;
  places.hex_divider = w - 96;
  if (width >= kBitEditorFullWidth) {
    places.step = (w - 385) / 8;
    places.bit7_left = 252;
  } else {
    places.step = kNarrowStep;
    // At w = 258, hex_left is 128 and bit 7 starts at 0; a smaller w would make it negative.
    places.bit7_left = std::min(252, places.hex_left - 8 * kNarrowStep);
  }
  places.bit_width = places.step - 3;
  places.divider_left = places.bit7_left - 2;
  return places;
}
