#pragma once
// Rounding to a power of ten, an exact half going to the even neighbour.

/// `value` rounded to a multiple of 10^digits (0 digits: the nearest integer),
/// an exact half to the even multiple. Infinity and NaN come back unchanged.
double RoundTo(double value, int digits);
