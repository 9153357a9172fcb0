// The checks after Упорядочить: which names would mislead at the instrument, which points lie
// far from the rest, and the line of the loaded file each entry came from.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "pipeline/checks/finding_texts.h"
#include "pipeline/checks/findings.h"
#include "pipeline/checks/name_order.h"
#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::crlf_lines;
using testing::loaded_coordinate_list;
using testing::loaded_point_list;
using testing::ScriptedHost;
using testing::TempDir;

// Takes the state by value, so a test can pass a freshly loaded list or move its own state in, and
// gets back the state after normalise_source. The enabled.prepare flag serves as the sign of
// success. A failed expectation does not stop the function: the state is still returned and the
// test goes on to its own checks.
MainState normalised(MainState state) {
  ScriptedHost host;
  normalise_source(state, host);
  EXPECT_TRUE(state.enabled.prepare) << "not normalised";
  return state;
}

// Each finding as "kind: line line …", so a row reads like the list it checks.
std::vector<std::string> described(const MainState& state) {
  // The labels are looked up by the numeric value of FindingKind, so their order must be the order
  // of the enumerators. The assertion below compares the number of labels with finding_kind_count;
  // it does not notice two kinds that have changed places, which would show up as wrong labels in
  // the expected rows.
  static const char* const kinds[] = {
      "count line", "skipped", "thousands", "after y",  "missing y", "cut",            "repeat",
      "unreadable", "unshowable", "far",    "count",    "end mark",  "tab",            "too few",
      "nameless",   "number in name",       "several words",         "quote"};
  static_assert(std::size(kinds) == finding_kind_count);
  std::vector<std::string> text;
  for (const Finding& finding : state.findings.items) {
    std::string row = kinds[static_cast<int>(finding.kind)];
    row += ":";
    // A finding about points gives their lines; one about a line alone, that line.
    if (finding.kind == FindingKind::count_line_is_entry) row.append(" ").append(std::to_string(state.findings.count_line_number));
    // The values in finding.points are indexes into state.points, not line numbers. The line comes
    // from the point itself, so a repeat of the points with indexes 0 and 1 prints as "repeat: 3
    // 6" when blank lines stand before and between them.
    for (std::uint32_t i : finding.points) row.append(" ").append(std::to_string(state.points[i].line));
    if (finding.points.empty() && finding.line != 0) row.append(" ").append(std::to_string(finding.line));
    if (finding.lines_left_out != 0) row.append(" (").append(std::to_string(finding.lines_left_out)).append(" left out)");
    text.push_back(row);
  }
  return text;
}

// One list and the findings it must give. The vectors are compared whole, so the order of the
// findings counts as well as their text, and an empty vector states that the list gives none.
struct CheckRow {
  const char* why;
  std::string source;
  std::vector<std::string> findings;
};

// Both tests on this fixture run for each row of the two tables below. A new row is therefore
// checked with the findings made during normalisation and with those made by the caller
// afterwards, and must hold for both.
class CheckTable : public ::testing::TestWithParam<CheckRow> {
 protected:
  // The framework builds a new fixture for each row, so this member exists before the test body
  // loads its list and goes away after the body has ended.
  TempDir dir;
};

TEST_P(CheckTable, FindsWhatWouldMisleadAtTheInstrument) {
  const CheckRow& row = GetParam();
  EXPECT_EQ(described(normalised(loaded_point_list(row.source))), row.findings) << row.why;
}

// A run that checks the list itself gets no findings from «Упорядочить», and the same findings
// from the checks afterwards.
TEST_P(CheckTable, TheSameFindingsWhenTheCallerChecks) {
  const CheckRow& row = GetParam();
  MainState state = loaded_point_list(row.source);
  // Has to be set before normalise_source runs, because it is what leaves the findings empty
  // there. The first expectation proves that they are empty, so the findings compared at the end
  // can only come from check_normalised_list.
  state.checked_by_caller = true;
  state = normalised(std::move(state));
  EXPECT_TRUE(state.findings.items.empty()) << row.why;
  // The result is stored back into the state because described reads the findings together with
  // the points they index.
  state.findings = check_normalised_list(state);
  EXPECT_EQ(described(state), row.findings) << row.why;
}

