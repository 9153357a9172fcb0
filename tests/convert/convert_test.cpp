// korvani-convert as a script would use it: a process on real files in a fresh folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/load_source.h"
#include "pipeline/commands/normalise.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_maker.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

// What one run leaves behind. The initial -1 lies outside the 0 to 255 an exit status can take, so
// it cannot be mistaken for a result of the program.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

#ifndef _WIN32
// Runs korvani-convert in the current folder with the arguments as given (no quoting needed).
Outcome convert(const std::string& arguments) {
  // The line goes through the shell: blanks part the arguments, and a test must quote a character
  // the shell would act on, as in --separator ';'. The program's own path is quoted in case it
  // holds blanks.
  const int raw = std::system((std::string("'") + KORVANI_CONVERT + "' " + arguments + " >out.log 2>err.log").c_str());
  Outcome run;
  // std::system returns a wait status, from which an exit code can be read only after a normal
  // exit; anything else is reported as -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = read_file("out.log");
  run.err = read_file("err.log");
  // The logs lie in the folder under test, so they are removed before a test lists what the
  // program left there.
  fs::remove("out.log");
  fs::remove("err.log");
  return run;
}

// Names are sorted by their bytes, which puts capitals before small letters: LeicaIdx.AKT comes
// before LeicaIdx.txt in the expected lists.
std::vector<std::string> listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The guide's sample point list has one finding: Orlan, 70 km from the rest.
std::string orlan_far(const std::string& file) {
  return file + ":2: предупреждение: точка «Orlan» далеко от остальных точек: проверьте её координаты, нет ли в "
                "них лишней или пропущенной цифры\n";
}

// The folder is the current one while dir lives. Tests therefore use bare file names, and the
// started process, which inherits the current directory, finds the same files.
class ConvertTest : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(ConvertTest, GuideSamplesGiveTheExpectedFiles) {
  write_file("LeicaIdx.txt", testing::guide_text("sample_points.txt"));
  write_file("LeicaIdx.AKT", testing::guide_text("sample_coordinates.txt"));
  const Outcome run = convert("LeicaIdx.txt LeicaIdx.AKT");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "LeicaIdx.txt.idx\nLeicaIdx.AKT.idx\n");
  EXPECT_EQ(read_file("LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
  const std::string coordinates = read_file("LeicaIdx.AKT.idx");
  EXPECT_NE(coordinates.find("200000, \"   1      \",       336.230,    126894.560,   0.000, \"\",  , FIX;\r\n"),
            std::string::npos);
  EXPECT_NE(coordinates.find("200000, \"   10     \",       494.700,    126890.350,   0.000, \"\",  , FIX;\r\n"),
            std::string::npos);
  EXPECT_EQ(run.err, orlan_far("LeicaIdx.txt") + "См. в файлеLeicaIdx.txt.idx\nСм. в файлеLeicaIdx.AKT.idx\n");
  // Every working file is gone after a completed save.
  EXPECT_EQ(listing(dir.path()),
            (std::vector<std::string>{"LeicaIdx.AKT", "LeicaIdx.AKT.idx", "LeicaIdx.txt", "LeicaIdx.txt.idx"}));
}

TEST_F(ConvertTest, ACyrillicNameIsConvertedAndPrintedAsGiven) {
  write_file("Съёмка.txt", testing::guide_text("sample_points.txt"));
  const Outcome run = convert("Съёмка.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Съёмка.txt.idx\n");
  EXPECT_EQ(run.err, orlan_far("Съёмка.txt") + "См. в файлеСъёмка.txt.idx\n");
  EXPECT_EQ(read_file("Съёмка.txt.idx"), testing::guide_text("sample_idx.txt"));
  // Here the text is UTF-8 already: --utf8, for the Windows code page, changes no byte.
  fs::remove("Съёмка.txt.idx");
  const Outcome utf8 = convert("--utf8 Съёмка.txt");
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(utf8.out, run.out);
  EXPECT_EQ(utf8.err, run.err);
}

TEST_F(ConvertTest, OutputNamesThatCannotBeWrittenFailTheRun) {
  // A script that reads the names from a full disk must not take the run for a success.
  write_file("list.txt", testing::guide_text("sample_points.txt"));
  const int raw = std::system((std::string("'") + KORVANI_CONVERT + "' list.txt >/dev/full 2>err.log").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const std::string err = read_file("err.log");
  EXPECT_NE(err.find("korvani-convert: стандартный вывод не принял текст"),
            std::string::npos)
      << err;
  // The conversion itself went as on any other run.
  EXPECT_EQ(read_file("list.txt.idx"), testing::guide_text("sample_idx.txt"));
}

TEST_F(ConvertTest, FailuresStopWithStatusOne) {
  struct Row {
    const char* why;
    std::string source;
    bool leave_idx;  // an "01.idx" from an earlier run is there
    std::string arguments;
    int status;
    std::string err;
  };
  const Row rows[] = {
      {"decimal comma: the line of the entry", "     1\r\np 1,5 2.0 3.0\r\n", false, "list.txt", 1,
       "list.txt:2: Invalid input.\n"},
      {"after blank lines, with CR alone as the line end", "     2\r\rp 1.0 2.0 3.0\r\r\rq 1.0 2;0 3.0\r", false,
       "list.txt", 1, "list.txt:6: Invalid input.\n"},
      {"a coordinate list: the line of the number, and that its comma is a decimal comma",
       "\n\n  1.0 2.0\n\n  3.0 4,0\n", false, "list.akt", 1,
       "list.akt:5: Invalid input.\nlist.akt:5: в «4,0» десятичная запятая; в списке координат дробную часть "
       "отделяют точкой: замените запятые точками\n"},
      {"a coordinate list ending in a blank line: its last line, not one past it, and what is wrong there",
       "\n\n  1.0 2.0\n\n", false, "list.akt", 1,
       "list.akt:4: Invalid input.\nlist.akt:4: после последней строки с координатами стоит пустая строка или "
       "пробелы; удалите их: список кончается строкой с координатами\n"},
      {"a value beyond the range when «Подготовить» reads it back: the line of the value",
       "     2\r\na 1.5 2.5 0\r\nb 1.7976931348623157e308 4.5 0\r\n", false, "list.txt", 1,
       "list.txt:3: Floating point overflow.\n"},
      {"missing file", "", false, "absent.txt", 1, "absent.txt: Unable to open file \"absent.txt\".\n"},
      {"missing file with a Cyrillic name, reported as typed", "", false, "Нет.txt", 1,
       "Нет.txt: Unable to open file \"Нет.txt\".\n"},
      {"01.idx kept without --yes", "     1\r\np 1.0 2.0 3.0\r\n", true, "list.txt", 1,
       "ВНИМАНИЕ! В текущем каталоге уже есть файл 01.idx, перезаписать? прежние данные будут уничтожены. Нет\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TempDir fresh;
    if (!row.source.empty()) write_file(row.arguments, row.source);
    if (row.leave_idx) write_file("01.idx", "earlier\r\n");
    const Outcome run = convert(row.arguments);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.err, row.err);
    EXPECT_EQ(run.out, "");
    if (row.leave_idx) {
      EXPECT_EQ(read_file("01.idx"), "earlier\r\n");
    }
  }
}

// Names that would mislead at the instrument are warned of with their lines; --strict stops there.
TEST_F(ConvertTest, WarnsOfNamesAndStopsOnThemWhenStrict) {
  const std::string source =
      "     4\r\nP10012 1.0 2.0 3.0\r\n\r\nP10013 1.0 2.0 3.0\r\nВышка 5.0 6.0 7.0\r\nP10012 9.0 9.0 9.0\r\n";
  const std::string expected_err =
      "list.txt:4: предупреждение: имена «P10012» (строка 2), «P10013» (строка 4), «P10012» (строка 6) "
      "после обрезки до пяти знаков совпадают: «P1001»\n"
      "list.txt:6: предупреждение: имя «P10012» повторяется: строки 2, 6\n"
      "list.txt:5: предупреждение: имя «Вышка» содержит знаки, которых нет на приборе\n";
  write_file("list.txt", source);
  const Outcome warned = convert("list.txt");
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err, expected_err + "См. в файлеlist.txt.idx\n");
  EXPECT_TRUE(fs::exists("list.txt.idx"));

  TempDir fresh;
  write_file("list.txt", source);
  const Outcome strict = convert("--strict list.txt");
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.err, expected_err);
  EXPECT_FALSE(fs::exists("list.txt.idx"));
  EXPECT_FALSE(fs::exists("01.idx"));  // stopped before Подготовить

  // The sample coordinate list gives no warning; the sample point list only its far point,
  // which --strict stops on like any other.
  write_file("sample.akt", testing::guide_text("sample_coordinates.txt"));
  const Outcome coordinates = convert("--strict sample.akt");
  EXPECT_EQ(coordinates.status, 0);
  EXPECT_EQ(coordinates.err, "См. в файлеsample.akt.idx\n");
  write_file("sample.txt", testing::guide_text("sample_points.txt"));
  const Outcome sample = convert("--strict sample.txt");
  EXPECT_EQ(sample.status, 1);
  EXPECT_EQ(sample.err, orlan_far("sample.txt"));
}

