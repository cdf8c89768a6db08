#include "float_text.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

namespace {

// The exact decimal digits of a finite |value|: digits with the decimal point after
// `point` of them (point may be 0 or negative for values below 1, or beyond the digits).
struct Decimal {
  std::string digits;  // no leading zeros; empty for zero
  int point = 0;
};

Decimal ExactDecimal(double magnitude) {
  // 1100 fractional digits hold every double exactly.
  static constexpr int kFraction = 1100;
  std::string buf(400 + kFraction, '\0');
  const auto r =
      std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, kFraction);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  const std::size_t dot = buf.find('.');
  std::string all = buf.substr(0, dot) + buf.substr(dot + 1);
  int point = static_cast<int>(dot);
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return {};
  all.erase(0, first);
  point -= static_cast<int>(first);
  const std::size_t last = all.find_last_not_of('0');
  all.erase(last + 1);
  return {all, point};
}

// Rounds to `keep` digits (half away from zero on the exact digits); keep may be 0 or less.
Decimal RoundDigits(Decimal d, int keep) {
  if (d.digits.empty() || keep >= static_cast<int>(d.digits.size())) return d;
  if (keep < 0) return {};
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0; --i) {
      char& c = d.digits[static_cast<std::size_t>(i)];
      if (c == '9') {
        c = '0';
      } else {
        ++c;
        break;
      }
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  const std::size_t last = d.digits.find_last_not_of('0');
  if (last == std::string::npos) return {};
  d.digits.erase(last + 1);
  return d;
}

AnsiString Exponent(const Decimal& d, bool negative) {
  AnsiString out = negative ? "-" : "";
  out += d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += DecimalSeparator() + d.digits.substr(1);
  out += "E" + std::to_string(d.point - 1);
  return out;
}

// Plain notation of the digits with exactly `decimals` decimals (or as many as needed when
// decimals < 0).
AnsiString Plain(const Decimal& d, bool negative, int decimals) {
  std::string integer;
  std::string fraction;
  const int n = static_cast<int>(d.digits.size());
  for (int i = 0; i < d.point; ++i) integer += i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
  if (integer.empty()) integer = "0";
  for (int i = std::max(d.point, 0); i < n; ++i) {
    // zeros between the point and the first digit of a value below 1
    if (fraction.empty() && d.point < 0) fraction.assign(static_cast<std::size_t>(-d.point), '0');
    fraction += d.digits[static_cast<std::size_t>(i)];
  }
  if (decimals >= 0) fraction.resize(static_cast<std::size_t>(decimals), '0');
  AnsiString out = negative && !d.digits.empty() ? "-" : "";
  out += integer;
  if (!fraction.empty()) out += DecimalSeparator() + fraction;
  return out;
}

AnsiString NotFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace

char DecimalSeparator() {
  const std::lconv* conv = std::localeconv();
  if (conv == nullptr || conv->decimal_point == nullptr || conv->decimal_point[0] == '\0') return '.';
  return conv->decimal_point[0];
}

AnsiString FloatToStr(double value) {
  if (!std::isfinite(value)) return NotFinite(value);
  const Decimal d = RoundDigits(ExactDecimal(std::fabs(value)), 15);
  if (d.digits.empty()) return "0";
  const int exponent = d.point - 1;
  if (exponent < -5 || exponent >= 15) return Exponent(d, value < 0);
  return Plain(d, value < 0, -1);
}

AnsiString FloatToStrFixed(double value, int precision, int decimals) {
  if (!std::isfinite(value)) return NotFinite(value);
  precision = std::clamp(precision, 1, 18);
  decimals = std::clamp(decimals, 0, 18);
  const Decimal exact = ExactDecimal(std::fabs(value));
  // Digits kept: those up to `decimals` after the point, at most `precision` of them.
  const int keep = std::min(exact.point + decimals, precision);
  const Decimal d = RoundDigits(exact, keep);
  if (d.point > precision) return Exponent(RoundDigits(exact, precision), value < 0);
  return Plain(d, value < 0, decimals);
}
