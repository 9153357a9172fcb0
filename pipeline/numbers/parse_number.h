#pragma once

#include <cstdint>
#include <string_view>

namespace korvani {

enum class NumberParse { ok, invalid, overflow };

// Reads a whole token as a number: optional sign, digits with an optional "." and digits
// (at least one digit in all), optional exponent "E"/"e" with optional sign and digits.
// Nothing else is a number. The value is the nearest double; "-0" gives negative zero;
// a value beyond the double range is an overflow, one too small for it is zero.
NumberParse parse_number(std::string_view token, double& value);

// Whether the whole token reads as a number in range, for a word that is only looked at.
inline bool is_number_token(std::string_view token) {
  double value = 0;
  return parse_number(token, value) == NumberParse::ok;
}

// How a short decimal is written: whether it starts with a sign, the digits of its whole part
// and those after its point.
struct ShortDecimalParts {
  bool has_sign = false;
  std::uint8_t whole_digits = 0;  // at most 15, as for decimals
  std::uint8_t decimals = 0;
};

// The common number, read from p on as far as it goes: a sign, at most 15 digits and at most
// one point. True, with p just after it, when there is such a number; the caller decides
// whether what follows ends the token; parts, when given, tells how it was written. False (p as
// it was) for anything else.
bool scan_short_decimal(const char*& p, const char* end, double& value, ShortDecimalParts* parts = nullptr);

}  // namespace korvani