// Each list that reads other than the surveyor meant is warned of with its line, and --strict
// stops on it: no IDX but the one of the list as it was meant.
TEST_F(ConvertTest, ListsThatReadOtherThanMeantAreWarnedOfAndStopUnderStrict) {
  const std::string pre = "list.txt:";
  const std::string tab = ": предупреждение: между полями строки табуляция: слова разделяются только пробелами, "
                          "поэтому числа прочитаны не на своих местах; замените табуляции пробелами\n";
  const std::string nameless = ": предупреждение: в строке три числа и нет имени: они прочитаны как X, Y и H, имя точки "
                               "пустое; если первое число — имя точки, допишите высоту, иначе допишите имя перед числами\n";
  const std::string second = "Baza 593500.000 2325500.000 215.700\r\n";
  const struct {
    const char* why;
    std::string source;
    std::string warnings;
  } rows[] = {
      {"a tab between X and Y", "     2\r\nOrlan 588240.000\t2254100.000 325.000\r\n" + second, pre + "2" + tab},
      {"a tab between Y and Z", "     2\r\nOrlan 588240.000 2254100.000\t325.000\r\n" + second, pre + "2" + tab},
      {"every field split by tabs, loaded as it is without --table",
       "     2\r\n1\t588240.000\t2254100.000\t325.000\r\n2\t593500.000\t2325500.000\t215.700\r\n",
       "list.txt: похоже на таблицу (UTF-8, разделитель табуляция, десятичная точка, пропустить строк: 1, столбцы: "
       "имя 1, X 2, Y 3, H 4); файл прочитан как список точек, как есть; чтобы преобразовать таблицу, добавьте "
       "--table\n" + pre + "2" + tab + pre + "3" + tab},
      {"a name and X Y without the height", "     2\r\n1 588240.000 2254100.000\r\n" + second, pre + "2" + nameless},
      {"two numbers: the next line's entry is taken into this one", "     2\r\n588240.000 2254100.000\r\n" + second,
       pre + "1: предупреждение: в первой строке число точек 2, а прочитано точек: 1; проверьте, не пропали ли "
             "строки и не обрезан ли файл, и исправьте число в первой строке\n" +
           pre + "2: предупреждение: в строке меньше трёх чисел после имени: недостающие числа взяты из следующей "
                 "строки (или прочитаны как 0 в конце списка); допишите X, Y и H\n" +
           pre + "3: предупреждение: имя «Baza 593500.000 2325500.000» из нескольких слов, и одно из них — число: похоже, число "
                 "разделено пробелом на тысячи или после высоты стоит ещё столбец, а прочитаны три последних числа "
                 "строки; уберите пробелы внутри чисел и лишние столбцы\n"},
      {"a code column after the height", "     2\r\np1 588240.000 2254100.000 325.000 7\r\n" + second,
       pre + "2: предупреждение: имя «p1 588240.000» из нескольких слов, и одно из них — число: похоже, число "
             "разделено пробелом на тысячи или после высоты стоит ещё столбец, а прочитаны три последних числа "
             "строки; уберите пробелы внутри чисел и лишние столбцы\n"},
      {"thousands grouped with a space", "     2\r\np1 588 240.000 2254100.000 325.000\r\n" + second,
       pre + "2: предупреждение: имя «p1 588» содержит знаки, которых нет на приборе\n" + pre +
           "2: предупреждение: имя «p1 588» из нескольких слов, и одно из них — число: похоже, число разделено "
           "пробелом на тысячи или после высоты стоит ещё столбец, а прочитаны три последних числа строки; уберите "
           "пробелы внутри чисел и лишние столбцы\n"},
      {"a count line that says more", "     3\r\nOrlan 588240.000 2254100.000 325.000\r\n" + second,
       pre + "1: предупреждение: в первой строке число точек 3, а прочитано точек: 2; проверьте, не пропали ли "
             "строки и не обрезан ли файл, и исправьте число в первой строке\n"},
      {"text after the end mark", "     2\r\nOrlan 588240.000 2254100.000 325.000\r\n" + second + "\x1A" "c 1 2 3\r\n",
       pre + "4: предупреждение: знак конца текста (Ctrl-Z, байт 26) в строке 4 останавливает чтение: после него "
             "не прочитано строк с текстом: 1; удалите этот знак из файла (или файл не текстовый)\n"},
      {"a double quote in a name", "     2\r\na\"b 588240.000 2254100.000 325.000\r\n" + second,
       pre + "2: предупреждение: имя «a\"b» содержит знаки, которых нет на приборе\n" + pre +
           "2: предупреждение: в имени «a\"b» двойная кавычка: она ломает поле имени в файле IDX; уберите её из "
           "имени\n"},
      {"a name of two words", "     2\r\nmy pt 588240.000 2254100.000 325.000\r\n" + second,
       pre + "2: предупреждение: имя «my pt» содержит знаки, которых нет на приборе\n" + pre +
           "2: предупреждение: имя «my pt» из нескольких слов записано в обратном порядке: «pt my»; уберите пробелы "
           "из имени\n"},
      {"a digit lost from a point's North",
       "     4\r\np1 593718.950 2324953.470 225.123\r\np2 593951.780 2325309.070 205.321\r\n"
       "p3 593816.320 2325635.030 200.555\r\np4 59335.65 2325201.120 235.222\r\n",
       pre + "5: предупреждение: точка «p4» далеко от остальных точек: проверьте её координаты, нет ли в них "
             "лишней или пропущенной цифры\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    {
      TempDir fresh;
      write_file("list.txt", row.source);
      const Outcome warned = convert("list.txt");
      EXPECT_EQ(warned.status, 0);
      EXPECT_EQ(warned.err, row.warnings + "См. в файлеlist.txt.idx\n");
    }
    TempDir fresh;
    write_file("list.txt", row.source);
    const Outcome strict = convert("--strict list.txt");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, row.warnings);
    EXPECT_FALSE(fs::exists("list.txt.idx"));
  }
}

