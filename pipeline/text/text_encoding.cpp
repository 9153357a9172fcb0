/*
 * Turns a file's bytes into UTF-8 in two steps: the encoding is guessed from the start of the
 * bytes, then the decoder for it appends to one output string. The caller carries the encoding
 * from the first step to the second, as decoding does not check the guess. Bytes a decoder cannot
 * read do not stop it: it writes U+FFFD and goes on. No state is kept between calls.
 */
#include "pipeline/text/text_encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "pipeline/text/utf8.h"

namespace korvani {

namespace {

constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_mark = "\xFF\xFE";
constexpr std::string_view utf16be_mark = "\xFE\xFF";

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order. 0 marks the one byte the
// code page leaves unassigned.
constexpr char16_t windows1251_high[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::size_t guessed_from = 64 * 1024;  // bytes at the start that decide the encoding

// substr stops at the end of bytes, so an input shorter than the mark compares unequal.
bool starts_with(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// Well-formed UTF-8 as far as it goes: a letter that the end cuts short counts as well formed.
bool reads_as_utf8(std::string_view bytes) {
  // The guess looks at the first 64 KiB only, and that cut can fall inside a letter. Were a
  // sequence cut by the end counted as ill-formed, a long UTF-8 file could be taken for
  // Windows-1251.
  const std::size_t valid = utf8::valid_prefix(bytes);
  return valid == bytes.size() || utf8::sequence_at(bytes, valid).cut_by_end;
}

// Text without a mark whose zero bytes stand in every other place, as UTF-16 of Latin letters,
// digits and punctuation does: at odd places little-endian, at even places big-endian.
bool zero_bytes_in(std::string_view bytes, std::size_t parity) {
  // Rounded down to an even size, so odd and even places are equally many: sample / 2 of each.
  const std::size_t sample = std::min<std::size_t>(bytes.size(), 4096) & ~std::size_t{1};
  if (sample < 4) return false;
  std::size_t zeros = 0;
  for (std::size_t i = parity; i < sample; i += 2) zeros += bytes[i] == '\0';
  // For 4096 bytes there are 2048 places, and 1536 zeros are enough; for 4 bytes both places must
  // be zero.
  return zeros * 4 >= sample / 2 * 3;  // three quarters of the places
}

void decode_utf8(std::string& text, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    // Copies the well-formed run whole, then puts one U+FFFD for the sequence that ended it. The
    // bytes E2 82 41 give an empty run, one U+FFFD for the first two bytes, then "A". The
    // sequence's length is at least 1, so the loop moves on even when the run is empty.
    const std::size_t valid = utf8::valid_prefix(bytes.substr(i));
    text.append(bytes.data() + i, valid);
    i += valid;
    if (i == bytes.size()) break;
    text += replacement;
    i += utf8::sequence_at(bytes, i).length;
  }
}

void decode_utf16(std::string& text, std::string_view bytes, bool little_endian) {
  const auto unit_at = [&](std::size_t i) -> char16_t {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    // The shift binds tighter than the bar: little-endian bytes 10 04 give 0x10 | 0x0400, which is
    // U+0410.
    return static_cast<char16_t>(little_endian ? first | second << 8 : first << 8 | second);
  };
  std::size_t i = 0;
  for (; i + 1 < bytes.size(); i += 2) {
    const char16_t unit = unit_at(i);
    if (unit < 0x80) {
      text += static_cast<char>(unit);
    } else if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size() && unit_at(i + 2) >= 0xDC00 &&
               unit_at(i + 2) < 0xE000) {
      // Each half of the pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // U+1F600.
      append_utf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (unit_at(i + 2) - 0xDC00));
      // Steps over the second half; the loop's own step covers the first.
      i += 2;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      // Only this unit is used up, so the one after a lone surrogate is still read on its own.
      text += replacement;
    } else {
      append_utf8(text, unit);
    }
  }
  if (i < bytes.size()) text += replacement;  // half a unit at the end
}

void decode_windows1251(std::string& text, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Digits, separators and Latin letters, nearly all of a table, go over a run at a time.
    std::size_t run_end = i;
    while (run_end < bytes.size() && static_cast<unsigned char>(bytes[run_end]) < 0x80) ++run_end;
    text.append(bytes.data() + i, run_end - i);
    // i now stands at a byte from 0x80 up, or at the end; the loop's ++i steps over that one byte
    // once it is decoded.
    i = run_end;
    if (i == bytes.size()) break;
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0xC0) {
      // 0xC0 gives U+0410 and 0xFF gives U+044F.
      append_utf8(text, 0x0410 + (c - 0xC0));
    } else if (const char16_t letter = windows1251_high[c - 0x80]; letter != 0) {
      append_utf8(text, letter);
    } else {
      text += replacement;
    }
  }
}

}  // namespace

