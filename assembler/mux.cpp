// The LED mux instructions: every word is 100111, a selector in bits 9-7 and a
// 7-bit field in bits 6-0 (a label's address, an LED number or a fixed value).
#include "assembler_state.h"
#include "encoders.h"
#include "operands.h"
#include "word_store.h"

namespace corvac {
namespace {

constexpr int kMuxWord = 0x9C00;

enum Selector {
  kMapStart = 0,  // 000
  kLdEnd = 1,     // 001
  kSelect = 2,    // 010
  kStep = 3,      // 011: next and previous, map and load
  kLdStart = 4,   // 100
  kLdAddr = 6,    // 110
  kMapAddr = 7,   // 111
};

constexpr int kNext = 0x00;
constexpr int kPrev = 0x40;
constexpr int kMap = 0x00;
constexpr int kLoad = 0x01;

constexpr int kMaxLedField = 127;

int MuxWord(Selector selector, int field) {
  return kMuxWord | (selector << 7) | (field & 0x7F);
}

// The five label instructions: the label's absolute address in bits 6-0.
void EncodeMuxLabel(Selector selector, char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int address = 0;
  const int code = LookupLabel(token, address) ? MuxWord(selector, address) : MuxWord(selector, 0);
  WriteCodeField(code);
  StoreWord(code);
}

bool IsLedNumber(int n) {
  return (n >= 0 && n <= 9) || n == 16;
}

}  // namespace

void EncodeMuxMapStart(char* token) {
  EncodeMuxLabel(kMapStart, token);
}

void EncodeMuxLdEnd(char* token) {
  EncodeMuxLabel(kLdEnd, token);
}

void EncodeMuxLdStart(char* token) {
  EncodeMuxLabel(kLdStart, token);
}

void EncodeMuxLdAddr(char* token) {
  EncodeMuxLabel(kLdAddr, token);
}

void EncodeMuxMapAddr(char* token) {
  EncodeMuxLabel(kMapAddr, token);
}

void EncodeMuxClr(char*) {
  EmitFixedWord(MuxWord(kSelect, 0));
}

void EncodeMuxMapNext(char*) {
  EmitFixedWord(MuxWord(kStep, kNext | kMap));
}

void EncodeMuxLdNext(char*) {
  EmitFixedWord(MuxWord(kStep, kNext | kLoad));
}

void EncodeMuxMapPrev(char*) {
  EmitFixedWord(MuxWord(kStep, kPrev | kMap));
}

void EncodeMuxLdPrev(char*) {
  EmitFixedWord(MuxWord(kStep, kPrev | kLoad));
}

void EncodeMuxSel(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int code = MuxWord(kSelect, 0);
  if (token == nullptr) {
    SetError("no data");
  } else if (const int n = ParseNumber(token); n < 0 || ErrorText[0] != '\0' || n > kMaxLedField) {
    SetError("data format");
  } else if (!IsLedNumber(n)) {
    SetError("LED number outside range");
  } else {
    code = MuxWord(kSelect, n);
  }
  WriteCodeField(code);
  StoreWord(code);
}

}  // namespace corvac
