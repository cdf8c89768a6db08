#pragma once
// The "%d" prefix scan of formatted input: optional white space, optional sign,
// then decimal digits up to the first other character. The rest is ignored.
#include <string_view>

/// True when the text begins (after white space and sign) with a decimal digit;
/// `value` then holds the number, held at INT_MAX / INT_MIN when it does not fit.
/// False (and `value` untouched) when no digit stands where the scan starts.
bool ScanDec(std::string_view text, int& value);
