#pragma once

#include <string_view>

namespace korvani {

enum class NumberParse { ok, invalid, overflow };

// Reads a whole token as a number: optional sign, digits with an optional "." and digits
// (at least one digit in all), optional exponent "E"/"e" with optional sign and digits.
// Nothing else is a number. The value is the nearest double; "-0" gives negative zero;
// a value beyond the double range is an overflow, one too small for it is zero.
NumberParse parse_number(std::string_view token, double& value);

}  // namespace korvani
