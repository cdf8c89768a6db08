// ld, add and sub: instructions that write an engine variable.
#include "assembler_state.h"
#include "encoders.h"
#include "operands.h"
#include "tokenizer.h"
#include "word_store.h"

namespace corvac {
namespace {

// The words of one instruction: target v in bits 11-10, then either a number in
// bits 7-0 or (add and sub) two source variables in bits 3-2 and 1-0.
struct VariableForm {
  int number_base;
  int variables_base;  // 0: the instruction has no three-variable form
};

constexpr VariableForm kLd{0x9000, 0};
constexpr VariableForm kAdd{0x9100, 0x9300};
constexpr VariableForm kSub{0x9200, 0x9310};

int PackNumber(const VariableForm& form, int v, int n) {
  return form.number_base + (v << 10) + n;
}

int PackVariables(const VariableForm& form, int v, int x, int y) {
  return form.variables_base + (v << 10) + (x << 2) + y;
}

void EncodeVariableInstruction(const VariableForm& form, char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int code = 0;
  bool number_negative = false;
  const int v = ParseVariable(token);
  if (token == nullptr) {
    SetError("no variable");
  } else if (v < 0) {
    SetError("wrong variable");
  } else if (char* second = NextToken(); second == nullptr) {
    SetError("no data");
  } else if (const int x = form.variables_base != 0 ? ParseVariable(second) : -1; x >= 0) {
    const int y = ParseVariable(NextToken());
    if (y < 0) {
      SetError("argument missing");
    } else {
      code = PackVariables(form, v, x, y);
    }
  } else {
    const int n = ParseNumber(second);
    number_negative = n < 0;
    if (n < 0 || ErrorText[0] != '\0' || n > 255) {
      SetError("data format");
    } else {
      code = PackNumber(form, v, n);
    }
  }
  WriteCodeField(code);
  // A number that came back negative stores nothing; the word still takes its place.
  if (number_negative) {
    AdvanceAddress(1);
  } else {
    StoreWord(code);
  }
}

}  // namespace

void EncodeLd(char* token) {
  EncodeVariableInstruction(kLd, token);
}

void EncodeAdd(char* token) {
  EncodeVariableInstruction(kAdd, token);
}

void EncodeSub(char* token) {
  EncodeVariableInstruction(kSub, token);
}

}  // namespace corvac