// Twelve points in a small field, so that none is far unless a row adds one.
std::string field_with(const std::vector<std::string>& extra) {
  std::vector<std::string> lines{"     " + std::to_string(12 + extra.size())};
  for (int i = 0; i < 12; ++i) {
    std::string line = "f";
    // The points form a grid of four by three at steps of 10: i % 4 gives X from 1000 to 1030 and
    // i / 4 gives Y from 5000 to 5020. Point f7, for example, is at 1030, 5010. The names f0 to
    // f11 have at most three bytes, so the cut to five cannot make two of them equal.
    line.append(std::to_string(i)).append(" ").append(std::to_string(1000 + i % 4 * 10));
    line.append(".0 ").append(std::to_string(5000 + i / 4 * 10)).append(".0 1.0");
    lines.push_back(line);
  }
  lines.insert(lines.end(), extra.begin(), extra.end());
  return crlf_lines(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckTable,
    ::testing::Values(
        CheckRow{"the guide's sample: only Orlan, 70 km off, is far", testing::guide_text("sample_points.txt"),
                 {"far: 2"}},
        CheckRow{"distinct names of five bytes or fewer", field_with({"P1001 1000.0 5000.0 1", "P1002 1001.0 5001.0 1"}), {}},
        CheckRow{"two names equal after the cut (lines 14, 15)",
                 field_with({"P10012 1000.0 5000.0 1", "P10013 1001.0 5001.0 1"}), {"cut: 14 15"}},
        CheckRow{"a name used twice is a repeat, not a clash",
                 field_with({"P1 1000.0 5000.0 1", "P1 1001.0 5001.0 1"}), {"repeat: 14 15"}},
        CheckRow{"a clash holding a repeat gives both, the clash with every entry",
                 field_with({"P10012 1000.0 5000.0 1", "P10013 1001.0 5001.0 1", "P10012 1002.0 5002.0 1"}),
                 {"cut: 14 15 16", "repeat: 14 16"}},
        CheckRow{"blank lines do not shift the line numbers",
                 crlf_lines({"     2", "", "a 1.0 2.0 3.0", "", "", "a 1.0 2.0 3.0", ""}), {"repeat: 3 6"}},
        CheckRow{"CR alone ends a line", "     3\ra 1.0 2.0 3.0\r\rb 1.0 2.0 3.0\ra 1.0 2.0 3.0\r",
                 {"repeat: 2 5"}},
        CheckRow{"LF alone ends a line", "     2\n\na 1.0 2.0 3.0\na 1.0 2.0 3.0\n", {"repeat: 3 4"}},
        CheckRow{"Cyrillic letters in the five bytes", field_with({"Вышка 1000.0 5000.0 1"}), {"unshowable: 14"}},
        CheckRow{"a letter beyond the five bytes reaches no instrument",
                 field_with({"ABCDEЖ 1000.0 5000.0 1"}), {}},
        CheckRow{"a name of two words keeps a space in its five bytes, and is written reversed",
                 field_with({"my pt 1000.0 5000.0 1"}), {"unshowable: 14", "several words: 14"}},
        CheckRow{"a point 10 km off a 30 m field is far", field_with({"far 11000.0 5000.0 1"}), {"far: 14"}},
        CheckRow{"within ten times the median distance is not far", field_with({"near 1100.0 5000.0 1"}), {}},
        CheckRow{"more than half on one spot: no spread, nothing far",
                 crlf_lines({"     4", "a 1.0 1.0 0", "b 1.0 1.0 0", "c 1.0 1.0 0", "d 9.0 9.0 0"}), {}},
        // Lists saved as Windows-1251: each letter is a byte that is not UTF-8 and shows as "?".
        CheckRow{"a list of Cyrillic names saved as Windows-1251",
                 "3\r\n\xD2\xEE\xF7\xEA\xE0" "1 1.0 2.0 3.0\r\n\xD2\xEE\xF7\xEA\xE0" "2 1.0 2.0 3.0\r\n"
                 "\xC2\xFB\xF8\xEA\xE0 1.0 2.0 3.0\r\n",
                 {"cut: 2 3 4", "unreadable: 2", "unreadable: 3", "unreadable: 4"}},
        CheckRow{"one name with a broken byte among good ones",
                 field_with({"P\xE9" "1 1000.0 5000.0 1", "P2 1001.0 5001.0 1"}), {"unreadable: 14"}},
        CheckRow{"a question mark typed in a name is no broken byte", field_with({"P?1 1000.0 5000.0 1"}), {}},
        CheckRow{"broken bytes in the count line are no finding",
                 "3 \xF2\xEE\xF7\xEA\xE8\r\na 1.0 2.0 3.0\r\nb 1.0 2.0 3.0\r\nc 1.0 2.0 3.0\r\n", {}},
        // The first line is the count line, whatever it holds.
        CheckRow{"a list without its count line loses its first point",
                 crlf_lines({"p1 100.0 200.0 1.0", "p2 101.0 201.0 1.0", "p3 102.0 202.0 1.0"}), {"count line: 1"}},
        CheckRow{"three numbers alone are a point entry too",
                 crlf_lines({"100.0 200.0 1.0", "p2 101.0 201.0 1.0"}), {"count line: 1"}},
        CheckRow{"a count line of spaces and digits", crlf_lines({"   1  ", "a 1.0 2.0 3.0"}), {}},
        CheckRow{"a blank first line", crlf_lines({"", "a 1.0 2.0 3.0"}), {}},
        CheckRow{"a first line of text", crlf_lines({"Points of the north site 2024", "a 1.0 2.0 3.0"}), {}},
        CheckRow{"a first line of labels", crlf_lines({"Name X Y H", "a 1.0 2.0 3.0"}), {}}));

// Every line of a list is a point, a blank line, the count line or a finding with its line: the
// lists a spreadsheet or a hand gives that read other than the surveyor meant. The reading itself
// is kept (its IDX is the one it always was); what it did is said.
INSTANTIATE_TEST_SUITE_P(
    LinesAccountedFor, CheckTable,
    ::testing::Values(
        CheckRow{"a tab between X and Y swaps them: the swapped point is also far",
                 field_with({"Orlan 1000.0\t5000.0 1"}), {"far: 14", "tab: 14"}},
        CheckRow{"a tab between Y and Z makes Y the height", field_with({"Orlan 1000.0 5000.0\t1"}),
                 {"far: 14", "tab: 14"}},
        CheckRow{"a tab before the name or after the height moves nothing",
                 field_with({"\tOrlan 1000.0 5000.0 1\t"}), {}},
        CheckRow{"a tab inside the name moves no number; it is a byte the instrument cannot show",
                 field_with({"my\tpt 1000.0 5000.0 1"}), {"unshowable: 14"}},
        CheckRow{"every field split by tabs, numeric names: each line, and the heights become one name",
                 crlf_lines({"     3", "1\t1000.0\t5000.0\t1.0", "2\t1001.0\t5001.0\t1.0", "3\t1002.0\t5002.0\t1.0"}),
                 {"repeat: 2 3 4", "tab: 2", "tab: 3", "tab: 4"}},
        CheckRow{"two numbers take the third from the next line, whose entry is then lost",
                 field_with({"1000.0 5000.0", "q 1001.0 5001.0 1"}),
                 {"far: 15", "count: 1", "too few: 14", "number in name: 15"}},
        CheckRow{"two numbers on the last line: the third reads 0", field_with({"1000.0 5000.0"}),
                 {"far: 14", "too few: 14", "nameless: 14"}},
        CheckRow{"a name, X and Y without the height: no name, the name as North",
                 field_with({"1 1000.0 5000.0"}), {"far: 14", "nameless: 14"}},
        CheckRow{"a code column after the height: the name takes X", field_with({"p1 1000.0 5000.0 1.0 7"}),
                 {"far: 14", "number in name: 14"}},
        CheckRow{"thousands split by a space: the name takes the thousands",
                 field_with({"p1 1 000.0 5000.0 1.0"}), {"unshowable: 14", "far: 14", "number in name: 14"}},
        CheckRow{"a count of three over two entries", crlf_lines({"     3", "a 1.0 2.0 3.0", "b 1.0 2.0 3.0"}),
                 {"count: 1"}},
        CheckRow{"a count of 0 over two entries", crlf_lines({"     0", "a 1.0 2.0 3.0", "b 1.0 2.0 3.0"}),
                 {"count: 1"}},
        CheckRow{"an end mark in the middle leaves two entries unread",
                 crlf_lines({"     3", "a 1.0 2.0 3.0", "\x1A" "b 1.0 2.0 3.0", "c 1.0 2.0 3.0"}),
                 {"count: 1", "end mark: 3 (2 left out)"}},
        CheckRow{"an end mark in the middle of an entry's line", crlf_lines({"     1", "a 1.0 2.0 3.0\x1A" "junk", ""}),
                 {"end mark: 2 (1 left out)"}},
        CheckRow{"an end mark after the last line, as old editors write it",
                 crlf_lines({"     1", "a 1.0 2.0 3.0"}) + "\x1A", {}},
        CheckRow{"only blanks after the end mark", crlf_lines({"     1", "a 1.0 2.0 3.0", "\x1A", "  ", ""}), {}},
        CheckRow{"a double quote in the five bytes", field_with({"a\"b 1000.0 5000.0 1"}),
                 {"unshowable: 14", "quote: 14"}},
        CheckRow{"a double quote beyond the five bytes reaches no instrument",
                 field_with({"abcdef\"g 1000.0 5000.0 1"}), {}},
        CheckRow{"a name of two words, no number among them", field_with({"a b 1000.0 5000.0 1"}),
                 {"unshowable: 14", "several words: 14"}},
        CheckRow{"a line of spaces is blank: the next entry is read whole",
                 crlf_lines({"     2", "a 1.0 2.0 3.0", "   ", "b 1.0 2.0 3.0"}), {}}));

// What is said of them, on the command line and in the plan's list, and at which line.
TEST(Checks, EachLineFindingSaysWhatHappenedAndHowToFixIt) {
  // The line is the one the warning must point to in the loaded file, and the text is the full
  // sentence, so any change of wording in the warnings has to be repeated here.
  struct Case {
    const char* why;
    std::string source;
    std::uint32_t line;
    std::string text;
  };
  const Case cases[] = {
      {"the count line", crlf_lines({"     3", "a 1.0 2.0 3.0", "b 1.0 2.0 3.0"}), 1,
       "в первой строке число точек 3, а прочитано точек: 2; проверьте, не пропали ли строки и не обрезан ли "
       "файл, и исправьте число в первой строке"},
      {"the end mark", crlf_lines({"     1", "a 1.0 2.0 3.0", "\x1A" "b 1.0 2.0 3.0", "c"}), 3,
       "знак конца текста (Ctrl-Z, байт 26) в строке 3 останавливает чтение: после него не прочитано строк с "
       "текстом: 2; удалите этот знак из файла (или файл не текстовый)"},
      {"a tab", crlf_lines({"     1", "a 1.0\t2.0 3.0"}), 2,
       "между полями строки табуляция: слова разделяются только пробелами, поэтому числа прочитаны не на своих "
       "местах; замените табуляции пробелами"},
      {"no name", crlf_lines({"     1", "1.0 2.0 3.0"}), 2,
       "в строке три числа и нет имени: они прочитаны как X, Y и H, имя точки пустое; если первое число — имя "
       "точки, допишите высоту, иначе допишите имя перед числами"},
      {"two words", crlf_lines({"     1", "my pt 1.0 2.0 3.0"}), 2,
       "имя «my pt» из нескольких слов записано в обратном порядке: «pt my»; уберите пробелы из имени"},
      {"a number among the words", crlf_lines({"     1", "p1 588 240.0 2.0 3.0"}), 2,
       "имя «p1 588» из нескольких слов, и одно из них — число: похоже, число разделено пробелом на тысячи или "
       "после высоты стоит ещё столбец, а прочитаны три последних числа строки; уберите пробелы внутри чисел и "
       "лишние столбцы"},
      {"a quote", crlf_lines({"     1", "a\"b 1.0 2.0 3.0"}), 2,
       "в имени «a\"b» двойная кавычка: она ломает поле имени в файле IDX; уберите её из имени"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    const MainState state = normalised(loaded_point_list(c.source));
    const std::vector<WarningLine> lines = warning_lines(state.points, state.findings);
    // Looks for the text among all the warnings instead of taking the first one, because a list
    // can give several: a name with a quotation mark is reported as unshowable as well as for the
    // quote.
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const WarningLine& l) { return l.text == c.text; });
    // Must be an ASSERT, since found is dereferenced right after it. The message shows the first
    // warning there was, or says that there was none, which tells a changed wording from a missing
    // finding.
    ASSERT_NE(found, lines.end()) << (lines.empty() ? std::string("no warning") : lines.front().text);
    EXPECT_EQ(found->line, c.line);
  }
}