// A list that gives no point is refused after «Упорядочить»: status 1 and no IDX.
TEST_F(ConvertTest, AListWithoutPointsIsRefused) {
  const std::pair<const char*, std::string> rows[] = {
      {"an empty file", ""},
      {"only the count line", "     7\r\n"},
      {"the count line and blank lines", "     7\r\n\r\n\r\n"},
  };
  for (const auto& [why, source] : rows) {
    SCOPED_TRACE(why);
    TempDir fresh;
    write_file("list.txt", source);
    const Outcome run = convert("list.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("list.txt: в списке нет ни одной точки: ", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists("list.txt.idx"));
    EXPECT_FALSE(fs::exists("01.idx"));
  }
}

// --table reads a list that looks like a point list as a table too, under the settings given: a
// point list read so gives its own IDX; under a separator it does not have, nothing is written.
TEST_F(ConvertTest, TableOptionsOnAPointListTakeTheTableRoad) {
  write_file("list.txt", "     1\r\np 1 2 3\r\n");
  ASSERT_EQ(convert("list.txt").status, 0);
  const std::string as_point_list = read_file("list.txt.idx");
  fs::remove("list.txt.idx");

  const Outcome table = convert("--table list.txt");
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.err,
            "list.txt: таблица: UTF-8, разделитель пробелы, десятичная точка, пропустить строк: 1, столбцы: имя 1, X 2, "
            "Y 3, H 4\nСм. в файлеlist.txt.idx\n");
  EXPECT_EQ(read_file("list.txt.idx"), as_point_list);
  fs::remove("list.txt.idx");

  const Outcome tab = convert("--separator tab list.txt");
  EXPECT_EQ(tab.status, 1);
  EXPECT_EQ(tab.err,
            "list.txt: таблица: UTF-8, разделитель табуляция, десятичная точка, пропустить строк: 0, столбцы: имя 1, X "
            "2, Y 3, H 4\n"
            "list.txt:1: полей в строке: 1, а нужно не меньше 4\n"
            "list.txt:2: полей в строке: 1, а нужно не меньше 4\n"
            "list.txt: таблица прочитана не наверняка (при разделителе табуляция строки не читаются как точки); файл "
            ".idx не записан.\n"
            "list.txt: прочтение 1: UTF-8, разделитель табуляция, десятичная точка, пропустить строк: 0, столбцы: имя "
            "1, X 2, Y 3, H 4 — --separator tab --decimal . --skip 0 --columns 1,2,3,4\n"
            "list.txt: выберите прочтение параметрами --separator, --decimal, --columns и --skip\n");
  EXPECT_FALSE(fs::exists("list.txt.idx"));
}

// Every coordinate list that the reading takes otherwise than it looks gives warnings with its
// lines, and under --strict no IDX at all: never another list's IDX with status 0.
TEST_F(ConvertTest, ACoordinateListReadOtherwiseThanItLooksIsRefusedWhenStrict) {
  struct Row {
    const char* why;
    std::string source;
    std::string first_warning;  // its start, after "list.akt:"
  };
  const Row rows[] = {
      {"no skipped lines", "126894.56 336.23\r\n126835.44 491.62\r\n126835.63 488.33\r\n", "1: предупреждение: пропущенная строка"},
      {"one skipped line", "\r\n126894.56 336.23\r\n126835.44 491.62\r\n", "2: предупреждение: пропущенная строка"},
      {"numbered lines", "\r\n\r\n1 126894.56 336.23\r\n2 126835.44 491.62\r\n", "3: предупреждение: в строке больше двух чисел"},
      {"X Y Z", "\r\n\r\n126894.56 336.23 12.5\r\n", "3: предупреждение: в строке больше двух чисел"},
      {"thousands apart", "\r\n\r\n126 894.56 336.23\r\n", "3: предупреждение: похоже, в строке «126 894.56 336.23»"},
      {"a last line without Y", "\r\n\r\n126894.56 336.23\r\n126835.44\r\n", "4: предупреждение: в последней строке одно число"},
      {"a line without Y", "\r\n\r\n126894.56\r\n336.23\r\n", "3: предупреждение: в строке одно число"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TempDir fresh;
    write_file("list.akt", row.source);
    const Outcome strict = convert("--strict list.akt");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err.rfind("list.akt:" + row.first_warning, 0), 0u) << strict.err;
    EXPECT_FALSE(fs::exists("list.akt.idx"));
    EXPECT_FALSE(fs::exists("01.idx"));

    const Outcome warned = convert("list.akt");  // the reading as it always was, with its warnings
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err.rfind("list.akt:" + row.first_warning, 0), 0u) << warned.err;
    EXPECT_TRUE(fs::exists("list.akt.idx"));
  }
  write_file("sample.akt", testing::guide_text("sample_coordinates.txt"));
  const Outcome sample = convert("--strict sample.akt");
  EXPECT_EQ(sample.status, 0);
  EXPECT_EQ(sample.err, "См. в файлеsample.akt.idx\n");
}

