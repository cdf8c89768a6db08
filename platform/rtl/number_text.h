#pragma once
// Integers as text, the way the rest of the program shows them.
#include "ansi_string.h"

/// Upper-case hexadecimal of value with at least `digits` digits (zero padded);
/// a negative value shows its 32-bit two's complement form, eight digits.
AnsiString IntToHex(int value, int digits);

/// Decimal text of value, with a leading '-' when negative.
AnsiString IntToStr(int value);
