#pragma once
// The 29 mnemonics of Corvel, each beside its encoder, in dispatch order.
#include "encoders.h"

namespace corvac {

struct Mnemonic {
  const char* text;
  Encoder encode;
};

constexpr int kMnemonicCount = 29;
extern const Mnemonic MnemonicTable[kMnemonicCount];

}  // namespace corvac
