// Structure checks for the user manual as the program carries it (ui/guide_texts/manual.txt,
// compiled in with the version filled in and CR LF after every line).
//
// The manual is shown in a fixed-width text view and printed by surveyors, so
// its layout is part of the product: exact line count, narrow lines, plain
// spaces, the dash rules that separate its sections and the sample files a
// user copies from it character for character.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/fixed_texts.h"
#include "version.h"

namespace {

constexpr std::size_t kExpectedLineCount = 122;
constexpr std::size_t kMaxLineCodePoints = 76;

// Number of Unicode code points in a UTF-8 string: every byte that is not a
// continuation byte (10xxxxxx) starts a new code point.
std::size_t codePointCount(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
        }));
}

bool isDashRule(std::string_view line)
{
    return !line.empty()
        && line.find_first_not_of('-') == std::string_view::npos;
}

// Splits on CR LF. A final CR LF terminates the last line and does not open an
// empty one; text after the last CR LF counts as one more line.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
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

class ManualTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        raw_ = std::string(korvani::ui::fixed_text::manual());
        ASSERT_FALSE(raw_.empty()) << "the manual is empty";
        lines_ = splitLines(raw_);
    }

    // 1-based number of the first line at or after `from` (0-based) that
    // satisfies `pred`, or 0 when there is none.
    template <typename Pred>
    std::size_t findLine(Pred pred, std::size_t from = 0) const
    {
        for (std::size_t i = from; i < lines_.size(); ++i) {
            if (pred(lines_[i])) {
                return i + 1;
            }
        }
        return 0;
    }

    std::size_t occurrences(std::string_view needle) const
    {
        std::size_t count = 0;
        for (const std::string& line : lines_) {
            for (std::size_t pos = line.find(needle);
                 pos != std::string::npos;
                 pos = line.find(needle, pos + needle.size())) {
                ++count;
            }
        }
        return count;
    }

    // True when `block` appears as consecutive whole lines of the manual.
    bool containsBlock(const std::vector<std::string>& block) const
    {
        return std::search(lines_.begin(), lines_.end(),
                           block.begin(), block.end())
            != lines_.end();
    }

    std::string raw_;
    std::vector<std::string> lines_;
};

TEST_F(ManualTextTest, HasExactLineCountAndEndsWithSingleLineEnd)
{
    EXPECT_TRUE(raw_.ends_with("\r\n")) << "the last line must end with CR LF";
    EXPECT_EQ(static_cast<std::size_t>(
                  std::count(raw_.begin(), raw_.end(), '\n')),
              kExpectedLineCount);
    EXPECT_EQ(lines_.size(), kExpectedLineCount);
    ASSERT_FALSE(lines_.empty());
    EXPECT_FALSE(lines_.back().empty())
        << "the file must not end with an empty line";
}

TEST_F(ManualTextTest, UsesOnlyCrLfSpacesAndNarrowLines)
{
    EXPECT_EQ(raw_.find('\t'), std::string::npos) << "tab character found";
    EXPECT_EQ(static_cast<std::size_t>(std::count(raw_.begin(), raw_.end(), '\r')), kExpectedLineCount)
        << "a CR outside a CR LF line end";
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        EXPECT_LE(codePointCount(lines_[i]), kMaxLineCodePoints)
            << "line " << i + 1 << " is too long: " << lines_[i];
    }
}

TEST(ManualTextHelperTest, CodePointCountTreatsCyrillicAsSingleCharacters)
{
    // Guards the helper the width check relies on: a byte count would let
    // a long Cyrillic line pass or reject a short one.
    EXPECT_EQ(codePointCount("TEST"), 4U);
    EXPECT_EQ(codePointCount("ТОЧКА"), 5U);
    EXPECT_EQ(codePointCount("Korvani v 5.2 — "), 16U);
    EXPECT_EQ(codePointCount(""), 0U);
}

TEST_F(ManualTextTest, ContainsRequiredSentences)
{
    struct Required {
        std::string text;
        std::size_t minCount;
    };
    const Required kRequired[] = {
        {"Korvani v " + std::string(korvani::version) + " — Руководство пользователя", 1},
        {"Korvani", 1},
        {"v " + std::string(korvani::version), 1},
        {"Руководство пользователя", 1},
        {"Программа готовит загрузочный файл для Leica TCR 405 Power.", 1},
        {"PointName  X Y Z", 1},
        {"где PointName (ИмяТочки) должны прописываться ЛАТИНИЦЕЙ.", 1},
        {"Имя файла LeicaIdx.txt, необходимо указать папку где он "
         "находится.", 1},
        {"В ту же папку будет записан загрузочный файл для Leica 405 Pover",
         1},
        {"LeicaIdx.txt.idx", 1},
        {"прибор принимает *.idx в любом виде.", 1},
        {"Пример:", 1},
        {"ИмяТочки далее через пробел X Y Z", 1},
        {"Десятичный разделитель - точка.", 2},
        {"Не запятая, а ТОЧКА.", 3},
        {"Первая строка - количество точек.", 1},
        {"Файл необходимо упорядочить, при этом ИмяТочки будет урезано до "
         "5 символов.", 1},
        {"Имя файла LeicaIdx.akt", 1},
        {"пример:", 1},
        {"первые две (ДВЕ!) строки пустые", 1},
        {"в следующих 2 пробела, и через пробел X Y Z", 1},
        {"Результат работы Программы - текстовый файл, готовый для загрузки "
         "в прибор.", 1},
        {"LeicaIdx.akt.idx", 1},
        {"нажмите кнопку TEST", 1},
        {"Во время работы Программа генерирует временные файлы, в папке где",
         1},
        {"расположен исполняемый файл Korvani.exe", 1},
        {"Далее загрузка  LeicaIdx.akt.idx в Leica TCR 405 Power:", 1},
        {"1 - включить прибор Leica 405", 1},
        {"2 - создать Проект", 1},
        {"6 - выполнить Tools/Data Exchange Manager/", 1},
        {"Твердые точки", 1},
        {"Удачного полевого дня!", 1},
    };
    for (const Required& req : kRequired) {
        EXPECT_GE(occurrences(req.text), req.minCount)
            << "expected at least " << req.minCount << " time(s) on a "
            << "single line: " << req.text;
    }
}