// The far point warns like every other finding: in the box, and as a line.
TEST(Checks, AFarPointIsAWarningWithItsLine) {
  TempDir dir;
  const MainState state = normalised(loaded_point_list(field_with({"pp5555 59335.65 5000.0 1"})));
  ASSERT_TRUE(state.findings.any_warning());
  const std::vector<WarningLine> lines = warning_lines(state.points, state.findings);
  // The size is asserted before lines[0] is read. It also states that the twelve points of the
  // field give no warning of their own.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].line, 14u);
  EXPECT_EQ(lines[0].text,
            "точка «pp5555» далеко от остальных точек: проверьте её координаты, нет ли в них лишней или "
            "пропущенной цифры");
  // Looks for one section of the box, heading, count and entry together; the text around it is
  // left to the tests that compare the whole box.
  EXPECT_NE(warning_box_text(state.points, state.findings)
                .find("Точки далеко от остальных (проверьте, нет ли опечатки в координатах): 1\n    «pp5555» (строка 14)"),
            std::string::npos);
}

// A list that gives no point is refused after «Упорядочить», which then enables nothing.
TEST(Checks, AListWithoutPointsIsRefused) {
  // Four ways to end with no point. In the last one there is an entry in the file, but the end
  // mark stands before it on the same line, so the reading stops first.
  const std::pair<const char*, std::string> cases[] = {
      {"an empty file", ""},
      {"only the count line", crlf_lines({"     0"})},
      {"the count line and blank lines", crlf_lines({"     3", "", "", ""})},
      {"everything after the end mark", crlf_lines({"     1", "\x1A" "a 1.0 2.0 3.0"})},
  };
  for (const auto& [why, source] : cases) {
    SCOPED_TRACE(why);
    TempDir dir;
    MainState state = loaded_point_list(source);
    ScriptedHost host;
    // The refusal is a message to the user and not a failed command: run_command returns true
    // here, whereas it returns false for an entry that cannot be read, as the test of failed lines
    // below expects.
    EXPECT_TRUE(run_command(host, [&] { normalise_source(state, host); }));
    // Comparing the whole vector also makes sure that this is the one message shown, with no
    // warning box before or after it.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"В списке нет ни одной точки: после первой строки (числа точек) "
                                                       "должны идти строки «имя X Y H», по одной на точку; добавьте "
                                                       "их и загрузите список снова"}));
    // The flag must stay off, or the next step would be offered for a list without points.
    EXPECT_FALSE(state.enabled.prepare);
    EXPECT_TRUE(state.points.empty());
  }
}

