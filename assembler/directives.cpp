// .segment, ds, dw and the simple instructions rst, int, end, set_pwm, trigger.
#include <cstring>

#include "assembler_state.h"
#include "encoders.h"
#include "operands.h"
#include "rtl/number_text.h"
#include "tokenizer.h"
#include "word_store.h"

namespace corvac {
namespace {

constexpr int kRstWord = 0x0000;
constexpr int kIntWord = 0xC400;
constexpr int kEndWord = 0xC000;
constexpr int kEndFlagI = 0x1000;
constexpr int kEndFlagR = 0x0800;
constexpr int kSetPwmNumber = 0x4000;
constexpr int kSetPwmVariable = 0x8460;
constexpr int kTriggerWord = 0xE000;

// One flag token of end: i sets bit 12, else r bit 11, else it is wrong.
int EndFlag(const char* token) {
  // Since i is tested first, a token holding both letters sets bit 12 alone; setting both flags
  // takes two tokens.
  if (std::strchr(token, 'i') != nullptr) return kEndFlagI;
  if (std::strchr(token, 'r') != nullptr) return kEndFlagR;
  SetError("wrong argument");
  return 0;
}

// The engine bits one trigger field token names: 1, 2, 3 and e.
int TriggerBits(const char* token) {
  // The whole token is searched, so order and repeats do not matter: w13e gives 1 + 4 + 32 = 0x25.
  int bits = 0;
  if (std::strchr(token, '1') != nullptr) bits |= 1 << 0;
  if (std::strchr(token, '2') != nullptr) bits |= 1 << 1;
  if (std::strchr(token, '3') != nullptr) bits |= 1 << 2;
  if (std::strchr(token, 'e') != nullptr) bits |= 1 << 5;
  return bits;
}

// Adds a trigger token's bits to the wait field (w...) or the send field (s...).
void AddTriggerField(const char* token, int& wait, int& send) {
  if (token[0] == 'w') wait |= TriggerBits(token);
  if (token[0] == 's') send |= TriggerBits(token);
}

}  // namespace

void EmitFixedWord(int code) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  WriteCodeField(code);
  StoreWord(code);
}

void EncodeRst(char*) {
  EmitFixedWord(kRstWord);
}

void EncodeInt(char*) {
  EmitFixedWord(kIntWord);
}

void EncodeSegment(char* token) {
  SegmentBase = AddressCounter;
  // The base moves in both passes, but the table is filled in the second alone, so each .segment
  // is recorded once.
  if (Pass == 0) return;
  SegmentTable->AddObject(token != nullptr ? token : "", AddressCounter);
  WriteAddressField();
}

void EncodeDs(char* token) {
  // -1 stands for no usable count and leaves the address where it is. Both passes must advance
  // alike, or labels would no longer match the addresses of the words.
  int n = -1;
  if (Pass == 0) {
    if (token != nullptr) n = ParseNumber(token);
  } else {
    ListingFile.Write(IntToHex(AddressCounter, 2));
    if (token != nullptr) {
      n = ParseNumber(token);
      // A count above 0xFFFF comes back as 0xFFFF with a message set, so n < 0 alone would miss
      // it; the address still moves by 65535, as in the first pass.
      if (n < 0 || ErrorText[0] != '\0') SetError("data format");
      ListingFile.Write("    ");
    } else {
      SetError("no data");
    }
    ListingFile.Write("     ");
  }
  if (n >= 0) AdvanceAddress(n);
}

void EncodeDw(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  ListingFile.Write(IntToHex(AddressCounter, 2));
  if (token == nullptr) {
    ListingFile.Write(" ????    ");
    SetError("no data");
    // A dw line in error still takes its one word, because the first pass counted it without
    // looking at the operand.
    AdvanceAddress(1);
    return;
  }
  const int n = ParseNumber(token);
  if (n >= 0) {
    ListingFile.Write(" ");
    ListingFile.Write(IntToHex(n, 4));
  } else {
    ListingFile.Write(" XXXX");
    SetError("data format");
  }
  ListingFile.Write("    ");
  if (n >= 0) {
    StoreWord(n);
  } else {
    AdvanceAddress(1);
  }
}

void EncodeEnd(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int code = kEndWord;
  // A token starting with a semicolon is a comment, so a bare end keeps 0xC000, while the tokens i
  // and r give 0xC000 | 0x1000 | 0x0800 = 0xD800.
  if (token != nullptr && token[0] != ';') {
    code |= EndFlag(token);
    const char* second = NextToken();
    if (second != nullptr && second[0] != ';') code |= EndFlag(second);
  }
  WriteCodeField(code);
  StoreWord(code);
}

void EncodeSetPwm(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int code = 0;
  // Variables are tried before numbers because ParseNumber turns the token to upper case in place,
  // after which rb would no longer match. With rb the word is 0x8460 + 1 = 0x8461, with 255 it is
  // 0x40FF.
  if (token == nullptr) {
    SetError("no argument");
  } else if (const int v = ParseVariable(token); v >= 0) {
    code = kSetPwmVariable + v;
  } else {
    const int n = ParseNumber(token);
    if (n < 0 || ErrorText[0] != '\0' || n > 255) {
      SetError("wrong argument");
      code = n;
    } else {
      code = kSetPwmNumber + n;
    }
  }
  WriteCodeField(code);
  StoreWord(code);
}

void EncodeTrigger(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int wait = 0;
  int send = 0;
  if (token == nullptr) {
    SetError("no argument");
  } else {
    AddTriggerField(token, wait, send);
    if (const char* second = NextToken()) AddTriggerField(second, wait, send);
  }
  // Wait bits land in bits 12-7 and send bits in 6-1: tokens w1 and s2 give 0xE000 + 0x80 + 0x04 =
  // 0xE084.
  const int code = kTriggerWord + ((wait & 0x3F) << 7) + ((send & 0x3F) << 1);
  WriteCodeField(code);
  StoreWord(code);
}

}  // namespace corvac
