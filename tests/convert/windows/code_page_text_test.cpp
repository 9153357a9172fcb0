// What korvani-convert writes to a file or a pipe on Windows: the console's code page, exactly or
// not at all.

#include "tools/convert/code_page_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace korvani::win32 {
namespace {

// One row of the table. An empty optional in bytes means the text is refused, which differs from
// an empty string: that is a success with nothing to write, as the row with empty text shows. The
// missing field counts for refused rows alone; the other rows put 0 there and the loop does not
// look at it.
struct Case {
  const char* reason;
  std::string text;
  unsigned code_page;
  std::optional<std::string> bytes;  // nothing: the code page lacks `missing`
  char32_t missing;
};

// The result is whole or absent: one character the code page lacks refuses the entire text, not
// just the part from there on. In "xСъёмка" under 437 the x would fit, yet no bytes come back, and
// С is reported as the first character that does not.
TEST(CodePageText, TextIsWrittenExactlyOrNotAtAll) {
  const Case cases[] = {
      {"a Russian console's OEM code page holds Cyrillic, ё included", "Съёмка.txt.idx\n", 866,
       std::string("\x91\xEA\xF1\xAC\xAA\xA0.txt.idx\n"), 0},
      {"after chcp 1251 the same name is in the ANSI code page", "Съёмка.txt.idx\n", 1251,
       std::string("\xD1\xFA\xB8\xEC\xEA\xE0.txt.idx\n"), 0},
      {"ASCII is itself in every such code page", "LeicaIdx.txt.idx\n", 437, std::string("LeicaIdx.txt.idx\n"), 0},
      {"nothing gives nothing", "", 866, std::string(), 0},
      {"an English console's code page has no Cyrillic: the first letter is named", "xСъёмка", 437, std::nullopt,
       U'С'},
      {"a best fit would write A for Ā: a different name, so refused", "Ā.txt", 1252, std::nullopt, U'Ā'},
      {"the Russian OEM code page has no quotation marks «»", "точка «Orlan»", 866, std::nullopt, U'«'},
      {"a character beyond the BMP is named whole, not by its surrogate", "a😀b", 866, std::nullopt, U'😀'},
      {"a byte that is not UTF-8 counts as U+FFFD, which 866 lacks", "a\xFF", 866, std::nullopt, 0xFFFD},
      {"UTF-8 (chcp 65001, or --utf8) holds everything", "Съёмка 😀 «»\n", 65001,
       std::string("Съёмка 😀 «»\n"), 0},
      {"in UTF-8 a byte that is not UTF-8 becomes U+FFFD, as in the windows", "a\xFF", 65001,
       std::string("a\xEF\xBF\xBD"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    char32_t missing = 0;
    const std::optional<std::string> bytes = in_code_page(c.text, c.code_page, missing);
    EXPECT_EQ(bytes, c.bytes);
    if (!c.bytes) {
      EXPECT_EQ(static_cast<std::uint32_t>(missing), static_cast<std::uint32_t>(c.missing));
    }
  }
}

// The replacement is still UTF-8 and can differ in length, since … becomes three full stops. It
// does not promise that the text can then be written: Ā stays in the last row, and in_code_page
// would still refuse it for 866.
TEST(CodePageText, MarksAPersonReadsArePlainWhereTheCodePageLacksThem) {
  const struct {
    const char* reason;
    unsigned code_page;
    std::string text;
    std::string plain;
  } cases[] = {
      {"866 lacks « » — …", 866, "точка «Orlan» — далеко…", "точка \"Orlan\" - далеко..."},
      {"1251 holds them all", 1251, "точка «Orlan» — далеко…", "точка «Orlan» — далеко…"},
      {"UTF-8 holds them all", 65001, "«a» — …", "«a» — …"},
      {"other characters are left for the code page to hold or not", 866, "Ā «x»", "Ā \"x\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(plain_marks_where_missing(c.text, c.code_page), c.plain);
  }
}

// The code page picks the language of the notice: Russian for 866 and 1251, English for 437. The
// character is given by its number, because the character itself is what the code page cannot
// hold.
TEST(CodePageText, TheNoticeOfALineLeftOutNamesItsCharacterInTheCodePage) {
  const struct {
    const char* reason;
    unsigned code_page;
    char32_t missing;
    std::string notice;
  } cases[] = {
      {"in Russian where the code page holds Cyrillic", 866, U'Ā',
       "korvani-convert: строка не выведена: в кодовой странице 866 нет знака U+0100; "
       "с параметром --utf8 вывод идёт в UTF-8\n"},
      {"in ASCII where it does not", 437, U'С',
       "korvani-convert: a line was not written: code page 437 has no U+0421; --utf8 writes UTF-8\n"},
      {"a character beyond the BMP by its whole number", 1251, U'😀',
       "korvani-convert: строка не выведена: в кодовой странице 1251 нет знака U+1F600; "
       "с параметром --utf8 вывод идёт в UTF-8\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    const std::string notice = unwritten_line_notice(c.code_page, c.missing);
    EXPECT_EQ(notice, c.notice);
    char32_t missing = 0;
    // The notice goes back through in_code_page for the same code page, so Cyrillic in the notice
    // for 437 would fail here. The call needs the missing argument, but its value is not used.
    EXPECT_TRUE(in_code_page(notice, c.code_page, missing).has_value()) << "the notice itself must be written";
  }
}

}  // namespace
}  // namespace korvani::win32