// Lists of up to 2^23 points sort a name and its point in one word, longer ones in two: both
// give the points in the order of their five bytes, each name's points in their order.
TEST(NameOrder, BothWaysOfKeepingTheNamesGiveTheSameOrder) {
  PointList points;
  // The names cover the ways in which order can go wrong. ABCDEF, ABCDEG and ABCDE share their
  // five bytes and must stay in source order, 1, 3, 5. The name "a" is filled up with spaces, so
  // it comes before "a b", whose third byte is a letter. The byte 0xFF must come last, which holds
  // only if bytes are compared as unsigned.
  const char* const names[] = {"b", "ABCDEF", "a", "ABCDEG", "b", "ABCDE", "\xFF", "a b", "a"};
  for (const char* name : names) points.add(name, 0, 0, 0, 1);
  // Five bytes take 40 bits and a point number below 2^23 takes 23, together 63, which is why both
  // fit in one 64-bit word. The same list is sorted in both forms so that their results can be
  // compared directly.
  const std::vector<PackedNameKey> packed = by_name_field<PackedNameKey>(points);
  const std::vector<WideNameKey> wide = by_name_field<WideNameKey>(points);
  std::vector<std::uint32_t> packed_points, wide_points;
  for (const PackedNameKey& k : packed) packed_points.push_back(k.point());
  for (const WideNameKey& k : wide) wide_points.push_back(k.point());
  EXPECT_EQ(packed_points, (std::vector<std::uint32_t>{1, 3, 5, 2, 8, 7, 0, 4, 6}));
  EXPECT_EQ(wide_points, packed_points);
  // Reads the name part back out of each packed key. It must equal the key made from the point's
  // name, so the point number kept beside it has not changed any of its bits.
  for (std::size_t i = 0; i < packed.size(); ++i) EXPECT_EQ(packed[i].key(), field_key(points.name(packed_points[i])));
}

