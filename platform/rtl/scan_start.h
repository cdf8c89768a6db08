#pragma once
// The common parts of the formatted-input scans: white space, then an optional sign, then
// digits whose value is held within int.
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// Index of the first character of `text` after the white space that begins it.
inline std::size_t SkipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

/// Steps `i` over a '+' or '-' at that place; true when it was a '-'.
inline bool SkipSign(std::string_view text, std::size_t& i) {
  if (i >= text.size() || (text[i] != '+' && text[i] != '-')) return false;
  return text[i++] == '-';
}

/// Reads the run of digits from `i` in `base` (`digit` gives a character's value, -1 for none)
/// and returns it negated for `negative`, held at INT_MAX / INT_MIN when it does not fit.
template <class Digit>
int ScanHeldDigits(std::string_view text, std::size_t i, int base, bool negative, Digit digit) {
  // Accumulate the magnitude, stopping the growth once it passes every int.
  const std::int64_t limit = std::int64_t{INT_MAX} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && digit(text[i]) >= 0; ++i) {
    if (magnitude <= limit) magnitude = magnitude * base + digit(text[i]);
  }
  if (negative) return magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}
