// The lines of the findings box break between entries and between words, never inside a
// quoted name or its «(строка 70)».

#include <gtest/gtest.h>

#include <string>

#include "ui/box_lines.h"

namespace korvani::ui {
namespace {

TEST(BoxLines, LongLinesBreakOnlyWhereTheyMay) {
  struct Row {
    const char* why;
    // The width limit in characters, indent included: eight spaces and the 16 characters of «A2»
    // (строка 70) exactly fill a limit of 24.
    std::size_t letters;
    std::string text;
    // An expected text equal to the input means that no break was needed or none was allowed.
    std::string expected;
  };
  // A continuation line is indented four spaces more than the line it continues: 4 becomes 8, 2
  // becomes 6. With limit 30, «уберите пробелы внутри» ends at 4 + 22 = 26 and «чисел» would end
  // at 32, so it moves down. An entry that may not be broken overruns its limit, as the 18
  // characters under limit 12 do.
  const Row rows[] = {
      {"a line that fits stays as it is", 40, "    «A1» (строка 2), «A1» (строка 4)", "    «A1» (строка 2), «A1» (строка 4)"},
      {"entries break after their comma, the next line further in", 30,
       "    «A1» (строка 2), «A1» (строка 4), «B7» (строка 70)",
       "    «A1» (строка 2),\n        «A1» (строка 4),\n        «B7» (строка 70)"},
      {"never inside the bracket, though its space would fill the line", 24,
       "    «A1» (строка 2), «A2» (строка 70)", "    «A1» (строка 2),\n        «A2» (строка 70)"},
      {"never between a name and its bracket", 12, "  «A1» (строка 70)", "  «A1» (строка 70)"},
      {"never inside a quoted name of several words", 20, "  «северный угол дома» (строка 3)",
       "  «северный угол дома» (строка 3)"},
      {"a sentence breaks between its words", 30,
       "    уберите пробелы внутри чисел и проверьте координаты",
       "    уберите пробелы внутри\n        чисел и проверьте\n        координаты"},
      {"letters are counted, not bytes: 21 letters (40 bytes) fit 21", 21, "аааааааааа бббббббббб",
       "аааааааааа бббббббббб"},
      {"a word longer than the line stands alone on its line", 12, "  длинноеслово и ещё",
       "  длинноеслово\n      и ещё"},
      {"each line of the text on its own; blank lines kept", 20,
       "Список упорядочен.\n\n    «A1» (строка 2), «B2» (строка 3)\nВсе замечания.",
       "Список упорядочен.\n\n    «A1» (строка 2),\n        «B2» (строка 3)\nВсе замечания."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(break_box_lines(row.text, row.letters), row.expected);
  }
}

}  // namespace
}  // namespace korvani::ui
