#pragma once

#include <string_view>

namespace korvani {

enum class NumberParse { ok, invalid, overflow };

// Reads a whole token as a number: optional sign, digits with an optional "." and digits
// (at least one digit in all), optional exponent "E"/"e" with optional sign and digits.
// Nothing else is a number. The value is the nearest double; "-0" gives negative zero;
// a value beyond the double range is an overflow, one too small for it is zero.
NumberParse parse_number(std::string_view token, double& value);

// The common number, read from p on as far as it goes: a sign, at most 15 digits and at most
// one point. True, with p just after it, when there is such a number; the caller decides
// whether what follows ends the token. False (p as it was) for anything else.
bool scan_short_decimal(const char*& p, const char* end, double& value);

}  // namespace korvani