// The warnings come before anything «Подготовить» says, whether the checks run before it (an
// "01.idx" to replace) or beside it (it fails on a folder named "01.idx").
TEST_F(ConvertTest, WarningsComeBeforeWhatPrepareSays) {
  const std::string source = "     2\r\np 1.0 2.0 3.0\r\np 4.0 5.0 6.0\r\n";
  const std::string warning = "list.txt:3: предупреждение: имя «p» повторяется: строки 2, 3\n";
  write_file("list.txt", source);
  write_file("01.idx", "earlier\r\n");
  const Outcome asked = convert("list.txt");
  // Without --yes the question about 01.idx is answered No, which ends the run with status 1. The
  // warning about the repeated name must already have been printed by then.
  EXPECT_EQ(asked.status, 1);
  EXPECT_EQ(asked.err, warning +
                           "ВНИМАНИЕ! В текущем каталоге уже есть файл 01.idx, перезаписать? прежние данные "
                           "будут уничтожены. Нет\n");

  TempDir fresh;
  write_file("list.txt", source);
  // A folder of this name raises no question, but it cannot be written as a file, so the step
  // itself fails and its message must follow the warning.
  fs::create_directory("01.idx");
  const Outcome failed = convert("list.txt");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, warning + "list.txt: Access denied.\n");
  EXPECT_FALSE(fs::exists("list.txt.idx"));
}

// What the load could not take as it stands is warned of too: a first line that is a point, and
// names whose bytes are not UTF-8 (a list saved as Windows-1251). The IDX is as ever.
TEST_F(ConvertTest, WarnsOfAMissingCountLineAndOfNamesNotInUtf8) {
  // In the first row the point p1 is taken for the count line and lost, so p2 is looked for as
  // proof that the rest was converted. In the second the name is five Windows-1251 bytes, none of
  // which forms a UTF-8 sequence with its neighbours, so each becomes one question mark.
  const struct {
    const char* file;
    std::string source;
    std::string warning;
    std::string name_in_idx;
  } rows[] = {
      {"nocount.txt", "p1 100.0 200.0 1.0\r\np2 101.0 201.0 1.0\r\np3 102.0 202.0 1.0\r\n",
       "nocount.txt:1: предупреждение: первая строка «p1 100.0 200.0 1.0» похожа на точку, но прочитана как "
       "строка с числом точек: этой точки нет в результате; добавьте в начало списка строку с числом точек\n",
       "p2"},
      // Without --table the list is read as it is, after a note of what it looks like.
      {"ansi.txt", "2\r\n\xD2\xEE\xF7\xEA\xE0 1.0 2.0 3.0\r\nP2 1.0 2.0 3.0\r\n",
       "ansi.txt: похоже на таблицу (Windows-1251, разделитель пробелы, десятичная точка, пропустить строк: 1, "
       "столбцы: имя 1, X 2, Y 3, H 4); файл прочитан как список точек, как есть; чтобы преобразовать таблицу, "
       "добавьте --table\n"
       "ansi.txt:2: предупреждение: в имени «?????» байты не в кодировке UTF-8, они показаны и переданы как «?»; "
       "файл, вероятно, сохранён в кодировке Windows-1251 (ANSI): сохраните его в UTF-8 или дайте точкам "
       "латинские имена\n",
       "?????"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.source);
    TempDir fresh;
    write_file(row.file, row.source);
    const Outcome run = convert(row.file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, row.warning + "См. в файле" + row.file + ".idx\n");
    EXPECT_NE(read_file(std::string(row.file) + ".idx").find(row.name_in_idx), std::string::npos);
    // The strict run gets a folder of its own: the .idx made by the run before would otherwise
    // still be there and fail the last check.
    TempDir strict_dir;
    write_file(row.file, row.source);
    const Outcome strict = convert(std::string("--strict ") + row.file);
    // The same warnings are expected to the byte, but here they end the run, so the closing
    // message of a save is absent.
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, row.warning);
    EXPECT_FALSE(fs::exists(std::string(row.file) + ".idx"));
  }
}

TEST_F(ConvertTest, YesReplacesAnEarlierIdx) {
  write_file("list.txt", testing::guide_text("sample_points.txt"));
  write_file("01.idx", "earlier\r\n");
  const Outcome run = convert("--yes list.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file("list.txt.idx"), testing::guide_text("sample_idx.txt"));
  // The question is printed even when --yes answers it, so the output still shows that an earlier
  // 01.idx was replaced.
  EXPECT_NE(run.err.find("перезаписать? прежние данные будут уничтожены. Да\n"), std::string::npos);
}

TEST_F(ConvertTest, StopsAtTheFirstFailingFile) {
  write_file("good.txt", testing::guide_text("sample_points.txt"));
  write_file("bad.txt", "     1\r\np x 2 3\r\n");
  // The failing file stands first: a result for good.txt would mean that the run had gone on after
  // the failure.
  const Outcome run = convert("bad.txt good.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(fs::exists("good.txt.idx"));
  EXPECT_TRUE(fs::exists("00.txt"));  // left as the main program leaves it
}

// A list named like a working file of the folder would be overwritten, then deleted by the
// clean-up: it is refused before anything is written, wherever it stands among the files, and
// no other file is converted.
TEST_F(ConvertTest, AWorkingFileOfTheFolderIsRefusedAndKept) {
  // The folder's own name is needed to leave it and come back: ../<folder>/00.akt is the same file
  // as 00.akt under another spelling, which a comparison of names alone would miss.
  const std::string folder = dir.path().filename().string();
  const struct {
    const char* file;
    std::string typed;
    const char* why;
  } rows[] = {
      {"00.txt", "00.txt", "a point list under the working copy's name"},
      {"00.bak", (dir.path() / "00.bak").string(), "an absolute path"},
      {"00.akt", "../" + folder + "/00.akt", "a coordinate list through the parent folder"},
  };
  const std::string list = testing::guide_text("sample_points.txt");
  write_file("later.txt", list);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    write_file(row.file, list);
    // Both orders are tried because a check made file by file during the conversion would catch
    // the working file in front, but would have converted later.txt by the time it met one behind
    // it.
    for (const std::string& arguments : {row.typed + " later.txt", "later.txt " + row.typed}) {
      SCOPED_TRACE(arguments);
      const Outcome run = convert(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, row.typed + ": Файл \"" + row.typed +
                             "\" — рабочий файл программы: Korvani перезаписывает и удаляет его. "
                             "Переименуйте список или перенесите его в другую папку.\n");
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(read_file(row.file), list);
      EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{row.file, "later.txt"})) << "no .idx, no working file";
    }
    // The next row lists the folder again and expects only its own working file beside later.txt.
    fs::remove(row.file);
  }
}

