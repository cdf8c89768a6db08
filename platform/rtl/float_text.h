#pragma once
// Floating-point numbers as text, the way measured values are shown.
#include "ansi_string.h"

/// The decimal separator of the user's regional settings (LC_NUMERIC); '.' when it has none.
char DecimalSeparator();

/// General format: at most 15 significant digits, no trailing zeros; exponent notation
/// ("1.5E20", "1E-7") when the decimal exponent is below -5 or 15 and above. The locale's
/// decimal separator. Infinity and NaN give "INF", "-INF" and "NAN".
AnsiString FloatToStr(double value);

/// Fixed format: the value rounded once (a 5 in the first dropped digit rounding away from
/// zero) to `decimals` decimals or to `precision` significant digits, whichever keeps fewer,
/// and written with exactly `decimals` decimals and the locale's separator. When the rounded
/// value has more integer digits than `precision`, the general exponent notation of the
/// value rounded to `precision` significant digits instead. Precision is held in 1..18,
/// decimals in 0..18.
AnsiString FloatToStrFixed(double value, int precision, int decimals);
