// The user manual as the program carries it (ui/guide_texts/manual.txt, compiled in with the
// version filled in and CR LF after every line). It is shown in a fixed-width view and printed by
// surveyors, so its layout is part of the program: its line count, narrow lines, plain spaces,
// the dash rules between its sections and the samples a user copies from it character for
// character.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/fixed_texts.h"
#include "version.h"

namespace korvani {
namespace {

constexpr std::size_t line_count = 122;
constexpr std::size_t widest_line = 76;  // characters, not bytes

// The characters of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

bool is_dash_rule(std::string_view line) {
  return !line.empty() && line.find_first_not_of('-') == std::string_view::npos;
}

// The lines between CR LFs; text after the last CR LF is one more line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

class ManualText : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(text.empty()) << "the manual is empty"; }

  // The number (from 1) of the first line from index from on that starts with prefix; 0: none.
  std::size_t line_starting(std::string_view prefix, std::size_t from = 0) const {
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].starts_with(prefix)) return i + 1;
    }
    return 0;
  }

  // How often needle stands within single lines.
  std::size_t occurrences(std::string_view needle) const {
    std::size_t count = 0;
    for (const std::string& line : lines) {
      for (std::size_t at = line.find(needle); at != std::string::npos;
           at = line.find(needle, at + needle.size())) {
        ++count;
      }
    }
    return count;
  }

  bool holds_block(const std::vector<std::string>& block) const {
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
  }

  const std::string text{ui::fixed_text::manual()};
  const std::vector<std::string> lines = split_lines(text);
};

TEST(ManualCharacters, CountsCharactersNotBytes) {
  // The width check relies on it: a count of bytes would pass a long Cyrillic line or refuse a
  // short one.
  const struct {
    std::string_view text;
    std::size_t characters;
    const char* why;
  } rows[] = {
      {"", 0, "nothing"},
      {"TEST", 4, "one byte each"},
      {"ТОЧКА", 5, "two bytes each"},
      {"Korvani v 5.2 — ", 16, "a dash of three bytes among single bytes"},
  };
  for (const auto& row : rows) EXPECT_EQ(characters(row.text), row.characters) << row.why;
}

TEST_F(ManualText, LinesAreCountedNarrowAndEndInCrLf) {
  EXPECT_EQ(lines.size(), line_count);
  EXPECT_TRUE(text.ends_with("\r\n")) << "the last line ends with CR LF";
  ASSERT_FALSE(lines.empty());
  EXPECT_FALSE(lines.back().empty()) << "no empty line at the end";
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), line_count)
      << "an LF outside a CR LF line end";
  EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r')), line_count)
      << "a CR outside a CR LF line end";
  EXPECT_EQ(text.find('\t'), std::string::npos) << "a tab, which the view and the printer widen";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(characters(lines[i]), widest_line) << "line " << i + 1 << " is too wide: " << lines[i];
  }
}

TEST_F(ManualText, SaysWhatTheUserNeeds) {
  const struct {
    std::string text;  // on a single line
    std::size_t at_least;
    const char* why;
  } rows[] = {
      {"Korvani v " + std::string(version) + " — Руководство пользователя", 1, "the title, with the version"},
      {"Программа готовит загрузочный файл для Leica TCR 405 Power.", 1, "the purpose"},
      {"PointName  X Y Z", 1, "the point list's columns"},
      {"где PointName (ИмяТочки) должны прописываться ЛАТИНИЦЕЙ.", 1, "names in Latin letters"},
      {"Имя файла LeicaIdx.txt, необходимо указать папку где он находится.", 1, "the point list's name"},
      {"В ту же папку будет записан загрузочный файл для Leica 405 Pover", 1, "where the result goes"},
      {"LeicaIdx.txt.idx", 1, "the point list's result"},
      {"прибор принимает *.idx в любом виде.", 1, "any name ending in .idx loads"},
      {"Пример:", 1, "the point list's sample"},
      {"ИмяТочки далее через пробел X Y Z", 1, "the point line's fields"},
      {"Десятичный разделитель - точка.", 2, "the decimal point, for both lists"},
      {"Не запятая, а ТОЧКА.", 3, "not a comma, said three times"},
      {"Первая строка - количество точек.", 1, "the count line"},
      {"Файл необходимо упорядочить, при этом ИмяТочки будет урезано до 5 символов.", 1, "the cut to five"},
      {"Имя файла LeicaIdx.akt", 1, "the coordinate list's name"},
      {"пример:", 1, "the coordinate list's sample"},
      {"первые две (ДВЕ!) строки пустые", 1, "the two skipped lines"},
      {"в следующих 2 пробела, и через пробел X Y Z", 1, "the coordinate line's fields"},
      {"Результат работы Программы - текстовый файл, готовый для загрузки в прибор.", 1, "the result"},
      {"LeicaIdx.akt.idx", 1, "the coordinate list's result"},
      {"нажмите кнопку TEST", 1, "the practice files"},
      {"Во время работы Программа генерирует временные файлы, в папке где", 1, "the working files"},
      {"расположен исполняемый файл Korvani.exe", 1, "where the working files are"},
      {"Далее загрузка  LeicaIdx.akt.idx в Leica TCR 405 Power:", 1, "the instrument's section"},
      {"1 - включить прибор Leica 405", 1, "the instrument's first step"},
      {"2 - создать Проект", 1, "a project for the points"},
      {"6 - выполнить Tools/Data Exchange Manager/", 1, "where the file is loaded"},
      {"Твердые точки", 1, "the points are loaded as fixed points"},
      {"Удачного полевого дня!", 1, "the farewell"},
  };
  for (const auto& row : rows) {
    EXPECT_GE(occurrences(row.text), row.at_least) << row.why << ": " << row.text;
  }
}

