// The conditional jumps jne, jl, jge, je and branch.
#include "assembler_state.h"
#include "encoders.h"
#include "operands.h"
#include "tokenizer.h"
#include "word_store.h"

namespace corvac {
namespace {

// Jump word: 10001, condition (bits 10-9), skip (8-4), x (3-2), y (1-0).
constexpr int kJumpWord = 0x8800;
// The value goes into bits 10-9 as it stands, so je starts from 0x8800 | 3 << 9 = 0x8E00.
enum Condition { kNotEqual = 0, kLess = 1, kGreaterOrEqual = 2, kEqual = 3 };

constexpr int kBranchCountWord = 0xA000;     // 101, count (12-7), offset (6-0)
constexpr int kBranchVariableWord = 0x8600;  // 1000011, offset (8-2), variable (1-0)
constexpr int kMaxSkip = 31;
constexpr int kMaxLoops = 63;

void EncodeJump(Condition condition, char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  // A failed operand still yields a word, and storing it keeps later addresses in step with the
  // first pass.
  const int code = (kJumpWord | (condition << 9)) | EncodeConditionalJump(token);
  WriteCodeField(code);
  StoreWord(code);
}

// A branch target's distance from the latest .segment, in its low 7 bits.
int BranchOffset(int label_address) {
  return (label_address - SegmentBase) & 0x7F;
}

}  // namespace

int EncodeConditionalJump(char* token) {
  // Example: jne at address 4 with ra, rb and a label at 10 skips 10 - 4 - 1 = 5 words, so the
  // bits are 0x50 | 0 | 1 = 0x51 and the word is 0x8851.
  int bits = 0;
  if (token == nullptr) {
    SetError("no variables");
    return bits;
  }
  const int x = ParseVariable(token);
  if (x < 0) {
    SetError("wrong variable");
    return bits;
  }
  bits |= x << 2;
  const char* second = NextToken();
  if (second == nullptr) {
    SetError("no data");
    return bits;
  }
  const int y = ParseVariable(second);
  if (y < 0) {
    SetError("wrong variable");
    return bits;
  }
  bits |= y;
  int address = 0;
  if (!LookupLabel(NextToken(), address)) return bits;
  // AddressCounter still holds the jump's own address here. The skip counts the words in between,
  // so a label on the next word gives 0 and one on the jump itself gives -1, which is refused.
  const int skip = (address & 0x7F) - AddressCounter - 1;
  if (skip < 0) {
    SetError("only forward jump allowed");
  } else if (skip > kMaxSkip) {
    SetError("too long jump");
  } else {
    bits |= skip << 4;
  }
  return bits;
}

void EncodeJne(char* token) {
  EncodeJump(kNotEqual, token);
}

void EncodeJl(char* token) {
  EncodeJump(kLess, token);
}

void EncodeJge(char* token) {
  EncodeJump(kGreaterOrEqual, token);
}

void EncodeJe(char* token) {
  EncodeJump(kEqual, token);
}

void EncodeBranch(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int code = kBranchCountWord;
  int address = 0;
  if (token == nullptr) {
    SetError("no argument");
  } else if (const int v = ParseVariable(token); v >= 0) {
    code = kBranchVariableWord + v;
    // The offset sits above the two variable bits here but starts at bit 0 in the counted form:
    // for offset 5, rb gives 0x8601 | 0x14 = 0x8615 and a count of 3 gives 0xA000 | 0x180 | 5 =
    // 0xA185.
    if (LookupLabel(NextToken(), address)) code |= BranchOffset(address) << 2;
  } else if (const int n = ParseNumber(token); n < 0 || n > kMaxLoops) {
    SetError("wrong loops number");
  } else {
    code |= n << 7;
    if (LookupLabel(NextToken(), address)) code |= BranchOffset(address);
  }
  WriteCodeField(code);
  StoreWord(code);
}

}  // namespace corvac
