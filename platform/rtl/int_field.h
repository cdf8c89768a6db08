#pragma once
// Fixed-width integer fields of formatted printing.
#include "ansi_string.h"

/// The text printf's "%3.d " gives for `value`: the number right-aligned in three
/// columns (wider when it needs more), then one space; 0 prints no digit at all.
AnsiString IntField3(int value);