// The order by the five bytes, each name's points in source order, whatever digits of the names
// vary: short names (whose last bytes are all spaces), names of one byte, long mixed ones.
TEST(NameOrder, IsTheStableOrderOfTheFiveByteNames) {
  // The seed is fixed and the C++ standard defines the sequence of mt19937, so a failure comes
  // back with the same names on the next run. Taking the remainder keeps that true across standard
  // libraries, which may differ in what their distributions return.
  std::mt19937 random(20261216);
  const auto name_of = [&](std::size_t length, const std::string& letters) {
    std::string name;
    for (std::size_t i = 0; i < length; ++i) name += letters[random() % letters.size()];
    return name;
  };
  // The bytes are drawn one by one, so the two bytes above 0x7F also turn up alone or in the wrong
  // order and the names are often not valid UTF-8. The space at the end of the set gives names
  // that end in a space or consist of spaces.
  const std::string letters = "ABab01\xD0\x9F ";
  // With a longest length of 1 there are just nine possible names for 5000 points, so many points
  // share a name and their source order is put to the test. With 8, many names are longer than the
  // five bytes that count.
  for (const std::size_t longest : {1u, 3u, 8u}) {
    PointList points;
    // The length runs from 1 to longest and is not 0, which the call of name.back() further down
    // relies on.
    for (int i = 0; i < 5000; ++i) points.add(name_of(1 + random() % longest, letters), 0, 0, 0, 1);
    std::vector<std::uint32_t> expected(points.size());
    for (std::uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
    // The reference order. The comparison sees the five-byte key alone, and stable_sort leaves
    // points with equal keys in the order of their indexes, which is the order by_name_field has
    // to reproduce.
    std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
      return field_key(points.name(a)) < field_key(points.name(b));
    });
    std::vector<std::uint32_t> sorted;
    for (const PackedNameKey& k : by_name_field<PackedNameKey>(points)) {
      sorted.push_back(k.point());
      const std::string_view name = points.name(k.point());
      // The key stands for the whole name only if nothing was cut and nothing is ambiguous.
      // "ABCDEF" loses its last byte. "ab" followed by a space has the same key as "ab", because
      // short names are filled up with spaces, so a name that ends in a space does not count as
      // whole.
      ASSERT_EQ(k.whole_name(), name.size() <= 5 && name.back() != ' ') << "\"" << name << "\"";
    }
    EXPECT_EQ(sorted, expected) << "names of up to " << longest << " bytes";
  }
}