// A list named "01" here would be saved as "01.idx", a working file the clean-up deletes: it is
// refused before anything is written, wherever it stands among the files.
TEST_F(ConvertTest, AListWhoseOutputWouldBeAWorkingFileIsRefused) {
  const struct {
    std::string typed;
    const char* why;
  } rows[] = {
      {"01", "the bare name"},
      {(dir.path() / "01").string(), "an absolute path"},
  };
  const std::string list = testing::guide_text("sample_points.txt");
  write_file("01", list);
  write_file("later.txt", list);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    for (const std::string& arguments : {row.typed + " later.txt", "later.txt " + row.typed}) {
      SCOPED_TRACE(arguments);
      const Outcome run = convert(arguments);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, row.typed + ": Список \"" + row.typed + "\" сохранился бы в \"" + row.typed +
                             ".idx\" — под именем рабочего файла программы, который Korvani удаляет после "
                             "сохранения. Переименуйте список или перенесите его в другую папку.\n");
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"01", "later.txt"})) << "no .idx, no working file";
    }
  }
}

// A window at work in the folder holds its working files: korvani-convert started there refuses
// to convert, naming the folder, and leaves them alone; once the window has saved, it converts.
TEST_F(ConvertTest, AWindowAtWorkInTheFolderKeepsItsWorkingFiles) {
  write_file("window.txt", testing::crlf_lines({"     1", "W1 1.0 2.0 3.0"}));
  write_file("list.txt", testing::guide_text("sample_points.txt"));
  MainState window;
  testing::ScriptedHost boxes;
  window.file_name1 = "window.txt";
  ASSERT_EQ(load_point_list(window, boxes), LoadResult::loaded);
  normalise_source(window, boxes);
  ASSERT_TRUE(window.enabled.prepare);
  const std::string window_list = read_file("00.txt");

  const Outcome refused = convert("list.txt");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "list.txt: В папке «" + fs::current_path().string() +
                             "» уже работает другая копия Korvani или korvani-convert, и её рабочие файлы лежат "
                             "здесь. Дождитесь, пока она сохранит результат или будет закрыта, либо запустите "
                             "Korvani из другой папки.\n");
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(read_file("00.txt"), window_list);
  EXPECT_FALSE(fs::exists("list.txt.idx"));

  prepare_idx(window, boxes);
  save_result(window, boxes);
  ASSERT_TRUE(boxes.errors.empty());
  const Outcome converted = convert("list.txt");
  EXPECT_EQ(converted.status, 0) << converted.err;
  EXPECT_EQ(read_file("list.txt.idx"), testing::guide_text("sample_idx.txt"));
}

TEST_F(ConvertTest, UsageErrorsGiveStatusTwo) {
  // No arguments at all, an unknown option, and an option without a file. The usage text goes to
  // the error stream here, while --help, being a request and no error, prints it to standard
  // output with status 0.
  for (const char* arguments : {"", "--frobnicate list.txt", "--yes"}) {
    SCOPED_TRACE(arguments);
    const Outcome run = convert(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("korvani-convert [--yes]"), std::string::npos);
  }
  const Outcome help = convert("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("korvani-convert [--yes]"), std::string::npos);
}

TEST_F(ConvertTest, NamesThatAreNotValidUtf8GiveAValidUtf8File) {
  const std::string tochka = "\xD0\xA2\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB0";  // Точка
  const struct {
    const char* why;
    std::string source;
    std::string point_id;  // between the quotes of the point line
  } rows[] = {
      {"bytes that are not UTF-8 in the source", "1\r\nab\xFF\xE2\x82 1 2 3\r\n", "   ab??   "},
      {"a Cyrillic name cut inside its third letter", "1\r\n" + tochka + "1 1 2 3\r\n", "   \xD0\xA2\xD0\xBE?  "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    TempDir fresh;
    write_file("list.txt", row.source);
    const Outcome run = convert("list.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string output = read_file("list.txt.idx");
    EXPECT_TRUE(testing::is_valid_utf8(output));
    EXPECT_NE(output.find("200000, \"" + row.point_id + "\",  "), std::string::npos) << output;
  }
}

// Each kind of table a surveyor has gives, with --table, the IDX of the point list the import
// shows, byte for byte.
TEST_F(ConvertTest, TablesGiveTheIdxOfTheirPointList) {
  const struct {
    const char* why;
    std::string table;
    std::string options;
    std::string point_list;
  } rows[] = {
      {"a Russian spreadsheet's CSV: Windows-1251, \";\", decimal commas, thousands apart",
       "\xC8\xEC\xFF;X;Y;H\r\n\xD2\xEE\xF7\xEA\xE0" "1;2\xA0" "254\xA0" "100,125;6 512 300,5;101,3\r\n"
       "P2;2254105,000;6512310,000;99,875\r\n",
       "--table", "2\r\nТочка1 2254100.125 6512300.5 101.3\r\nP2 2254105.000 6512310.000 99.875\r\n"},
      {"a spreadsheet's Unicode text: UTF-16 LE, tabs",
       std::string("\xFF\xFEN\0a\0m\0e\0\t\0X\0\t\0Y\0\t\0H\0\r\0\n\0p\0\t\0" "1\0,\0" "5\0\t\0" "2\0\t\0" "3\0\r\0\n\0", 48),
       "--table", "1\r\np 1.5 2 3\r\n"},
      {"a CAD export: UTF-8, \",\", quoted names", "Name,X,Y,Z\n\"A, 1\",10.5,20.5,1\n", "--table",
       "1\r\nA, 1 10.5 20.5 1\r\n"},
      {"settings given: the columns, the skip and the separator",
       "# survey\n7;1;2\n8;3;4\n", "--separator ';' --skip 1 --columns -,2,3,-", "2\r\n1 1 2 0\r\n2 3 4 0\r\n"},
      {"a point list stays a point list with --table", "1\r\np 1 2 3\r\n", "--table", "1\r\np 1 2 3\r\n"},
      {"a spreadsheet's text export: every field split by a tab, numeric names",
       "1\t588240.000\t2254100.000\t325.000\r\n2\t593500.000\t2325500.000\t215.700\r\n", "--table",
       "2\r\n1 588240.000 2254100.000 325.000\r\n2 593500.000 2325500.000 215.700\r\n"},
      {"the same with a header line and the separator given",
       "Name\tX\tY\tH\r\n1\t588240.000\t2254100.000\t325.000\r\n2\t593500.000\t2325500.000\t215.700\r\n",
       "--separator tab", "2\r\n1 588240.000 2254100.000 325.000\r\n2 593500.000 2325500.000 215.700\r\n"},
      {"a Russian CSV with \",\" between fields and decimal commas in quotes, the settings given",
       "Rp1,\"6535026,39\",\"2254100,12\",\"101,5\"\r\nRp2,\"6535030,5\",\"2254105,25\",\"99,75\"\r\n",
       "--table --separator , --decimal ,",
       "2\r\nRp1 6535026.39 2254100.12 101.5\r\nRp2 6535030.5 2254105.25 99.75\r\n"},
      {"English thousands in a \";\" file of three columns",
       "Rp1;2,187,465.125;5,535,123.5\nRp2;2,187,470.5;5,535,130.25\n", "--table", "2\r\nRp1 2187465.125 5535123.5 0\r\nRp2 2187470.5 5535130.25 0\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    std::string expected;
    {
      TempDir list_dir;
      write_file("list.txt", row.point_list);
      const Outcome run = convert("list.txt");
      ASSERT_EQ(run.status, 0) << run.err;
      expected = read_file("list.txt.idx");
    }
    TempDir table_dir;
    write_file("list.txt", row.table);
    const Outcome run = convert(row.options + " list.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "list.txt.idx\n");
    EXPECT_EQ(read_file("list.txt.idx"), expected);
  }
}

// The tables Gnumeric and LibreOffice saved (every file of tests/data/spreadsheet_tables but the
// point lists and the script that made them): under --strict --table each gives the IDX of its
// workbook's point list, byte for byte, or fails (status 1) with no IDX, naming the readings it
// weighed; read without --table none gives an IDX at all, and the note says what it looks like.
TEST_F(ConvertTest, SavedSpreadsheetTablesGiveTheIdxOfTheirPointListOrNone) {
  const auto idx_of = [](const std::string& file) {
    const TempDir dir;
    fs::copy_file(testing::test_data_path("spreadsheet_tables/" + file), file);
    const Outcome run = convert(file);
    EXPECT_EQ(run.status, 0) << run.err;
    return read_file(file + ".idx");
  };
  const struct {
    const char* table;
    const char* points;  // nullptr: refused
  } rows[] = {
      {"grouped_ru_utf8_semicolon.csv", "grouped.points.txt"},
      {"grouped_ru_windows1251_semicolon.csv", "grouped.points.txt"},
      {"grouped_ru_utf8_comma.csv", "grouped.points.txt"},
      {"grouped_ru_utf16_tab.txt", "grouped.points.txt"},
      {"grouped_en_utf8_tab.txt", "grouped.points.txt"},
      {"grouped_en_utf8_semicolon.csv", "grouped.points.txt"},
      {"negative_ru_utf8_semicolon.csv", "negative.points.txt"},
      {"negative_ru_utf16_tab.txt", "negative.points.txt"},
      {"negative_ru_windows1251_semicolon.csv", nullptr},
      {"catalogue_ru_windows1251_semicolon.csv", "grouped.points.txt"},
      {"catalogue_ru_utf8_tab.txt", "grouped.points.txt"},
      {"two_row_header_ru_utf8_semicolon.csv", "grouped.points.txt"},
      {"grouped_lo_ru_utf8_semicolon.csv", "grouped.points.txt"},
      {"grouped_lo_ru_windows1251_semicolon.csv", "grouped.points.txt"},
      {"grouped_lo_ru_utf8_comma.csv", "grouped.points.txt"},
      {"grouped_lo_ru_utf16_tab.txt", "grouped.points.txt"},
      {"grouped_lo_en_utf8_comma.csv", "grouped.points.txt"},
      {"catalogue_lo_ru_utf8_comma.csv", "grouped.points.txt"},
      {"catalogue_lo_ru_windows1251_semicolon.csv", "grouped.points.txt"},
  };
  // A table saved into the folder is checked here too: it needs a row above.
  for (const fs::directory_entry& entry : fs::directory_iterator(testing::test_data_path("spreadsheet_tables"))) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".points.txt") || name == "make_tables.sh") continue;
    EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows), [&](const auto& row) { return name == row.table; }))
        << name << " is in the folder but not in the table of this test";
  }
  for (const auto& row : rows) {
    SCOPED_TRACE(row.table);
    const std::string expected = row.points != nullptr ? idx_of(row.points) : "";
    const TempDir dir;
    fs::copy_file(testing::test_data_path(std::string("spreadsheet_tables/") + row.table), "t.csv");
    const Outcome table = convert("--strict --table t.csv");
    if (row.points != nullptr) {
      ASSERT_EQ(table.status, 0) << table.err;
      EXPECT_EQ(read_file("t.csv.idx"), expected);
      fs::remove("t.csv.idx");
    } else {
      EXPECT_EQ(table.status, 1);
      EXPECT_FALSE(fs::exists("t.csv.idx"));
      EXPECT_NE(table.err.find("t.csv: прочтение 1: "), std::string::npos) << table.err;
    }
    const Outcome as_list = convert("--strict t.csv");
    EXPECT_NE(as_list.status, 0) << "read as a point list";
    EXPECT_FALSE(fs::exists("t.csv.idx"));
    EXPECT_NE(as_list.err.find("t.csv: похоже на таблицу ("), std::string::npos) << as_list.err;
  }
}

