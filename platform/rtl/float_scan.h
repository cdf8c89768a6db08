#pragma once
// The "%f" prefix scan of formatted input into a single-precision number:
// optional white space, optional sign, digits with an optional decimal point
// (at least one digit), an optional exponent (e or E, optional sign, digits).
// Reading stops at the first other character; the rest is ignored.
#include <string_view>

/// True when the text begins with such a number; `value` then holds it rounded
/// to single precision (infinity when too large). False, `value` untouched, when
/// no number stands where the scan starts.
bool ScanFloat(std::string_view text, float& value);