TEST(Checks, CoordinateListsGiveTheLinesOfTheirNumbers) {
  TempDir dir;
  // Lines 1 and 2 are skipped; blank lines between coordinate lines get no number.
  const std::string source = "\r\n\r\n1.0 1.0\r\n\r\n2.0 2.0\r\n\r\n3.0 3.0\r\n";
  const MainState state = normalised(loaded_coordinate_list(source));
  ASSERT_EQ(state.points.size(), 3u);
  EXPECT_EQ(state.points[0].line, 3u);
  EXPECT_EQ(state.points[1].line, 5u);
  EXPECT_EQ(state.points[2].line, 7u);
  EXPECT_EQ(state.points.source_name(2), "3");
}

TEST(Checks, CoordinateListsOfMoreThan99999PointsClashAfterTheCut) {
  TempDir dir;
  std::string source = "\r\n\r\n";
  for (int i = 1; i <= 100001; ++i) source += "1.0 2.0\r\n";
  const MainState state = normalised(loaded_coordinate_list(source));
  // 10000, 100000 and 100001 all become "10000"; every other number is its own name.
  ASSERT_EQ(state.findings.count(FindingKind::names_equal_after_cut), 1u);
  const Finding& clash = state.findings.items.front();
  // The clash keeps its points in source order, 10000, 100000, 100001, so indexes 1 and 2 below
  // pick the second and the last. The size is asserted first because of those two accesses.
  ASSERT_EQ(clash.points.size(), 3u);
  EXPECT_EQ(state.points.source_name(clash.points[1]), "100000");
  EXPECT_EQ(state.points[clash.points[2]].line, 100003u);
}