// A file that is no list of text is refused before anything is written, whatever its name:
// never an IDX of no points.
TEST_F(ConvertTest, WorkbooksKorvaniDoesNotReadAreRefused) {
  const struct {
    const char* why;
    const char* fixture;
    const char* name;
    const char* refusal;
  } rows[] = {
      {"an Excel 97-2003 workbook", "catalogue.xls", "catalogue.xls",
       "книга Excel 97–2003 (.xls) или книга, зашифрованная паролем"},
      {"an Excel 97-2003 workbook under a password", "encrypted.xls", "encrypted.xls",
       "книга Excel 97–2003 (.xls) или книга, зашифрованная паролем"},
      {"an .ods under a password", "encrypted.ods", "encrypted.ods", "книга, зашифрованная паролем"},
      {"a ZIP that holds a point list, named as one", "not_a_workbook.zip", "list.txt", "архив ZIP, но не книга"},
  };
  for (const auto& row : rows) {
    for (const char* options : {"", "--table --strict "}) {
      SCOPED_TRACE(std::string(row.why) + " " + options);
      TempDir fresh;
      write_file(row.name, testing::test_data(std::string("workbooks/") + row.fixture));
      const Outcome run = convert(options + std::string(row.name));
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind(std::string(row.name) + ": Файл \"" + row.name + "\" — " + row.refusal, 0), 0u) << run.err;
      EXPECT_NE(run.err.find("сохраните книгу как .xlsx, .ods или CSV"), std::string::npos) << run.err;
      EXPECT_EQ(listing(fresh.path()), std::vector<std::string>{row.name});
    }
  }
}

