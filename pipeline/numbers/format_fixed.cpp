#include "pipeline/numbers/format_fixed.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "pipeline/text/byte_scan.h"

namespace korvani {

namespace {

constexpr int max_significant = 15;

__extension__ typedef unsigned __int128 uint128;  // GCC and Clang, MinGW included

// A 256-bit unsigned integer: just enough arithmetic to round a fraction exactly.
struct Wide {
  std::uint64_t w[4] = {0, 0, 0, 0};

  static Wide from(uint128 v) {
    Wide r;
    r.w[0] = static_cast<std::uint64_t>(v);
    r.w[1] = static_cast<std::uint64_t>(v >> 64);
    return r;
  }
  Wide shifted_left(int n) const {
    Wide r;
    for (int i = 3; i >= 0; --i) {
      const int from = i - n / 64;
      const int bits = n % 64;
      std::uint64_t v = 0;
      if (from >= 0) v = w[from] << bits;
      if (bits != 0 && from - 1 >= 0) v |= w[from - 1] >> (64 - bits);
      r.w[i] = v;
    }
    return r;
  }
  Wide shifted_right(int n) const {
    Wide r;
    for (int i = 0; i < 4; ++i) {
      const int from = i + n / 64;
      const int bits = n % 64;
      std::uint64_t v = 0;
      if (from < 4) v = w[from] >> bits;
      if (bits != 0 && from + 1 < 4) v |= w[from + 1] << (64 - bits);
      r.w[i] = v;
    }
    return r;
  }
  Wide plus(const Wide& o) const {
    Wide r;
    unsigned carry = 0;
    for (int i = 0; i < 4; ++i) {
      const std::uint64_t s = w[i] + o.w[i];
      const unsigned c1 = s < w[i];
      r.w[i] = s + carry;
      carry = c1 | (r.w[i] < s);
    }
    return r;
  }
  std::uint64_t low() const { return w[0]; }
};

// base^0 to base^19, worked out when the program is built.
template <std::uint64_t base>
constexpr std::array<std::uint64_t, 20> powers_of() {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t p = 1;
  for (std::uint64_t& power : powers) {
    power = p;
    p *= base;
  }
  return powers;
}
constexpr std::array<std::uint64_t, 20> tens = powers_of<10>();
constexpr std::array<std::uint64_t, 20> fives = powers_of<5>();

std::uint64_t power_of_ten(int n) { return tens[static_cast<std::size_t>(n)]; }
std::uint64_t power_of_five(int n) { return fives[static_cast<std::size_t>(n)]; }

// The decimals of a fraction 0 <= r < 1: floor(r * (1 + 2^-52) * 10^d + 1/2), worked out
// exactly. The result equals 10^d when the fraction rounds up to a whole unit.
std::uint64_t rounded_decimals(double r, int d) {
  if (r == 0) return 0;
  // Below 2^-60 the fraction cannot reach half a unit of the 15th decimal.
  if (r < 0x1p-60) return 0;
  // r = m / 2^s from its bits (r is normal here: at least 2^-60).
  const auto bits = std::bit_cast<std::uint64_t>(r);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int s = 1075 - static_cast<int>(bits >> 52);
  // r * (2^52 + 1) * 10^d / 2^52 = m * 5^d * (2^52 + 1) / 2^(s + 52 - d)
  const uint128 a = static_cast<uint128>(m) * power_of_five(d);
  const int q = s + 52 - d;  // at least 38
  if (q <= 126 && a < (static_cast<uint128>(1) << 74)) {
    // Everyday values: the sum stays below 2^127.
    return static_cast<std::uint64_t>(((a << 52) + a + (static_cast<uint128>(1) << (q - 1))) >> q);
  }
  const Wide scaled = Wide::from(a).shifted_left(52).plus(Wide::from(a));
  const Wide half = Wide::from(1).shifted_left(q - 1);
  return scaled.plus(half).shifted_right(q).low();
}

// The decimal digits of a whole number held exactly in a double (any size).
std::string integer_digits(double whole) {
  if (whole < 18446744073709551616.0) return std::to_string(static_cast<std::uint64_t>(whole));
  int exponent = 0;
  const double mantissa = std::frexp(whole, &exponent);
  auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
  // Base 10^9 limbs, least significant first; doubled exponent - 53 times.
  std::uint32_t limbs[40] = {};
  int used = 0;
  while (m != 0) {
    limbs[used++] = static_cast<std::uint32_t>(m % 1000000000u);
    m /= 1000000000u;
  }
  for (int i = 0; i < exponent - 53; ++i) {
    std::uint32_t carry = 0;
    for (int j = 0; j < used; ++j) {
      const std::uint64_t v = static_cast<std::uint64_t>(limbs[j]) * 2 + carry;
      limbs[j] = static_cast<std::uint32_t>(v % 1000000000u);
      carry = static_cast<std::uint32_t>(v / 1000000000u);
    }
    if (carry != 0) limbs[used++] = carry;
  }
  std::string text = std::to_string(limbs[used - 1]);
  for (int j = used - 2; j >= 0; --j) {
    const std::string part = std::to_string(limbs[j]);
    text.append(9 - part.size(), '0').append(part);
  }
  return text;
}

// Adds one to a string of decimal digits.
void increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string right_justified(std::string text, int w) {
  if (static_cast<int>(text.size()) < w) text.insert(0, static_cast<std::size_t>(w) - text.size(), ' ');
  return text;
}

std::string exponent_form(bool negative, const std::string& digits) {
  std::string text(1, negative ? '-' : ' ');
  text += digits[0];
  text += '.';
  std::string rest = digits.substr(1, max_significant - 1);
  rest.append(static_cast<std::size_t>(max_significant - 1) - rest.size(), '0');
  text += rest;
  const std::string power = std::to_string(digits.size() - 1);
  text += "E+";
  text.append(power.size() < 3 ? 3 - power.size() : 0, '0');
  text += power;
  return text;
}

// Whole parts of at most 15 digits, as nearly every coordinate has: worked out in a buffer.
std::string format_within_15_digits(bool negative, double whole, double fraction, int w, int d) {
  auto integer = static_cast<std::uint64_t>(whole);
  int k = 0;
  for (std::uint64_t rest = integer; rest != 0; rest /= 10) ++k;
  const int worked = k + d > max_significant ? max_significant - k : d;
  std::uint64_t decimals = rounded_decimals(fraction, worked);
  if (decimals >= power_of_ten(worked)) {
    decimals -= power_of_ten(worked);
    ++integer;
  }
  char buffer[48];
  char* end = buffer;
  if (negative) *end++ = '-';
  end = std::to_chars(end, buffer + sizeof buffer, integer).ptr;
  if (d > 0) {
    *end++ = '.';
    for (int i = worked - 1; i >= 0; --i) {
      end[i] = static_cast<char>('0' + decimals % 10);
      decimals /= 10;
    }
    end += worked;
    for (int i = worked; i < d; ++i) *end++ = '0';
  }
  const auto length = static_cast<int>(end - buffer);
  std::string text;
  text.reserve(static_cast<std::size_t>(length < w ? w : length));
  if (length < w) text.assign(static_cast<std::size_t>(w - length), ' ');
  text.append(buffer, end);
  return text;
}

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of value, at least min_digits of them (zeros in front), written to end at end;
// returns where they start.
char* digits_before(char* end, std::uint64_t value, int min_digits) {
  char* p = end;
  while (value >= 100) {
    p -= 2;
    std::memcpy(p, digit_pairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    p -= 2;
    std::memcpy(p, digit_pairs + 2 * value, 2);
  } else {
    *--p = static_cast<char>('0' + value);
  }
  while (end - p < min_digits) *--p = '0';
  return p;
}

// How many decimal digits the number has (one for 0).
int decimal_digits(std::uint64_t value) {
  if (value < 10) return 1;
  // The bits give the digits to within one: log10(2) is about 1233 / 4096.
  const int guess = static_cast<int>((std::bit_width(value) * 1233) >> 12);
  return guess + (value >= power_of_ten(guess) ? 1 : 0);
}

}  // namespace

char* format_everyday_fixed(char* out, double x, int w, int d) {
  if (d < 0) d = 0;
  if (d > 3 || w > everyday_fixed_room) return nullptr;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  // The whole part and the decimals, rounded as rounded_decimals rounds the fraction.
  std::uint64_t whole = 0;
  std::uint64_t decimals = 0;
  if (biased != 0 || (bits << 1) != 0) {
    // |x| = m / 2^s. Whole parts of up to 12 digits (below 2^40) and fractions of at least
    // 2^-10 only; the rest is worked out in full.
    const int s = 1075 - biased;
    if (biased == 0 || s < 13 || s > 63) return nullptr;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    whole = m >> s;
    if (whole >= 1000000000000u) return nullptr;
    const std::uint64_t fraction = m & ((std::uint64_t{1} << s) - 1);
    // floor(fraction / 2^s * (1 + 2^-52) * 10^d + 1/2), exactly: with a = fraction * 5^d below
    // 2^60, it is floor((a + floor(a / 2^52) + 2^(s - d - 1)) / 2^(s - d)).
    const std::uint64_t a = fraction * power_of_five(d);
    const int shift = s - d;
    decimals = (a + (a >> 52) + (std::uint64_t{1} << (shift - 1))) >> shift;
    if (decimals == power_of_ten(d)) {
      decimals = 0;
      ++whole;
    }
  }
  // The field is laid out in place: spaces over all of the room, then the text written from
  // its end backwards.
  const int length = negative + decimal_digits(whole) + (d > 0 ? 1 + d : 0);
  const int size = w > length ? w : length;
  std::memset(out, ' ', everyday_fixed_room);
  char* start = out + size;
  if (d > 0) {
    start = digits_before(start, decimals, d);
    *--start = '.';
  }
  start = digits_before(start, whole, 1);
  if (negative) *--start = '-';
  return out + size;
}

char* format_fixed_from_decimal(char* out, std::string_view decimal, const ShortDecimalParts& parts, int w, int d) {
  if (d < 0) d = 0;
  if (d > 3 || w > everyday_fixed_room || parts.decimals > d) return nullptr;
  const std::size_t sign = parts.has_sign ? 1 : 0;
  const std::size_t whole_digits = parts.whole_digits;
  if ((sign != 0 && decimal[0] == '+') || whole_digits == 0 || whole_digits > 12 ||
      (whole_digits > 1 && decimal[sign] == '0')) {
    return nullptr;
  }
  // Spaces over all of the room, then the sign and whole part, the point, the decimals and
  // zeros for those the decimal lacks.
  const std::size_t head = sign + whole_digits;
  const int length = static_cast<int>(head) + (d > 0 ? 1 + d : 0);
  std::memset(out, ' ', everyday_fixed_room);
  char* p = out + (w > length ? w - length : 0);
  byte_scan::copy_short(p, decimal.data(), head);
  p += head;
  if (d > 0) {
    *p++ = '.';
    for (int k = 0; k < d; ++k) p[k] = k < parts.decimals ? decimal[head + 1 + static_cast<std::size_t>(k)] : '0';
    p += d;
  }
  return p;
}

std::string format_fixed(double x, int w, int d) {
  char text[everyday_fixed_room];
  if (char* end = format_everyday_fixed(text, x, w, d)) return std::string(text, end);
  return format_fixed_worked_out(x, w, d);
}

std::string format_fixed_worked_out(double x, int w, int d) {
  if (d < 0) d = 0;
  if (d > max_significant) d = max_significant;
  const bool negative = std::signbit(x);
  const double v = std::fabs(x);
  if (std::isnan(x)) return right_justified("Nan", w);
  if (std::isinf(x)) return right_justified(negative ? "-Inf" : "+Inf", w);

  const double whole = std::floor(v);
  if (whole < 1e15) return format_within_15_digits(negative, whole, v - whole, w, d);

  // Sixteen digits or more: only the first 15 stay, rounded by the 16th (the fraction plays
  // no part); the rest of the whole part and every decimal are zeros.
  std::string int_digits = integer_digits(whole);
  const std::size_t k = int_digits.size();
  std::string head = int_digits.substr(0, max_significant);
  if (int_digits[max_significant] >= '5') increment(head);
  int_digits = head + std::string(k - max_significant, '0');
  const std::string decimals(static_cast<std::size_t>(d), '0');

  if (int_digits.size() >= 37) return right_justified(exponent_form(negative, int_digits), w);

  std::string text;
  text.reserve(int_digits.size() + decimals.size() + 2);
  if (negative) text += '-';
  text += int_digits;
  if (d > 0) {
    text += '.';
    text += decimals;
  }
  return right_justified(std::move(text), w);
}

}  // namespace korvani