TEST(Checks, ASecondNormalisationKeepsTheLinesOfTheLoadedFile) {
  TempDir dir;
  MainState state = normalised(loaded_point_list(crlf_lines({"     2", "", "a 1.0 2.0 3.0", "", "a 1.0 2.0 3.0"})));
  state = normalised(std::move(state));  // the view now holds the normalised list
  EXPECT_EQ(described(state), (std::vector<std::string>{"repeat: 3 5"}));
}

// Where a command stops on an entry it cannot read, the line named is one the file has.
struct FailedLineCase {
  const char* why;
  // Chooses the loader: true reads the source as a coordinate list, false as a point list with a
  // count line.
  bool coordinates;
  std::string source;
  std::uint32_t line;
};

TEST(Checks, AFailedNormalisationNamesTheLineWhereTheReadingStopped) {
  const FailedLineCase cases[] = {
      {"a decimal comma in an entry", false, crlf_lines({"     2", "a 1.0 2.0 3.0", "", "b 1,0 2.0 3.0"}), 4},
      {"a coordinate list whose last line ends without a line end", true, "\r\n\r\n1.0 1.0\r\n2.0", 4},
      // The blank last line is passed over for X; Y is then missing after the last line end.
      {"a blank line after the last coordinates", true, "\r\n\r\n1.0 1.0\r\n\r\n", 4},
      {"blanks on the last line", true, "\r\n\r\n1.0 1.0\r\n   \r\n", 4},
  };
  for (const FailedLineCase& c : cases) {
    SCOPED_TRACE(c.why);
    TempDir dir;
    MainState state = c.coordinates ? loaded_coordinate_list(c.source) : loaded_point_list(c.source);
    ScriptedHost host;
    // Here run_command must return false. The findings must also be empty, since there is no
    // finished list that they could describe.
    EXPECT_FALSE(run_command(host, [&] { normalise_source(state, host); }));
    EXPECT_EQ(state.failed_line, c.line);
    EXPECT_TRUE(state.findings.items.empty());
  }
}

TEST(Checks, TheWarningBoxCountsEachKindShowsTheFirstThreeAndSaysWhereTheRestIs) {
  TempDir dir;
  std::vector<std::string> lines{"     16"};
  // These names take at most four bytes, two for Д and up to two digits, so the cut leaves them
  // distinct and they are reported as unshowable alone. All the points of this list share one
  // place, which keeps far points out of the expected text.
  for (int i = 0; i < 12; ++i) lines.push_back("Д" + std::to_string(i) + " 1.0 2.0 3.0");  // lines 2 to 13
  lines.push_back("P10012 1.0 2.0 3.0");  // 14
  lines.push_back("P10013 1.0 2.0 3.0");  // 15
  lines.push_back("Длинное-имя-точки-у-опоры 1.0 2.0 3.0");  // 16 and 17: shortened in the box
  lines.push_back("Длинное-имя-другой 1.0 2.0 3.0");
  const MainState state = normalised(loaded_point_list(crlf_lines(lines)));
  // The 14 unshowable names are the twelve short ones and the two long ones; three are shown, so
  // 11 remain. The box cuts a long name after 16 characters and adds …, while «Дл?» is the
  // five-byte form: two letters of two bytes and the first byte of a third, shown as a question
  // mark.
  EXPECT_EQ(warning_box_text(state.points, state.findings),
            "Список упорядочен. Проверьте его перед загрузкой в прибор:\n"
            "\nИмена, которые совпадают после обрезки до пяти знаков: 2\n"
            "    «P1001»: «P10012» (строка 14), «P10013» (строка 15)\n"
            "    «Дл?»: «Длинное-имя-точк…» (строка 16), «Длинное-имя-друг…» (строка 17)\n"
            "Имена со знаками, которых нет на приборе (например, с кириллицей): 14\n"
            "    «Д0» (строка 2)\n"
            "    «Д1» (строка 3)\n"
            "    «Д2» (строка 4)\n"
            "    … и ещё 11\n"
            "\nВсе замечания с номерами строк — в окне «План точек».");
}

