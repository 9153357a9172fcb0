// The word-at-a-time byte helpers against the obvious byte-by-byte answer: every byte value in
// every lane of the word, among neighbours that provoke a carry or a borrow across lanes, and
// words cut short at the end of a buffer.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pipeline/text/byte_scan.h"

namespace korvani::byte_scan {
namespace {

using Lanes = std::array<unsigned char, 8>;

// The word holding these bytes, the first in the lowest byte, as load_word gives it.
std::uint64_t word_of(const Lanes& lanes) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < 8; ++i) word |= std::uint64_t{lanes[i]} << (8 * i);
  return word;
}

// Every byte value in every lane, the other seven lanes each filled with one of these.
template <typename Check>
void for_every_byte_in_every_lane(const std::vector<unsigned char>& neighbours, Check check) {
  for (const unsigned char neighbour : neighbours) {
    for (std::size_t lane = 0; lane < 8; ++lane) {
      for (unsigned value = 0; value < 256; ++value) {
        Lanes lanes;
        lanes.fill(neighbour);
        lanes[lane] = static_cast<unsigned char>(value);
        check(lanes);
      }
    }
  }
}

std::string hex(std::uint64_t word) {
  char text[19];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(word));
  return text;
}

TEST(ByteScan, LoadWordTakesTheBytesInMemoryOrderAndZerosPastTheCount) {
  int faults = 0;
  for_every_byte_in_every_lane({0x00, 0x5a, 0xff}, [&](const Lanes& lanes) {
    // The counts of a word cut short, a whole word, and more than a word (a whole word is read).
    for (std::size_t count = 0; count <= 9; ++count) {
      // Exactly the bytes there are at the end of their block: a read past them is the sanitizer's.
      const std::unique_ptr<char[]> buffer(new char[count]);
      Lanes expected{};
      for (std::size_t i = 0; i < count; ++i) {
        buffer[i] = i < 8 ? static_cast<char>(lanes[i]) : '\x33';
        if (i < 8) expected[i] = lanes[i];
      }
      const std::uint64_t got = count == 8 ? load_word(buffer.get()) : load_word(buffer.get(), count);
      if (got != word_of(expected) && ++faults <= 10) {
        ADD_FAILURE() << count << " bytes of " << hex(word_of(lanes)) << ": " << hex(got);
      }
    }
  });
  EXPECT_EQ(faults, 0);
}

TEST(ByteScan, BytesEqualMarksExactlyTheEqualBytes) {
  int faults = 0;
  for (unsigned target = 0; target < 256; ++target) {
    const auto byte = static_cast<unsigned char>(target);
    // Neighbours equal to the byte, one off it either way, or on the edges of the lanes' range.
    const std::vector<unsigned char> neighbours = {byte,
                                                   static_cast<unsigned char>(byte + 1),
                                                   static_cast<unsigned char>(byte - 1),
                                                   static_cast<unsigned char>(byte ^ 0x80),
                                                   0x00, 0x7f, 0x80, 0xff};
    for_every_byte_in_every_lane(neighbours, [&](const Lanes& lanes) {
      std::uint64_t expected = 0;
      for (std::size_t i = 0; i < 8; ++i) {
        if (lanes[i] == byte) expected |= std::uint64_t{0x80} << (8 * i);
      }
      const std::uint64_t got = bytes_equal(word_of(lanes), byte);
      if (got != expected && ++faults <= 10) {
        ADD_FAILURE() << hex(word_of(lanes)) << " for " << target << ": " << hex(got) << ", not " << hex(expected);
      }
    });
  }
  EXPECT_EQ(faults, 0);
}