TEST_F(ManualText, HoldsNoWebAddress) {
  for (std::string_view marker : {"http:", "https:", "www.", "://"}) {
    EXPECT_EQ(occurrences(marker), 0U) << "a web address: " << marker;
  }
}

TEST_F(ManualText, DashRulesSeparateTheSectionsInOrder) {
  std::vector<std::size_t> widths;
  std::vector<std::size_t> rule_lines;  // numbered from 1
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!is_dash_rule(lines[i])) continue;
    widths.push_back(lines[i].size());
    rule_lines.push_back(i + 1);
  }
  // The purpose; the point list's sample (open, close); its rules; the coordinate list's sample
  // (open, close); the result; advice; the instrument's steps.
  ASSERT_EQ(widths, (std::vector<std::size_t>{55, 31, 31, 50, 16, 31, 50, 50, 50}));

  const std::size_t purpose = line_starting("Программа готовит загрузочный файл");
  ASSERT_NE(purpose, 0U);
  EXPECT_GT(rule_lines.front(), purpose) << "the first rule follows the purpose";
  const std::size_t last_step = line_starting("10 - ");
  ASSERT_NE(last_step, 0U) << "the instrument's step 10";
  EXPECT_GT(rule_lines.back(), last_step) << "the last rule follows the instrument's steps";

  // A rule between sections (55 or 50 dashes) has an empty line after it.
  for (std::size_t k = 0; k < rule_lines.size(); ++k) {
    if (widths[k] != 55 && widths[k] != 50) continue;
    ASSERT_LT(rule_lines[k], lines.size());
    EXPECT_TRUE(lines[rule_lines[k]].empty()) << "after the rule on line " << rule_lines[k];
  }
}

TEST_F(ManualText, SamplesStandCharacterForCharacter) {
  const std::string rule31(31, '-');
  const struct {
    std::vector<std::string> block;
    const char* why;
  } rows[] = {
      {{"Пример:", rule31, "    9", "ptr             121557.40    -5225.78   217.325",
        "pp              120168.33    -4987.66   217.330", "t1               121557.40    -4379.11   217.341",
        "t2               121398.65    -4709.84   217.340", "1                121081.15    -4683.39   217.332",
        "3                120750.42    -4379.11   217.321", "4                120432.92    -4339.43   217.345",
        "5                120208.02    -4630.47   217.318", rule31},
       "the point list's sample"},
      {{"пример:", std::string(16, '-'), "", "", "   121557.40    -5225.78", "   120168.33    -4987.66",
        "   121557.40    -4379.11", "   121398.65    -4709.84", "   121081.15    -4683.39",
        "   120750.42    -4379.11", "   120432.92    -4339.43", "   120208.02    -4630.47",
        "   121570.62    -4074.84", "   120155.10    -3929.32", "   121530.94    -3572.14", rule31,
        "первые две (ДВЕ!) строки пустые"},
       "the coordinate list's sample, its two empty lines included"},
  };
  for (const auto& row : rows) EXPECT_TRUE(holds_block(row.block)) << row.why;
}

TEST_F(ManualText, InstrumentStepsAreNumberedOneToTen) {
  std::size_t from = line_starting("Далее загрузка");
  ASSERT_NE(from, 0U) << "the instrument's section";
  for (int step = 1; step <= 10; ++step) {
    const std::size_t at = line_starting(std::to_string(step) + " - ", from);
    ASSERT_NE(at, 0U) << "step " << step << " missing or out of order";
    from = at;
  }
}

}  // namespace
}  // namespace korvani
