#pragma once
// The encodings in which lists reach a surveyor: UTF-8 (with or without a byte order mark),
// UTF-16 from a spreadsheet's "Unicode text", and Windows-1251 from a Russian Windows' "ANSI".
// Everything the program holds is UTF-8; these turn a file's bytes into it.

#include <string>
#include <string_view>

namespace korvani {

enum class TextEncoding { utf8, utf16le, utf16be, windows1251 };

// The encoding the bytes most likely are in, from their start (64 KiB): a byte order mark
// decides; then text with a zero byte in every other place is UTF-16; then well-formed UTF-8 is
// UTF-8; anything else is read as Windows-1251, in which every byte is a letter.
TextEncoding guess_encoding(std::string_view bytes);

// The bytes as UTF-8, a byte order mark of that encoding dropped. What the encoding cannot read
// (an ill-formed UTF-8 sequence, a lone UTF-16 surrogate, an odd last byte, 0x98 in
// Windows-1251) becomes U+FFFD, the replacement character. Line ends stay as they are.
std::string decode_text(std::string_view bytes, TextEncoding encoding);
// The same into text, which is emptied first and keeps its room (for decoding line by line).
void decode_text_into(std::string& text, std::string_view bytes, TextEncoding encoding);

// Whether the bytes start with the byte order mark of UTF-8, UTF-16 LE or UTF-16 BE.
bool starts_with_byte_order_mark(std::string_view bytes);
// The bytes after the encoding's byte order mark, if they start with one.
std::string_view without_byte_order_mark(std::string_view bytes, TextEncoding encoding);

// Encodings in which every byte below 0x80 is that ASCII character, line ends included: their
// text can be split into lines before it is decoded.
inline bool is_ascii_based(TextEncoding encoding) {
  return encoding == TextEncoding::utf8 || encoding == TextEncoding::windows1251;
}

// The name a surveyor knows the encoding by: "UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1251".
std::string_view encoding_name(TextEncoding encoding);

// Appends the code point as UTF-8.
void append_utf8(std::string& text, char32_t code_point);

}  // namespace korvani
