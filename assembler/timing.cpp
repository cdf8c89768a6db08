// wait and ramp: times in seconds turned into step counts and a prescale bit.
#include "assembler_state.h"
#include "encoders.h"
#include "operands.h"
#include "rtl/dec_scan.h"
#include "rtl/float_scan.h"
#include "rtl/round_to.h"
#include "tokenizer.h"
#include "word_store.h"

namespace corvac {
namespace {

constexpr float kFastRangeEnd = 0.015625f;  // 1/64 s: from here on steps are 1/64 s
constexpr float kSlowRangeEnd = 0.5f;       // 0.5 s and above is too long
constexpr int kMaxSteps = 31;
constexpr int kPrescaleBit = 0x4000;
constexpr int kRampVariableWord = 0x8400;
constexpr int kRampPrescaleFlag = 0x20;
constexpr int kRampNegativeFlag = 0x10;

// Steps of the given length in `seconds`, rounded half to even, at most 31.
int StepCount(float seconds, double steps_per_second) {
  const int n = static_cast<int>(RoundTo(static_cast<double>(seconds) * steps_per_second, 0));
  return n >= kMaxSteps + 1 ? kMaxSteps : n;
}

// ramp v, prescale, +/-v: the word from engine variables.
int RampFromVariables(char* token) {
  const int p = ParseVariable(token);
  if (p < 0) {
    SetError("wrong variable");
    return 0;
  }
  int code = kRampVariableWord + p * 4;
  const char* prescale = NextToken();
  if (prescale == nullptr) {
    SetError("no prescale");
    return code;
  }
  for (const char* c = prescale; *c != '\0'; ++c) {
    if (*c == '1') code |= kRampPrescaleFlag;
  }
  const char* second = NextToken();
  if (second == nullptr) {
    SetError("no 2nd argument");
    return code;
  }
  if (second[0] == '-') code |= kRampNegativeFlag;
  const int q = ParseVariable(second + 1);  // the first character is the sign, whatever it is
  if (q < 0) {
    SetError("wrong 2nd variable");
  } else {
    code |= q;
  }
  return code;
}

}  // namespace

int TimeToBits(float seconds) {
  if (seconds >= 0 && seconds < kFastRangeEnd) return StepCount(seconds, 2048.0) << 9;
  if (seconds >= 0 && seconds < kSlowRangeEnd) return (StepCount(seconds, 64.0) << 9) + kPrescaleBit;
  SetError("too long time");
  return 0;
}

int ParseIncrement() {
  const char* token = NextToken();
  if (token == nullptr) {
    SetError("no increment");
    return 0;
  }
  int n = 0;
  if (!ScanDec(token, n)) {
    SetError("wrong increment format");
    return 0;
  }
  if (n < -255 || n > 255) {
    SetError("increment out of range");
    return 0;
  }
  return n < 0 ? 0x100 + -n : n;
}

void EncodeWait(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int code = 0;
  float seconds = 0;
  if (token == nullptr) {
    SetError("no argument");
  } else if (ScanFloat(token, seconds)) {
    code = TimeToBits(seconds);
  } else {
    SetError("wrong time format");
  }
  WriteCodeField(code);
  StoreWord(code);
}

void EncodeRamp(char* token) {
  if (Pass == 0) {
    AdvanceAddress(1);
    return;
  }
  int code = 0;
  float seconds = 0;
  if (token == nullptr) {
    SetError("no argument");
  } else if (ScanFloat(token, seconds)) {
    const int increment = ParseIncrement();
    // The operand is the time of the whole ramp; each step lasts a share of it.
    if (increment != 0) seconds = seconds / static_cast<float>(increment & 0xFF);
    code = TimeToBits(seconds) | (increment & 0x1FF);
  } else {
    code = RampFromVariables(token);
  }
  WriteCodeField(code);
  StoreWord(code);
}

}  // namespace corvac