// However many findings a list has, the box keeps to a few short lines.
TEST(Checks, TheWarningBoxStaysSmallForAnyNumberOfFindings) {
  TempDir dir;
  std::string source = "p0 1.0 2.0 3.0\r\n";  // a point entry taken as the count line
  // Each round adds four entries and at least three findings: a broken name, a Cyrillic name and a
  // repeat. The names that begin with Repeated are all equal after five bytes, so they also form
  // one clash of 6000 entries, which tests how the box shortens a single long finding.
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    source += "\xC4" + n + " 1.0 2.0 3.0\r\n";                          // not UTF-8
    source += "Д" + n + " 1.0 2.0 3.0\r\n";                              // Cyrillic
    source += "Repeated" + n + " 1.0 2.0 3.0\r\nRepeated" + n + " 1.0 2.0 3.0\r\n";  // cut and repeated
  }
  const MainState state = normalised(loaded_point_list(source));
  // Three findings for each of the 3000 rounds make 9000. Without this check the limits below
  // could pass on a list that gave hardly any findings.
  ASSERT_GE(state.findings.items.size(), 9000u);
  const std::string text = warning_box_text(state.points, state.findings);
  // The count starts at 1 because the last line has no line end after it.
  std::size_t lines = 1, longest = 0, letters = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      letters = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are passed over, so the limit of
      // 120 applies to characters: Д is two bytes but counts as one.
      longest = std::max(longest, ++letters);
    }
  }
  EXPECT_LE(lines, 27u) << text;
  EXPECT_LE(longest, 120u) << text;
}

// What the reading of a coordinate list found comes first in the box, each kind with its lines.
TEST(Checks, TheWarningBoxNamesWhatTheReadingOfACoordinateListFound) {
  TempDir dir;
  const MainState state = normalised(loaded_coordinate_list(
      crlf_lines({"", "126894.56 336.23", "1 126835.44 491.62", "126 894.56 336.23", "126 1.0 2.0 3.0", "5.0"})));
  EXPECT_EQ(warning_box_text(state.points, state.findings),
            "Список упорядочен. Проверьте его перед загрузкой в прибор:\n"
            "\nПропущенные строки, похожие на координаты (первые две строки списка координат не читаются): 1\n"
            "    «126894.56 336.23» (строка 2)\n"
            "    Добавьте в начало списка две пустые строки.\n"
            "Строки, где тысячи, похоже, отделены пробелом: 1\n"
            "    «126 894.56 336.23» (строка 4)\n"
            "    Уберите пробелы внутри чисел.\n"
            "Строки, где после X и Y есть ещё числа или слова (они не учтены, высоты не переносятся): 2\n"
            "    «491.62» (строка 3)\n"
            "    «2.0 3.0» (строка 5)\n"
            "    Для высот загрузите список точек (имя X Y H).\n"
            "Строки с одним числом, без Y: 1\n"
            "    строка 6: Y прочитан как 0\n"
            "Точки далеко от остальных (проверьте, нет ли опечатки в координатах): 1\n"
            "    «1» (строка 3)\n"
            "\nВсе замечания с номерами строк — в окне «План точек».");
}

TEST(Checks, ANameCutInsideALetterIsShownWithAQuestionMark) {
  TempDir dir;
  // "ABCDД" is six bytes: the cut keeps A, B, C, D and the first byte of Д.
  const MainState state = normalised(loaded_point_list(crlf_lines({"     2", "ABCDДx 1.0 2.0 3.0", "ABCDДy 1.0 2.0 3.0"})));
  const std::vector<WarningLine> lines = warning_lines(state.points, state.findings);
  ASSERT_EQ(lines.size(), 3u);  // the clash, and each name unshowable
  EXPECT_EQ(lines[0].line, 3u);
  EXPECT_EQ(lines[0].text, "имена «ABCDДx» (строка 2), «ABCDДy» (строка 3) после обрезки до пяти знаков совпадают: «ABCD?»");
}

}  // namespace
}  // namespace korvani
