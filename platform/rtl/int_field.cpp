/*
 * Formats an integer through snprintf into a local buffer.
 */
#include "int_field.h"

#include <cstdio>

AnsiString IntField3(int value) {
  char buffer[16];
  const int n = std::snprintf(buffer, sizeof buffer, "%3.d ", value);
  return AnsiString(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
}