// A workbook a spreadsheet wrote is read as a table with or without --table: each sheet gives
// the IDX of the point list it holds, byte for byte, from the values the cells store.
TEST_F(ConvertTest, WorkbooksGiveTheIdxOfTheirPointList) {
  const auto idx_of = [](const std::string& points) {
    const TempDir list_dir;
    write_file("list.txt", testing::test_data("workbooks/" + points));
    const Outcome run = convert("list.txt");
    EXPECT_EQ(run.status, 0) << run.err;
    return read_file("list.txt.idx");
  };
  const std::string catalogue = idx_of("catalogue.points.txt");
  const std::string numbered = idx_of("numbered.points.txt");
  const struct {
    const char* why;
    const char* options;
    const std::string& idx;
    const char* sheet;  // as the settings line names it
  } rows[] = {
      {"the first sheet with data", "", catalogue, "Каталог"},
      {"the same under --table", "--table ", catalogue, "Каталог"},
      {"a sheet by its name", "--sheet Points ", numbered, "Points"},
      {"a sheet by its number", "--sheet 3 ", numbered, "Points"},
      {"a sheet by its Cyrillic name, under --table", "--table --sheet Каталог ", catalogue, "Каталог"},
  };
  for (const char* book : {"catalogue.xlsx", "catalogue.ods"}) {
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(book) + ": " + row.why);
      const TempDir dir;
      write_file("book", testing::test_data(std::string("workbooks/") + book));
      const Outcome run = convert(std::string(row.options) + "book");
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, "book.idx\n");
      EXPECT_EQ(read_file("book.idx"), row.idx);
      EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
                "book: таблица: лист «" + std::string(row.sheet) + "», " +
                    (row.idx == catalogue ? "пропустить строк: 2" : "пропустить строк: 1") +
                    ", столбцы: имя 1, X 2, Y 3, H 4");
    }
  }
}

// A cell no coordinate can be is a row error naming its cell; a workbook that cannot be read,
// or a sheet that is not there, fails with the reason; none of them gives an IDX.
TEST_F(ConvertTest, AWorkbookThatCannotBeReadFailsWithItsCells) {
  for (const char* book : {"faults.xlsx", "faults.ods"}) {
    SCOPED_TRACE(book);
    const TempDir dir;
    write_file("faults", testing::test_data(std::string("workbooks/") + book));
    const Outcome run = convert("--skip 1 faults");
    EXPECT_EQ(run.status, 1);
    // Three rows of four are faults, so the reading is in doubt too; the faults come first.
    EXPECT_EQ(run.err.rfind("faults: таблица: лист «Sheet1», пропустить строк: 1, столбцы: имя 1, X 2, Y 3, H 4\n"
                            "faults:3: ячейка B3: в столбце 2 (X) «ИСТИНА» — не число\n"
                            "faults:4: ячейка C4: в столбце 3 (Y) «#DIV/0!» — не число\n"
                            "faults:5: ячейка D5: в столбце 4 (H) «2023-03-15» — не число\n",
                            0),
              0u)
        << run.err;
    // A sheet has no separator or decimal mark to choose: its readings are told by rows and columns.
    EXPECT_NE(run.err.find("faults: прочтение 1: пропустить строк: 1, столбцы: имя 1, X 2, Y 3, H 4 — --skip 1 "
                           "--columns 1,2,3,4\nfaults: выберите прочтение параметрами --columns и --skip\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("--separator"), std::string::npos) << run.err;
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"faults"});
  }
  const struct {
    const char* why;
    std::string bytes;
    const char* options;
    const char* message;
  } rows[] = {
      {"a sheet that is not there", testing::test_data("workbooks/catalogue.xlsx"), "--sheet 4 ",
       "book: в книге нет листа «4»; листы: 1 «Лист1 (пустой)», 2 «Каталог», 3 «Points».\n"},
      {"nested entity declarations", testing::test_data("workbooks/entities.xlsx"), "",
       "book: Книга \"book\" не читается: часть xl/worksheets/sheet1.xml объявляет DOCTYPE или сущности XML, которых в "
       "книге не бывает; сохраните книгу как .xlsx, .ods или CSV.\n"},
      {"a workbook inflating to a gigabyte", testing::gigabyte_bomb(), "",
       "book: Книга \"book\" не читается: часть xl/worksheets/sheet1.xml разворачивается больше чем в 100 раз от своего "
       "сжатого размера — это не книга, а архив-бомба; сохраните книгу как .xlsx, .ods или CSV.\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    const TempDir dir;
    write_file("book", row.bytes);
    const Outcome run = convert(std::string(row.options) + "book");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, row.message);
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"book"});
  }
}

TEST_F(ConvertTest, ATableThatCannotBeReadFailsWithItsLines) {
  write_file("t.csv", "Имя;X;Y;H\np1;1,5;2;3\np2;x;2;3\np3;1;2\n");
  const Outcome run = convert("--table t.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "t.csv: таблица: UTF-8, разделитель «;», десятичная запятая, пропустить строк: 1, столбцы: имя 1, X 2, Y 3, "
            "H 4\n"
            "t.csv:3: в столбце 2 (X) «x» — не число\n"
            "t.csv:4: полей в строке: 3, а нужно не меньше 4\n"
            "t.csv: таблица прочитана не наверняка (строка 3: в столбце 2 (X) «x» — не число; строка 4: полей 3, а в "
            "строках точек 4); файл .idx не записан.\n"
            "t.csv: прочтение 1: UTF-8, разделитель «;», десятичная запятая, пропустить строк: 1, столбцы: имя 1, X 2, "
            "Y 3, H 4 — --separator \";\" --decimal , --skip 1 --columns 1,2,3,4\n"
            "t.csv: выберите прочтение параметрами --separator, --decimal, --columns и --skip\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists("t.csv.idx"));

  // Without --table the file is read as a point list, which fails as it always has.
  const Outcome plain = convert("t.csv");
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.err.substr(0, plain.err.find('\n')),
            "t.csv: похоже на таблицу (UTF-8, разделитель «;», десятичная запятая, пропустить строк: 1, столбцы: "
            "имя 1, X 2, Y 3, H 4); файл прочитан как список точек, как есть; чтобы преобразовать таблицу, "
            "добавьте --table");
  EXPECT_NE(plain.err.find("Invalid input"), std::string::npos) << plain.err;
  EXPECT_FALSE(fs::exists("t.csv.idx"));

  for (const char* wrong : {"--separator '|'", "--decimal x", "--encoding koi8", "--columns 1,2,3", "--columns 0,1,2,3",
                            "--columns 1,-,2,3", "--skip -1", "--skip"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(convert(std::string(wrong) + " t.csv").status, 2);
  }
}

// Bytes the encoding recognised has no letter for (0x98 in Windows-1251): the reading is in doubt,
// and the refusal names the option that chooses another encoding.
TEST_F(ConvertTest, ATableWithBytesItsEncodingCannotReadNamesTheEncodingOption) {
  write_file("t.csv", "\xC8\xEC\xFF;X;Y\r\n\xCF\x98;1;2\r\n\xCF" "2;3;4\r\n");
  const Outcome run = convert("--table t.csv");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("t.csv: таблица прочитана не наверняка (строка 2: байты, которые не читаются в кодировке "
                         "Windows-1251); файл .idx не записан.\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(run.err.ends_with("t.csv: кодировку выберите параметром --encoding\n")) << run.err;
  EXPECT_FALSE(fs::exists("t.csv.idx"));
}

// One column for more than one of the name, X, Y and H is always a mistake: refused before any
// file is read, naming the column and its roles.
TEST_F(ConvertTest, AColumnChosenTwiceIsAUsageError) {
  write_file("t.csv", "p1;6512300.12345678;5\n");
  const struct {
    const char* columns;
    const char* message;
  } rows[] = {
      {"1,2,2,2", "korvani-convert: неверное значение --columns «1,2,2,2»: столбец 2 выбран сразу для X, Y и H, "
                  "а каждый столбец можно выбрать только один раз\n"},
      {"1,2,3,1", "korvani-convert: неверное значение --columns «1,2,3,1»: столбец 1 выбран сразу для имени и H, "
                  "а каждый столбец можно выбрать только один раз\n"},
      {"2,2,3,-", "korvani-convert: неверное значение --columns «2,2,3,-»: столбец 2 выбран сразу для имени и X, "
                  "а каждый столбец можно выбрать только один раз\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.columns);
    const Outcome run = convert(std::string("--table --columns ") + row.columns + " t.csv");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), row.message);
    EXPECT_NE(run.err.find("korvani-convert [--yes]"), std::string::npos) << "the usage follows";
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists("t.csv.idx"));
  }
  const Outcome help = convert("--help");
  EXPECT_NE(help.out.find("каждый столбец не больше\n                               одного раза"), std::string::npos)
      << help.out;
  // The row numbers and «нет» are no columns: "-" for both is no repeat.
  const Outcome numbered = convert("--table --separator ';' --decimal . --columns -,2,3,- t.csv");
  EXPECT_EQ(numbered.status, 0) << numbered.err;
}

