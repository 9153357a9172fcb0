// The short-decimal way of reading a number against std::from_chars, on many random decimals
// around the most digits it takes: a sign or none, leading zeros, a point anywhere or none, what
// may follow the number (a blank, an exponent, a second point, a letter). Where the scan stops
// and how it says the number was written are checked with the value, bit for bit; parse_number,
// which tries the short way first, must give from_chars' value for the whole token.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "pipeline/numbers/parse_number.h"

namespace korvani {
namespace {

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// A decimal as it was made: its text, and what follows it in the token.
struct Decimal {
  std::string number;  // sign, digits, maybe a point
  std::string after;   // never a digit; a point only when the number has one already
  bool has_sign = false;
  int whole_digits = 0;
  int decimals = 0;
};

class DecimalMaker {
 public:
  Decimal next() {
    Decimal d;
    if (const std::uint64_t sign = below(8); sign < 2) {
      d.number.push_back(sign == 0 ? '-' : '+');
      d.has_sign = true;
    }
    // Mostly around the most digits taken (15), often right at it and one or two past it.
    static constexpr int counts[] = {14, 15, 15, 15, 16, 16, 17, 17, 13, 18};
    const int digits = below(4) == 0 ? static_cast<int>(below(19)) : counts[below(std::size(counts))];
    const std::string run = digit_run(digits);
    // A point before, inside or after the digits, or none.
    const int point = below(3) == 0 ? -1 : static_cast<int>(below(static_cast<std::uint64_t>(digits) + 1));
    if (point < 0) {
      d.number += run;
      d.whole_digits = digits;
    } else {
      d.number += run.substr(0, static_cast<std::size_t>(point)) + "." + run.substr(static_cast<std::size_t>(point));
      d.whole_digits = point;
      d.decimals = digits - point;
    }
    static constexpr const char* ends[] = {"", "", " ", "\t", "\x1a", "e5", "E-3", "e+12", "e-7 1", "x", "-1"};
    d.after = ends[below(std::size(ends))];
    if (point >= 0 && below(6) == 0) d.after = ".5";
    if (d.number.empty() && d.after.starts_with('-')) d.after.clear();  // the sign would begin the number
    return d;
  }

 private:
  std::uint64_t below(std::uint64_t n) { return random_() % n; }

  // Digits of the kinds that sit on the edges: random, leading zeros, all nines (a carry in
  // every place), a one and zeros, and the neighbourhood of 2^53, where doubles are a unit apart.
  std::string digit_run(int count) {
    std::string run;
    switch (below(8)) {
      case 0: run.assign(static_cast<std::size_t>(count), '9'); break;
      case 1:
        run.assign(static_cast<std::size_t>(count), '0');
        if (!run.empty()) run.front() = '1';
        break;
      case 2:
        run = std::string("9007199254740") + static_cast<char>('0' + below(10)) + "9" + std::string(4, '5');
        break;
      case 3: run = std::string(below(5), '0'); [[fallthrough]];
      default:
        while (run.size() < static_cast<std::size_t>(count)) run += static_cast<char>('0' + below(10));
    }
    run.resize(static_cast<std::size_t>(count), '0');
    return run;
  }

  std::mt19937_64 random_{20240611};
};

// The shortest text that reads back as x, for the messages.
std::string shortest(double x) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, x).ptr);
}

// from_chars takes no plus sign; otherwise it reads the forms the reader takes.
std::optional<double> from_chars_whole(std::string_view text) {
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;  // one sign at most
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// What went wrong, by kind, with the first few tokens of each kind shown.
class Faults {
 public:
  void add(const std::string& kind, const std::string& token, const std::string& what) {
    if (++counts_[kind] <= 5) ADD_FAILURE() << kind << ": \"" << token << "\": " << what;
  }
  std::string summary() const {
    std::string text;
    for (const auto& [kind, count] : counts_) text += "\n  " + kind + ": " + std::to_string(count);
    return text;
  }
  bool none() const { return counts_.empty(); }

 private:
  std::map<std::string, int> counts_;
};

TEST(ShortDecimal, ReadsAsFromCharsAndStopsRightAfterTheNumber) {
  DecimalMaker maker;
  Faults faults;
  int taken = 0;
  for (int i = 0; i < 60000; ++i) {
    const Decimal d = maker.next();
    const std::string token = d.number + d.after;
    const int digits = d.whole_digits + d.decimals;
    const std::optional<double> expected = from_chars_whole(d.number);
    if (digits > 0 && !expected) {
      faults.add("made badly", token, "from_chars does not read the number made");
      continue;
    }

    const char* p = token.data();
    double value = 0;
    ShortDecimalParts parts;
    const bool read = scan_short_decimal(p, token.data() + token.size(), value, &parts);
    if (!read) {
      if (digits >= 1 && digits <= 15) faults.add("declined", token, std::to_string(digits) + " digits");
      if (p != token.data()) faults.add("moved on when declining", token, std::to_string(p - token.data()) + " bytes");
      continue;
    }
    ++taken;
    if (digits > 15) faults.add("taken past 15 digits", token, std::to_string(digits) + " digits");
    if (bits(value) != bits(*expected)) {
      faults.add("value", token, "read as " + shortest(value) + ", from_chars gives " + shortest(*expected));
    }
    if (p != token.data() + d.number.size()) {
      faults.add("stop", token,
                 "after " + std::to_string(p - token.data()) + " bytes, not " + std::to_string(d.number.size()));
    }
    if (parts.has_sign != d.has_sign || parts.whole_digits != d.whole_digits || parts.decimals != d.decimals) {
      faults.add("parts", token, "sign " + std::to_string(parts.has_sign) + ", " + std::to_string(parts.whole_digits) +
                                     " whole digits, " + std::to_string(parts.decimals) + " decimals");
    }
  }
  EXPECT_TRUE(faults.none()) << "decimals read otherwise than from_chars reads them:" << faults.summary();
  // Both sides of the bound are well visited: a fault in either direction shows.
  EXPECT_GT(taken, 20000);
  EXPECT_LT(taken, 50000);
}

// parse_number takes the short way first; the value is from_chars' whichever way it went, a token
// with an exponent included, and anything from_chars would not read whole is invalid.
TEST(ShortDecimal, ParseNumberGivesFromCharsValueForTheWholeToken) {
  DecimalMaker maker;
  Faults faults;
  for (int i = 0; i < 60000; ++i) {
    const Decimal d = maker.next();
    const std::string token = d.number + d.after;
    const std::optional<double> expected = from_chars_whole(token);
    double value = 0;
    const NumberParse result = parse_number(token, value);
    if (!expected) {
      if (result != NumberParse::invalid) faults.add("read", token, "from_chars does not read it");
    } else if (result != NumberParse::ok) {
      faults.add("not read", token, "from_chars gives " + shortest(*expected));
    } else if (bits(value) != bits(*expected)) {
      faults.add("value", token, "read as " + shortest(value) + ", from_chars gives " + shortest(*expected));
    }
  }
  EXPECT_TRUE(faults.none()) << "tokens parsed otherwise than from_chars reads them:" << faults.summary();
}

}  // namespace
}  // namespace korvani
