#pragma once

#include <string>

namespace korvani {

// The fixed-point text of x with exactly d decimals (0..15, more counts as 15), right-justified
// in a field of width w and never cut. Rounds half away from zero, with an allowance of one
// part in 2^52 of the fraction; works out at most 15 significant digits; values of 10^36 and
// above are written in exponent form. The decimal point is always ".".
std::string format_fixed(double x, int w, int d);

}  // namespace korvani
