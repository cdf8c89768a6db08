/*
 * Hands out pointers into the caller's buffer from one shared scan position, so only one line can
 * be split at a time.
 */
#include "tokenizer.h"

namespace corvac {
namespace {
char* next_char = nullptr;

bool IsDelimiter(char c) {
  return c == ',' || c == ' ' || c == '\t';
}
}  // namespace

void StartTokens(char* line) {
  next_char = line;
}

char* NextToken() {
  if (next_char == nullptr) return nullptr;
  char* p = next_char;
  while (*p != '\0' && IsDelimiter(*p)) ++p;
  if (*p == '\0') {
    next_char = p;
    return nullptr;
  }
  char* start = p;
  while (*p != '\0' && !IsDelimiter(*p)) ++p;
  if (*p != '\0') {
    *p = '\0';
    // Past the new zero, which the next call would take for the line's end.
    next_char = p + 1;
  } else {
    next_char = p;
  }
  return start;
}

}  // namespace corvac