// Only the first byte below the limit is sure to be marked: marks past it may come of a borrow,
// and none may stand before it.
TEST(ByteScan, BytesBelowMarksTheFirstByteBelowTheLimitAndNoneBeforeIt) {
  int faults = 0;
  for (unsigned limit = 0; limit <= 128; ++limit) {
    const auto byte = static_cast<unsigned char>(limit);
    // Neighbours at the limit, one off it either way, or on the edges of the lanes' range.
    const std::vector<unsigned char> neighbours = {byte, static_cast<unsigned char>(byte - 1),
                                                   static_cast<unsigned char>(byte + 1), 0x00, 0x7f, 0x80, 0xff};
    for_every_byte_in_every_lane(neighbours, [&](const Lanes& lanes) {
      std::size_t first = 8;
      for (std::size_t i = 0; i < 8 && first == 8; ++i) {
        if (lanes[i] < limit) first = i;
      }
      const std::uint64_t marks = bytes_below(word_of(lanes), byte);
      const bool right = (marks & ~highs) == 0 &&
                         (first == 8 ? marks == 0 : marks != 0 && first_marked(marks) == first);
      if (!right && ++faults <= 10) {
        ADD_FAILURE() << hex(word_of(lanes)) << " below " << limit << ": " << hex(marks) << ", first below is "
                      << (first == 8 ? std::string("none") : std::to_string(first));
      }
    });
  }
  EXPECT_EQ(faults, 0);
}

// Marks are the high bits of bytes: every set of marked bytes there is.
TEST(ByteScan, FirstMarkedIsTheFirstMarkedByte) {
  for (unsigned marked = 1; marked < 256; ++marked) {
    std::uint64_t marks = 0;
    std::size_t first = 8;
    for (std::size_t i = 0; i < 8; ++i) {
      if ((marked >> i & 1) == 0) continue;
      marks |= std::uint64_t{0x80} << (8 * i);
      if (first == 8) first = i;
    }
    EXPECT_EQ(first_marked(marks), first) << hex(marks);
  }
}

// A copy of n bytes from any place to any place writes those n bytes and nothing around them,
// and reads none but them (the source block ends with them, for the sanitizer).
template <typename Copy>
int copy_faults(std::size_t from_n, std::size_t to_n, Copy copy) {
  constexpr char untouched = '\x55';
  int faults = 0;
  for (std::size_t n = from_n; n <= to_n; ++n) {
    for (std::size_t offset = 0; offset < 8; ++offset) {
      const std::size_t skew = 7 - offset;  // where in its block the source starts
      // Every byte value in every position, over the first bytes.
      for (unsigned first = 0; first < 256; ++first) {
        const std::unique_ptr<char[]> source(new char[skew + n]);
        for (std::size_t i = 0; i < n; ++i) source[skew + i] = static_cast<char>(first + 37 * i);
        std::vector<char> target(offset + n + 16, untouched);
        copy(target.data() + offset, source.get() + skew, n);
        for (std::size_t i = 0; i < target.size(); ++i) {
          const bool inside = i >= offset && i < offset + n;
          const char expected = inside ? source[skew + i - offset] : untouched;
          if (target[i] != expected && ++faults <= 10) {
            ADD_FAILURE() << n << " bytes to offset " << offset << ": byte " << i << " is "
                          << static_cast<int>(static_cast<unsigned char>(target[i]));
          }
        }
      }
    }
  }
  return faults;
}

TEST(ByteScan, CopyShortCopiesExactlyTheBytesAskedFor) {
  // Each way it copies (byte by byte, two 4-byte words, two 8-byte words, memcpy) and both sides
  // of each change of way.
  EXPECT_EQ(copy_faults(0, 40, [](char* to, const char* from, std::size_t n) { copy_short(to, from, n); }), 0);
}

TEST(ByteScan, CopyTwoWordsCopiesEveryLengthItTakes) {
  const auto four = [](char* to, const char* from, std::size_t n) { copy_two_words<std::uint32_t>(to, from, n); };
  const auto eight = [](char* to, const char* from, std::size_t n) { copy_two_words<std::uint64_t>(to, from, n); };
  EXPECT_EQ(copy_faults(4, 8, four), 0);
  EXPECT_EQ(copy_faults(8, 16, eight), 0);
}

}  // namespace
}  // namespace korvani::byte_scan