// The lead byte holds the top bits and each later byte six more: U+0410 becomes D0 90. The code
// point is not checked, so callers must keep surrogates and values above U+10FFFF out, as
// decode_utf16 does by replacing lone halves first.
void append_utf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (c >> 18));
    text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

TextEncoding guess_encoding(std::string_view bytes) {
  if (starts_with(bytes, utf8_mark)) return TextEncoding::utf8;
  if (starts_with(bytes, utf16le_mark)) return TextEncoding::utf16le;
  if (starts_with(bytes, utf16be_mark)) return TextEncoding::utf16be;
  // Must come before the UTF-8 test: a zero byte is well-formed UTF-8, so Latin text in UTF-16
  // without a mark would pass as UTF-8.
  if (zero_bytes_in(bytes, 1)) return TextEncoding::utf16le;
  if (zero_bytes_in(bytes, 0)) return TextEncoding::utf16be;
  // Empty input ends here too, as UTF-8.
  if (reads_as_utf8(bytes.substr(0, guessed_from))) return TextEncoding::utf8;
  return TextEncoding::windows1251;
}

void decode_text_into(std::string& text, std::string_view bytes, TextEncoding encoding) {
  // bytes must not be a view of text itself, which is emptied before they are read.
  text.clear();
  switch (encoding) {
    case TextEncoding::utf8:
      if (starts_with(bytes, utf8_mark)) bytes.remove_prefix(utf8_mark.size());
      text.reserve(bytes.size());
      decode_utf8(text, bytes);
      break;
    case TextEncoding::utf16le:
    case TextEncoding::utf16be: {
      const bool little = encoding == TextEncoding::utf16le;
      if (starts_with(bytes, little ? utf16le_mark : utf16be_mark)) bytes.remove_prefix(2);
      text.reserve(bytes.size());
      decode_utf16(text, bytes, little);
      break;
    }
    case TextEncoding::windows1251:
      // Room for half of the bytes becoming two-byte letters; with more of them, or with
      // three-byte signs such as U+2116, the string grows by itself.
      text.reserve(bytes.size() + bytes.size() / 2);
      decode_windows1251(text, bytes);
      break;
  }
}

std::string decode_text(std::string_view bytes, TextEncoding encoding) {
  std::string text;
  decode_text_into(text, bytes, encoding);
  return text;
}

bool starts_with_byte_order_mark(std::string_view bytes) {
  return starts_with(bytes, utf8_mark) || starts_with(bytes, utf16le_mark) || starts_with(bytes, utf16be_mark);
}

std::string_view without_byte_order_mark(std::string_view bytes, TextEncoding encoding) {
  // Windows-1251 has no mark, so its bytes come back whole. The result is a view of the caller's
  // bytes.
  const std::string_view mark = encoding == TextEncoding::utf8      ? utf8_mark
                                : encoding == TextEncoding::utf16le ? utf16le_mark
                                : encoding == TextEncoding::utf16be ? utf16be_mark
                                                                    : std::string_view{};
  if (!mark.empty() && starts_with(bytes, mark)) bytes.remove_prefix(mark.size());
  return bytes;
}

std::string_view encoding_name(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::utf8: return "UTF-8";
    case TextEncoding::utf16le: return "UTF-16 LE";
    case TextEncoding::utf16be: return "UTF-16 BE";
    case TextEncoding::windows1251: return "Windows-1251";
  }
  return "UTF-8";
}

}  // namespace korvani
