// WideCharToMultiByte with no best fit and the default character watched: a name is written as it
// is or not at all.
#ifdef _WIN32

#include "tools/convert/code_page_text.h"

#include <windows.h>

#include <array>
#include <cstdio>

#include "pipeline/files/windows_text.h"

namespace korvani::win32 {

namespace {

// The bytes of the wide text in the code page, or nothing when one of its characters is not there.
std::optional<std::string> narrow_exactly(std::wstring_view wide, unsigned code_page) {
  if (wide.empty()) return std::string();
  const int length = static_cast<int>(wide.size());
  BOOL defaulted = FALSE;
  int size = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(), length, nullptr, 0,
                                 nullptr, &defaulted);
  bool verify = false;
  if (size == 0 && (GetLastError() == ERROR_INVALID_FLAGS || GetLastError() == ERROR_INVALID_PARAMETER)) {
    // The code pages that take neither flag (the ISO-2022 and GB18030 families, symbol): asked
    // plainly, then read back to see that every character survived.
    size = WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
    verify = true;
  }
  if (size <= 0 || defaulted) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (WideCharToMultiByte(code_page, verify ? 0 : WC_NO_BEST_FIT_CHARS, wide.data(), length, bytes.data(),
                          size, nullptr, verify ? nullptr : &defaulted) != size ||
      defaulted)
    return std::nullopt;
  if (verify) {
    const int back = MultiByteToWideChar(code_page, 0, bytes.data(), size, nullptr, 0);
    std::wstring again(static_cast<std::size_t>(back > 0 ? back : 0), L'\0');
    if (back <= 0 || MultiByteToWideChar(code_page, 0, bytes.data(), size, again.data(), back) != back ||
        again != wide)
      return std::nullopt;
  }
  return bytes;
}

// The character of the wide text at `at` (a surrogate pair whole) and its length in UTF-16 units.
std::size_t character_length(std::wstring_view wide, std::size_t at) {
  return IS_HIGH_SURROGATE(wide[at]) && at + 1 < wide.size() && IS_LOW_SURROGATE(wide[at + 1]) ? 2 : 1;
}

char32_t code_point(std::wstring_view character) {
  if (character.size() == 2)
    return 0x10000 + ((static_cast<char32_t>(character[0]) - 0xD800) << 10) +
           (static_cast<char32_t>(character[1]) - 0xDC00);
  return static_cast<char32_t>(character[0]);
}

}  // namespace

std::optional<std::string> in_code_page(std::string_view utf8, unsigned code_page, char32_t& missing) {
  const std::wstring wide = widen(utf8);
  if (code_page == utf8_code_page) return narrow(wide);  // ill-formed bytes as U+FFFD, as elsewhere
  if (std::optional<std::string> bytes = narrow_exactly(wide, code_page)) return bytes;
  // Only for a text that failed: which character it was.
  missing = 0xFFFD;
  for (std::size_t at = 0; at < wide.size();) {
    const std::size_t length = character_length(wide, at);
    const std::wstring_view character = std::wstring_view(wide).substr(at, length);
    if (!narrow_exactly(character, code_page)) {
      missing = code_point(character);
      break;
    }
    at += length;
  }
  return std::nullopt;
}

std::string plain_marks_where_missing(std::string_view utf8, unsigned code_page) {
  struct Mark {
    std::string_view character;
    std::string_view plain;
  };
  static constexpr std::array<Mark, 4> marks{{{"«", "\""}, {"»", "\""}, {"—", "-"}, {"…", "..."}}};
  std::string text(utf8);
  for (const Mark& mark : marks) {
    if (text.find(mark.character) == std::string::npos) continue;
    char32_t missing = 0;
    if (in_code_page(mark.character, code_page, missing)) continue;
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t at = 0;;) {
      const std::size_t found = text.find(mark.character, at);
      plain.append(text, at, found == std::string::npos ? std::string::npos : found - at);
      if (found == std::string::npos) break;
      plain += mark.plain;
      at = found + mark.character.size();
    }
    text = std::move(plain);
  }
  return text;
}

std::string unwritten_line_notice(unsigned code_page, char32_t missing) {
  std::array<char, 16> code{};
  std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(missing));
  const std::string page = std::to_string(code_page);
  const std::string russian = "korvani-convert: строка не выведена: в кодовой странице " + page + " нет знака " +
                              code.data() + "; с параметром --utf8 вывод идёт в UTF-8\n";
  char32_t also_missing = 0;
  if (in_code_page(russian, code_page, also_missing)) return russian;
  return "korvani-convert: a line was not written: code page " + page + " has no " + code.data() +
         "; --utf8 writes UTF-8\n";
}

}  // namespace korvani::win32

#endif  // _WIN32
