#include "operands.h"

#include <cctype>
#include <cstring>

#include "assembler_state.h"
#include "rtl/dec_scan.h"
#include "rtl/hex_scan.h"

namespace corvac {

int ParseNumber(char* token) {
  for (char* p = token; *p != '\0'; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  int value = 0;
  if (std::strchr(token, 'H') != nullptr) {
    if (!ScanHexHeld(token, value)) {
      SetError("wrong hex format");
      value = -1;
    }
  } else if (std::strchr(token, 'B') != nullptr) {
    // Digits before the first B; the value is held just above 0xFFFF once it
    // passes it, so a long run of digits reads as too big, never wraps.
    for (const char* p = token; *p != 'B'; ++p) {
      if (*p != '0' && *p != '1') {
        SetError("wrong bin format");
        value = -1;
        break;
      }
      value = value * 2 + (*p - '0');
      if (value > 0xFFFF) value = 0x10000;
    }
  } else if (!ScanDec(token, value)) {
    SetError("wrong dec format");
    value = -1;
  }
  if (value > 0xFFFF) {
    value = 0xFFFF;
    SetError("too big number");
  }
  return value;
}

int ParseVariable(const char* token) {
  if (token == nullptr) return -1;
  static const char* const kNames[] = {"ra", "rb", "rc", "rd"};
  for (int i = 0; i < 4; ++i) {
    if (std::strcmp(token, kNames[i]) == 0) return i;
  }
  return -1;
}

bool LookupLabel(const char* token, int& address) {
  if (token == nullptr) {
    SetError("no label");
    return false;
  }
  int index = 0;
  if (!LabelTable->Find(token, index)) {
    SetError("label not found");
    return false;
  }
  address = LabelTable->Objects(index);
  return true;
}

}  // namespace corvac
