#pragma once
// The "%x" prefix scan of formatted input: optional white space, optional sign,
// optional 0x/0X, then hexadecimal digits of either case up to the first other
// character. The rest of the text is ignored.
#include <cstddef>
#include <string_view>

/// True when the text begins (after white space, sign and 0x) with a hex digit;
/// `value` then holds the digits' value, negated for '-', wrapped to 32 bits.
/// False (and `value` untouched) when no digit stands where the scan starts.
bool ScanHex(std::string_view text, int& value);

/// As ScanHex, but a number that does not fit is held at INT_MAX / INT_MIN, as
/// ScanDec holds a decimal one.
bool ScanHexHeld(std::string_view text, int& value);
