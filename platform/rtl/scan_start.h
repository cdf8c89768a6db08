#pragma once
// The common start of the formatted-input scans: white space, then an optional sign.
#include <cctype>
#include <cstddef>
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
