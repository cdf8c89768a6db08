#include "round_to.h"

#include <cfenv>
#include <cmath>

double RoundTo(double value, int digits) {
  // nearbyint rounds in the current mode, which is to nearest, ties to even,
  // unless the program changed it; make sure of it for the one call.
  const int mode = std::fegetround();
  if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  double result;
  if (digits == 0) {
    result = std::nearbyint(value);
  } else {
    const double factor = std::pow(10.0, digits);
    result = std::nearbyint(value / factor) * factor;
  }
  if (mode != FE_TONEAREST) std::fesetround(mode);
  return result;
}
