// format_fixed of arbitrary doubles, widths and decimals: the text is the number right-justified
// in the width and never cut, with exactly the decimals asked for (at most 15), no more than 15
// significant digits, and it reads back with the number reader to within half a unit of its last
// worked-out digit (plus the rounding allowance of one part in 2^52 of the fraction). The shortcut
// for everyday values must write what working the value out in full writes.
//
// Input, 12 bytes (missing ones count as 0): a byte whose lowest bit chooses how the value is
// made, from its 64 bits as they come (1) or as a decimal mantissa times a power of ten (0), which
// lands on half-way cases; 8 bytes of bits or mantissa, little-endian; a byte each for the power
// of ten (-30 to 30), the width (-4 to 60) and the decimals (-3 to 20).

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "pipeline/numbers/format_fixed.h"
#include "pipeline/numbers/parse_number.h"

namespace {

using korvani::fuzz::require;

constexpr int max_significant = 15;

struct Case {
  double x;
  int w;
  int d;
};

Case case_from(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[12] = {};
  std::copy_n(data, std::min(size, sizeof bytes), bytes);
  std::uint64_t bits = 0;
  for (int i = 8; i >= 1; --i) bits = bits << 8 | bytes[i];
  double x = std::bit_cast<double>(bits);
  if ((bytes[0] & 1) == 0) {
    const std::string text =
        std::to_string(static_cast<std::int64_t>(bits)) + "e" + std::to_string(bytes[9] % 61 - 30);
    x = std::strtod(text.c_str(), nullptr);
  }
  return {x, bytes[10] % 65 - 4, bytes[11] % 24 - 3};
}

bool all_digits(std::string_view s, char only = 0) {
  for (const char c : s) {
    if (c < '0' || c > '9' || (only != 0 && c != only)) return false;
  }
  return true;
}

std::string right_justified(std::string_view text, int w) {
  const std::size_t width = w > 0 ? static_cast<std::size_t>(w) : 0;
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// Checks the exponent form " d.ddddddddddddddE+ppp" (or "-" first), for 10^36 and above.
// Returns the unit of its last digit.
long double check_exponent_form(std::string_view text, bool negative) {
  require(text.size() == 22, "the exponent form has 22 bytes");
  require(text[0] == (negative ? '-' : ' '), "the exponent form starts with its sign or a space");
  require(all_digits(text.substr(1, 1)) && text[1] != '0', "one digit, not zero, before the point");
  require(text[2] == '.' && all_digits(text.substr(3, 14)), "fourteen digits after the point");
  require(text.substr(17, 2) == "E+" && all_digits(text.substr(19)), "E+ and a power of three digits");
  const int power = std::atoi(std::string(text.substr(19)).c_str());
  require(power >= 36 && power <= 308, "the exponent form is for 10^36 and above");
  return std::pow(10.0L, power - (max_significant - 1));
}

// Checks "-"?, the whole part, and "." with the decimals; returns the unit of the last digit
// that is worked out (the 15-digit limit writes the digits after it as zeros).
long double check_fixed_form(std::string_view text, bool negative, int decimals) {
  if (negative) {
    require(!text.empty() && text[0] == '-', "a negative value, negative zero included, starts with -");
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  require(!whole.empty() && all_digits(whole), "the whole part is digits");
  require(whole.size() == 1 || whole[0] != '0', "no leading zeros");
  require((point == std::string_view::npos) == (decimals == 0), "a point exactly when decimals are asked for");
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  require(fraction.size() == static_cast<std::size_t>(decimals) && all_digits(fraction),
          "exactly the decimals asked for, at most 15");
  const int k = whole == "0" ? 0 : static_cast<int>(whole.size());
  require(k < 37, "a whole part of 37 digits or more is written in the exponent form");
  if (k > max_significant) {
    require(all_digits(whole.substr(max_significant), '0') && all_digits(fraction, '0'),
            "digits after the 15th significant one are zeros");
    return std::pow(10.0L, k - max_significant);
  }
  const int worked = k + decimals > max_significant ? max_significant - k : decimals;
  require(all_digits(fraction.substr(static_cast<std::size_t>(worked)), '0'),
          "decimals after the 15th significant digit are zeros");
  return std::pow(10.0L, -worked);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [x, w, d] = case_from(data, size);
  const std::string text = korvani::format_fixed(x, w, d);
  require(text == korvani::format_fixed_worked_out(x, w, d),
          "the shortcut for everyday values writes what working out in full writes");
  const bool negative = std::signbit(x);

  // A value no number reads as: the word, right-justified.
  if (std::isnan(x)) {
    require(text == right_justified("Nan", w), "NaN is written Nan");
    return 0;
  }
  if (std::isinf(x)) {
    require(text == right_justified(negative ? "-Inf" : "+Inf", w), "infinity is written with its sign");
    return 0;
  }

  const int decimals = d < 0 ? 0 : (d > max_significant ? max_significant : d);
  const bool exponent_form = text.find('E') != std::string::npos;
  // The width rule: spaces in front up to w, never a cut.
  const std::size_t spaces = text.find_first_not_of(' ');
  require(spaces != std::string::npos, "the text holds the number");
  const std::size_t own = text.size() - spaces + (exponent_form && !negative ? 1 : 0);
  require(text.size() == std::max<std::size_t>(own, w > 0 ? static_cast<std::size_t>(w) : 0),
          "the length is the width, or the number's own length when that is more");
  const std::string_view number = std::string_view(text).substr(text.size() - own);
  const long double unit = exponent_form ? check_exponent_form(number, negative)
                                         : check_fixed_form(number, negative, decimals);

  // Read back with the number reader.
  const std::string_view token = exponent_form && !negative ? number.substr(1) : number;
  double back = 0;
  const korvani::NumberParse parsed = korvani::parse_number(token, back);
  if (parsed == korvani::NumberParse::overflow) {
    // The 15 digits of a value close to the largest double may round past it.
    require(std::fabs(x) > 1.797693134862315e308, "only the text of the very largest values lies beyond the range");
    return 0;
  }
  require(parsed == korvani::NumberParse::ok, "the text is a number to the number reader");
  require(std::signbit(back) == negative, "the sign reads back");
  const long double error = std::fabs(static_cast<long double>(back) - static_cast<long double>(x));
  // Half a unit, the allowance of the fraction (below 2^-52), and the reader's own rounding.
  const long double ulp = std::ldexp(1.0L, std::max(std::ilogb(back), -1022) - 52);
  const long double bound = unit / 2 + 0x1p-52L + ulp / 2;
  require(error <= bound * (1 + 0x1p-60L), "the text reads back to within half a unit of its last digit");
  return 0;
}
