#pragma once
// Horizontal places of the bit editor strip for a given strip width. No Qt here.

/// Lefts and widths of the bit editor's controls and its divider lines.
struct BitEditorLayout {
  int step = 0;          // distance between the lefts of two neighbouring bit buttons
  int bit7_left = 0;     // Bit7Btn; bit b's button stands at bit7_left + (7 - b) * step
  int bit_width = 0;     // width of every bit button
  int divider_left = 0;  // first of the nine dividers around the bit buttons, one step apart
  int hex_left = 0;      // HexValLbl
  int read_left = 0;     // ReadBtn
  int write_left = 0;    // WriteBtn
  int hex_divider = 0;   // the divider between HexValLbl and ReadBtn
};

/// The strip's narrowest width at which the bit buttons get their usual, positive width.
inline constexpr int kBitEditorFullWidth = 417;
/// Below this width nothing fits any more: the layout stays that of this width (clipped).
inline constexpr int kBitEditorLeastWidth = 258;

/// The places for a strip `width` pixels wide. From kBitEditorFullWidth on: the buttons at
/// 252 + k*a, a = (width - 385) / 8, each a - 3 wide, and the right group at width - 130, -94,
/// -48. Narrower: the right group stays at the right edge and the buttons keep a usable step of
/// 16 (13 wide), moving left from 252 over the default label as far as needed. Never fails.
BitEditorLayout BitEditorPlaces(int width);
