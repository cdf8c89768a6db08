#pragma once
// The statement encoders. Each takes the token after the mnemonic (or nullptr)
// and reads further operands with NextToken. Pass 1 moves AddressCounter by the
// words the statement takes; pass 2 reads the operands, writes the code field
// to the listing and stores the word, setting ErrorText on an error.

namespace corvac {

using Encoder = void (*)(char* token);

// Directives and simple instructions.
void EncodeSegment(char* token);
void EncodeDs(char* token);
void EncodeDw(char* token);
void EncodeRst(char* token);
void EncodeEnd(char* token);
void EncodeSetPwm(char* token);
void EncodeTrigger(char* token);
void EncodeInt(char* token);

/// A statement without operands: pass 1 takes one word; pass 2 writes the code
/// field of `code` and stores it. Never sets a message.
void EmitFixedWord(int code);

// Timing instructions.
void EncodeWait(char* token);
void EncodeRamp(char* token);

/// Step count and prescale bit (bits 14-9) for a time of `seconds`; 0 with
/// "too long time" set when the time is negative or 0.5 s or more.
int TimeToBits(float seconds);

/// Reads ramp's increment from the next token: the code 0 to 0x1FF (0x100 for a
/// negative increment, plus its size); 0 with "no increment", "wrong increment
/// format" or "increment out of range" set on an error.
int ParseIncrement();

// Variable instructions.
void EncodeLd(char* token);
void EncodeAdd(char* token);
void EncodeSub(char* token);

// Jumps and branch.
void EncodeBranch(char* token);
void EncodeJne(char* token);
void EncodeJe(char* token);
void EncodeJl(char* token);
void EncodeJge(char* token);

/// Reads a jump's variable, variable and label; returns the skip, x and y bits
/// built before the first failure, whose message it sets.
int EncodeConditionalJump(char* token);

// LED mux instructions.
void EncodeMuxLdStart(char* token);
void EncodeMuxLdEnd(char* token);
void EncodeMuxSel(char* token);
void EncodeMuxClr(char* token);
void EncodeMuxLdNext(char* token);
void EncodeMuxLdPrev(char* token);
void EncodeMuxLdAddr(char* token);
void EncodeMuxMapStart(char* token);
void EncodeMuxMapNext(char* token);
void EncodeMuxMapPrev(char* token);
void EncodeMuxMapAddr(char* token);

}  // namespace corvac
