#pragma once

#include <string>
#include <string_view>

#include "pipeline/numbers/parse_number.h"

namespace korvani {

// The fixed-point text of x with exactly d decimals (0..15, more counts as 15), right-justified
// in a field of width w and never cut. Rounds half away from zero, with an allowance of one
// part in 2^52 of the fraction; works out at most 15 significant digits; values of 10^36 and
// above are written in exponent form. The decimal point is always ".".
std::string format_fixed(double x, int w, int d);

// Room for the text of an everyday value, width included.
constexpr int everyday_fixed_room = 24;

// The same text written at out, for an everyday value: a whole part of at most 12 digits, at
// most 3 decimals, a width of at most everyday_fixed_room. Returns the end of the text, or
// nullptr (nothing written) for any other value: then format_fixed is the way. All of the
// everyday_fixed_room bytes at out may be written, past the text's end too.
char* format_everyday_fixed(char* out, double x, int w, int d);

// The same text made from the short decimal a value was read (see scan_short_decimal), without
// working the value out, when the decimal has the fixed form's own shape: no "+", a whole part
// of 1 to 12 digits that starts with 0 only when it is "0", at most d decimals (d at most 3, w at
// most everyday_fixed_room). Such a decimal reads as a double that rounds back to it, so its
// digits padded with zeros are what format_fixed gives. Returns the end of the text, or nullptr
// (nothing written) for any other decimal. All of the everyday_fixed_room bytes at out may be
// written, past the text's end too.
char* format_fixed_from_decimal(char* out, std::string_view decimal, const ShortDecimalParts& parts, int w, int d);

// format_fixed without the shortcut for everyday values, to check the shortcut against.
std::string format_fixed_worked_out(double x, int w, int d);

}  // namespace korvani
