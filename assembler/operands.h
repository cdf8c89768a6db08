#pragma once
// Operand readers shared by the encoders: numbers, engine variables, labels.

namespace corvac {

/// Reads a number token: hex (holds H), binary (holds B) or decimal; the token is
/// turned to upper case in place. Returns the value (negative when written so),
/// -1 after a format error with "wrong hex/bin/dec format" set, or 0xFFFF with
/// "too big number" set for a value above 0xFFFF. Never clears ErrorText.
int ParseNumber(char* token);

/// 0 to 3 for exactly "ra", "rb", "rc", "rd"; -1 for anything else or nullptr.
int ParseVariable(const char* token);

/// Looks `token` up in LabelTable: true with the label's pass-1 address; false
/// with "no label" set when token is nullptr, "label not found" when unknown.
bool LookupLabel(const char* token, int& address);

}  // namespace corvac
