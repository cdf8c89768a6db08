#include "float_scan.h"

#include <locale.h>
#include <stdlib.h>

#include <string>

#include "scan_start.h"

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

bool ScanFloat(std::string_view text, float& value) {
  std::size_t i = SkipSpace(text);
  const std::size_t start = i;
  SkipSign(text, i);
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  // The exponent belongs to the number only when at least one digit follows it.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  // strtof rounds the decimal text once, straight to single precision; the text
  // handed to it is exactly the scanned number, so it reads all of it. It reads it in
  // the "C" locale: the point is the decimal point whatever LC_NUMERIC the program runs
  // with (a user's "," locale would end the number at the point).
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  const std::string number(text.substr(start, i - start));
  value = strtof_l(number.c_str(), nullptr, c_locale);
  return true;
}
