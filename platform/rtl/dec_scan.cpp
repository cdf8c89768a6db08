/*
 * Skips space and sign, insists on a digit before touching value, then has ScanHeldDigits read on
 * in base 10.
 */
#include "dec_scan.h"

#include "scan_start.h"

bool ScanDec(std::string_view text, int& value) {
  std::size_t i = SkipSpace(text);
  const bool negative = SkipSign(text, i);
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  value = ScanHeldDigits(text, i, 10, negative, [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1; });
  return true;
}
