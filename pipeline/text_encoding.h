#pragma once
// The encodings in which lists reach a surveyor: UTF-8 (with or without a byte order mark),
// UTF-16 from a spreadsheet's "Unicode text", and Windows-1251 from a Russian Windows' "ANSI".
// Everything the program holds is UTF-8; these turn a file's bytes into it.

#include <string>
#include <string_view>

namespace korvani {

enum class TextEncoding { utf8, utf16le, utf16be, windows1251 };

// The encoding the bytes most likely are in: a byte order mark decides; then text with a zero
// byte in every other place is UTF-16; then well-formed UTF-8 is UTF-8; anything else is read as
// Windows-1251, in which every byte is a letter.
TextEncoding guess_encoding(std::string_view bytes);

// The bytes as UTF-8, a byte order mark of that encoding dropped. What the encoding cannot read
// (an ill-formed UTF-8 sequence, a lone UTF-16 surrogate, an odd last byte, 0x98 in
// Windows-1251) becomes "?". Line ends stay as they are.
std::string decode_text(std::string_view bytes, TextEncoding encoding);

// The name a surveyor knows the encoding by: "UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1251".
std::string_view encoding_name(TextEncoding encoding);

// Appends the code point as UTF-8.
void append_utf8(std::string& text, char32_t code_point);

}  // namespace korvani
