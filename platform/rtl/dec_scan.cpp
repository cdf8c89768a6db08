#include "dec_scan.h"

#include <climits>

#include "scan_start.h"

bool ScanDec(std::string_view text, int& value) {
  std::size_t i = SkipSpace(text);
  const bool negative = SkipSign(text, i);
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  // Accumulate the magnitude, stopping the growth once it passes every int.
  const long long limit = static_cast<long long>(INT_MAX) + 1;
  long long magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (magnitude <= limit) magnitude = magnitude * 10 + (text[i] - '0');
  }
  if (negative) {
    value = magnitude >= limit ? INT_MIN : static_cast<int>(-magnitude);
  } else {
    value = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
  }
  return true;
}