TEST_F(ManualTextTest, ContainsNoWebAddress)
{
    for (std::string_view marker : {"http:", "https:", "www.", "://"}) {
        EXPECT_EQ(occurrences(marker), 0U) << "web address marker: " << marker;
    }
}

TEST_F(ManualTextTest, DashRulesSeparateSectionsInOrder)
{
    std::vector<std::size_t> ruleLengths;
    std::vector<std::size_t> ruleLines;  // 1-based
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (isDashRule(lines_[i])) {
            ruleLengths.push_back(lines_[i].size());
            ruleLines.push_back(i + 1);
        }
    }
    // Purpose; point-list sample (open, close); point-list rules;
    // coordinate-list sample (open, close); result; advice; instrument steps.
    const std::vector<std::size_t> expected = {55, 31, 31, 50, 16,
                                               31, 50, 50, 50};
    ASSERT_EQ(ruleLengths, expected);

    const std::size_t purposeLine = findLine([](const std::string& l) {
        return l.find("Программа готовит загрузочный файл") != l.npos;
    });
    ASSERT_NE(purposeLine, 0U);
    EXPECT_GT(ruleLines.front(), purposeLine)
        << "the 55-dash rule must follow the purpose line";

    const std::size_t lastStepLine = findLine([](const std::string& l) {
        return l.rfind("10 - ", 0) == 0;
    });
    ASSERT_NE(lastStepLine, 0U) << "instrument step 10 not found";
    EXPECT_GT(ruleLines.back(), lastStepLine)
        << "the last 50-dash rule must follow the instrument steps";

    // Section rules (55 and 50 dashes) are each followed by an empty line.
    for (std::size_t k = 0; k < ruleLines.size(); ++k) {
        if (ruleLengths[k] != 55 && ruleLengths[k] != 50) {
            continue;
        }
        ASSERT_LT(ruleLines[k], lines_.size());
        EXPECT_TRUE(lines_[ruleLines[k]].empty())
            << "line after the rule on line " << ruleLines[k]
            << " is not empty";
    }
}

TEST_F(ManualTextTest, SampleFilesAreReproducedVerbatim)
{
    const std::string rule31(31, '-');
    const std::vector<std::string> pointSample = {
        "Пример:",
        rule31,
        "    9",
        "ptr             121557.40    -5225.78   217.325",
        "pp              120168.33    -4987.66   217.330",
        "t1               121557.40    -4379.11   217.341",
        "t2               121398.65    -4709.84   217.340",
        "1                121081.15    -4683.39   217.332",
        "3                120750.42    -4379.11   217.321",
        "4                120432.92    -4339.43   217.345",
        "5                120208.02    -4630.47   217.318",
        rule31,
    };
    const std::vector<std::string> coordinateSample = {
        "пример:",
        std::string(16, '-'),
        "",
        "",
        "   121557.40    -5225.78",
        "   120168.33    -4987.66",
        "   121557.40    -4379.11",
        "   121398.65    -4709.84",
        "   121081.15    -4683.39",
        "   120750.42    -4379.11",
        "   120432.92    -4339.43",
        "   120208.02    -4630.47",
        "   121570.62    -4074.84",
        "   120155.10    -3929.32",
        "   121530.94    -3572.14",
        rule31,
        "первые две (ДВЕ!) строки пустые",
    };
    EXPECT_TRUE(containsBlock(pointSample))
        << "point-list sample changed or broken";
    EXPECT_TRUE(containsBlock(coordinateSample))
        << "coordinate-list sample changed or broken";
}

TEST_F(ManualTextTest, InstrumentStepsAreNumberedOneToTen)
{
    std::size_t from = findLine([](const std::string& l) {
        return l.rfind("Далее загрузка", 0) == 0;
    });
    ASSERT_NE(from, 0U) << "instrument section not found";
    for (int step = 1; step <= 10; ++step) {
        const std::string prefix = std::to_string(step) + " - ";
        const std::size_t at = findLine(
            [&prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; },
            from);
        ASSERT_NE(at, 0U) << "step " << step << " missing or out of order";
        from = at;
    }
}

}  // namespace
