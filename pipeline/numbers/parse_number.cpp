#include "pipeline/numbers/parse_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace korvani {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Checks the token's form; also estimates where its first significant digit stands, so that
// an out-of-range result can be told apart as too large or too small.
bool well_formed(std::string_view t, long& decimal_exponent, bool& all_zero) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  long digits_before_point = 0;
  long leading_zeros_after_point = 0;
  bool significant_seen = false;
  int digit_count = 0;
  for (; i < t.size() && is_digit(t[i]); ++i, ++digit_count) {
    if (t[i] != '0') significant_seen = true;
    if (significant_seen) ++digits_before_point;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    for (; i < t.size() && is_digit(t[i]); ++i, ++digit_count) {
      if (t[i] != '0') significant_seen = true;
      if (!significant_seen) ++leading_zeros_after_point;
    }
  }
  if (digit_count == 0) return false;
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool minus = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) minus = t[i++] == '-';
    const std::size_t start = i;
    for (; i < t.size() && is_digit(t[i]); ++i) {
      if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
    }
    if (i == start) return false;
    if (minus) exponent = -exponent;
  }
  if (i != t.size()) return false;
  all_zero = !significant_seen;
  decimal_exponent = exponent + (digits_before_point > 0 ? digits_before_point : -leading_zeros_after_point);
  return true;
}

}  // namespace

// Its digits as a whole number m and its decimals k are exact doubles, so m / 10^k is rounded
// once, to the double nearest the number, as from_chars rounds it.
bool scan_short_decimal(const char*& from, const char* end, double& value, ShortDecimalParts* parts) {
  static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = from;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  // The digits before the point, then those after it, each run in a loop of its own. A long
  // run wraps the number round, harmlessly: it has too many digits to be taken.
  const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10; };
  std::uint64_t whole = 0;
  const char* const whole_start = p;
  for (; p < end && digit(*p); ++p) whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
  const auto whole_digits = p - whole_start;
  long decimals = 0;
  if (p < end && *p == '.') {
    const char* const fraction_start = ++p;
    for (; p < end && digit(*p); ++p) whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
    decimals = p - fraction_start;
  }
  const auto digits = whole_digits + decimals;
  if (digits == 0 || digits > 15) return false;
  const double magnitude = static_cast<double>(whole) / powers_of_ten[decimals];
  value = negative ? -magnitude : magnitude;
  if (parts != nullptr) *parts = {whole_start != from, static_cast<std::uint8_t>(whole_digits), static_cast<std::uint8_t>(decimals)};
  from = p;
  return true;
}

NumberParse parse_number(std::string_view token, double& value) {
  const char* p = token.data();
  const char* const end = p + token.size();
  if (scan_short_decimal(p, end, value) && p == end) return NumberParse::ok;
  long decimal_exponent = 0;
  bool all_zero = false;
  if (!well_formed(token, decimal_exponent, all_zero)) return NumberParse::invalid;
  const bool negative = token.front() == '-';
  std::string_view body = token;
  if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
  double magnitude = 0;
  if (!all_zero) {
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
      if (decimal_exponent > 0) return NumberParse::overflow;
      magnitude = 0;
    } else if (error != std::errc() || end != body.data() + body.size()) {
      return NumberParse::invalid;
    }
    if (std::isinf(magnitude)) return NumberParse::overflow;
  }
  value = negative ? -magnitude : magnitude;
  return NumberParse::ok;
}

}  // namespace korvani