// The 84-byte table that once overflowed the row's buffer (tests/data/README): with --table, under
// the settings recognised, its one row is the fault it is, and no IDX is written.
TEST_F(ConvertTest, TheTableThatOverflowedTheRowFailsWithItsFault) {
  fs::copy_file(testing::test_data_path("table_name_and_y_in_one_column_84_bytes.csv"), "t.csv");
  const Outcome run = convert("--table t.csv");
  EXPECT_EQ(run.status, 1);
  const std::string field = "«" + std::string(63, '7') + ";» — не число";
  EXPECT_EQ(run.err,
            "t.csv: таблица: UTF-8, разделитель «;», десятичная запятая, пропустить строк: 1, столбцы: имя — номер "
            "строки, X 1, Y 3, H — нет\n"
            "t.csv:2: в столбце 3 (Y) " + field + "\n"
            "t.csv: таблица прочитана не наверняка (строка 2: в столбце 3 (Y) " + field +
                "; заголовок называет столбец X несколько раз: столбец 1 (N (м)), столбец 2 (X)); файл .idx не "
                "записан.\n"
                "t.csv: прочтение 1: UTF-8, разделитель «;», десятичная запятая, пропустить строк: 1, столбцы: имя — "
                "номер строки, X 1, Y 3, H — нет — --separator \";\" --decimal , --skip 1 --columns -,1,3,-\n"
                "t.csv: выберите прочтение параметрами --separator, --decimal, --columns и --skip\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists("t.csv.idx"));
}

// The source is read in one pass, so one that can be read only once converts too.
TEST_F(ConvertTest, ANamedPipeSourceIsConverted) {
  // Opening a pipe for reading waits for a writer, so the writer has to exist before convert()
  // blocks this thread, and to live until the run has ended.
  const testing::PipeWriter pipe("LeicaIdx.txt", testing::guide_text("sample_points.txt"));
  const Outcome run = convert("LeicaIdx.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "LeicaIdx.txt.idx\n");
  EXPECT_EQ(read_file("LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
}

// A point list of n points with varied names and values: its IDX text is many times the
// blocks a file is read and written in.
std::string many_points(int n) {
  // Appended piece by piece: GCC 12 warns of a literal put before a string.
  std::string list = std::to_string(n);
  list.append("\r\n");
  for (int i = 0; i < n; ++i) {
    // For i = 1 the line is "P1 5000007.1 1999999.5 1". The remainders make the number of digits
    // vary from line to line, so the lines do not all have one length.
    list.append("P").append(std::to_string(i)).append(" ").append(std::to_string(5000000 + i * 7));
    list.append(".").append(std::to_string(i % 1000)).append(" ").append(std::to_string(2000000 - i));
    list.append(".5 ").append(std::to_string(i % 300)).append("\r\n");
  }
  return list;
}

// The same list through the window's command code, headless, answering Yes.
std::string through_window_commands(const std::string& source_name) {
  testing::ScriptedHost host;
  MainState state;
  const bool coordinates = source_name.ends_with(".akt");
  (coordinates ? state.file_name2 : state.file_name1) = source_name;
  // A list that reads as a table is loaded as it is, as the command line does without --table.
  if ((coordinates ? load_coordinate_list(state, host) : load_point_list(state, host)) == LoadResult::table) {
    load_pending_as_it_is(state);
  }
  normalise_source(state, host);
  prepare_idx(state, host);
  save_result(state, host);
  return read_file(source_name + ".idx");
}

TEST_F(ConvertTest, SameBytesAsTheWindowCommands) {
  struct Row {
    const char* why;
    std::string name;
    std::string source;
  };
  // The rows vary what the two routes could treat differently: blank lines, tabs, a missing final
  // line end, and names cut inside a letter. Точка and База both lose half a letter at the fifth
  // byte.
  const Row rows[] = {
      {"point sample", "p.txt", testing::guide_text("sample_points.txt")},
      {"coordinate sample", "c.akt", testing::guide_text("sample_coordinates.txt")},
      {"blank lines", "blank.txt", "  2\r\n\r\na 1.0 2.0 3.0\r\n\r\n\r\nb 4 5 6\r\n\r\n"},
      {"tabs", "tabs.txt", "1\r\n12\t1.5\t2.5\t3.5\r\n"},
      {"long and multi-word names", "long.txt", "2\r\nVeryLongName 1 2 3\r\nmy pt 4 5 6\r\n"},
      {"negative and wide values", "wide.txt", "2\r\nn -4379.11 -123456789.5 -1000.25\r\nw 1234567890.1 2 99999.9999\r\n"},
      {"LF only, no final line end", "lf.txt", "1\nx 1 2 3"},
      {"names cut inside a letter", "cyr.txt",
       "2\r\n\xD0\xA2\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB0 1 2 3\r\n\xD0\x91\xD0\xB0\xD0\xB7\xD0\xB0 4 5 6\r\n"},
      {"a list of many blocks", "many.txt", many_points(20000)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    std::string expected;
    {
      // The block ends this folder's life before convert_dir is made. Both routes write the same
      // result name, so in one shared folder a stale file could pass for the program's output.
      TempDir window_dir;
      write_file(row.name, row.source);
      expected = through_window_commands(row.name);
    }
    TempDir convert_dir;
    write_file(row.name, row.source);
    const Outcome run = convert(row.name);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(row.name + ".idx"), expected);
  }
}
#endif

}  // namespace
}  // namespace korvani
