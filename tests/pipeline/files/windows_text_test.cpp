// UTF-8 to the UTF-16 of the wide Windows API and back.
#ifdef _WIN32

#include <gtest/gtest.h>

#include <string>

#include "pipeline/files/windows_text.h"

namespace korvani {
namespace {

TEST(WindowsText, WidenAndNarrow) {
  // The fourth and last-but-one columns of meaning differ by row: where exact is false, utf16 is
  // what the lenient widen gives, and an empty one means that result is not checked. Literals are
  // split, as in "a\xff" "b", because b is a hex digit and would be taken into the escape.
  const struct {
    std::string utf8;
    std::wstring utf16;
    bool exact;  // the UTF-8 is well formed, so widen_exactly takes it
    const char* why;
  } rows[] = {
      {"", L"", true, "nothing"},
      {"Точка 1", L"\x0422\x043e\x0447\x043a\x0430 1", true, "Cyrillic letters"},
      {"\xf0\x9f\x98\x80", L"\xd83d\xde00", true, "a letter beyond the first plane is a surrogate pair"},
      {"a\xff" "b", L"a\xfffd" "b", false, "a byte that is never UTF-8"},
      {"\xed\xa0\x80", L"", false, "a surrogate written in UTF-8"},
      {"\xd0", L"\xfffd", false, "a lead byte cut by the end"},
  };
  for (const auto& row : rows) {
    // Filled beforehand, so that a refusal has to clear the result and not merely leave it alone.
    std::wstring exact = L"left over";
    EXPECT_EQ(win32::widen_exactly(row.utf8, exact), row.exact) << row.why;
    if (row.exact) {
      EXPECT_EQ(win32::widen(row.utf8), row.utf16) << row.why;
      EXPECT_EQ(exact, row.utf16) << row.why;
      EXPECT_EQ(win32::narrow(row.utf16), row.utf8) << row.why << ": back again";
    } else {
      EXPECT_TRUE(exact.empty()) << row.why << ": nothing guessed";
      if (!row.utf16.empty()) {
        EXPECT_EQ(win32::widen(row.utf8), row.utf16) << row.why;
      }
    }
  }
}

TEST(WindowsText, ALoneSurrogateNarrowsToTheReplacementCharacter) {
  // UTF-8 has no form for half a surrogate pair, so U+D800 becomes U+FFFD, the bytes EF BF BD, and
  // the letters around it stay.
  EXPECT_EQ(win32::narrow(std::wstring(L"a\xd800" "b")), "a\xef\xbf\xbd" "b");
}

}  // namespace
}  // namespace korvani

#endif  // _WIN32
