// The import of a table as a surveyor meets it: the load opens the window with what was
// recognised, every choice redoes the point list and the rows that cannot be read, and only
// «Преобразовать» on a table that reads whole changes the main window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/text/utf8.h"
#include "tests/support/test_support.h"
#include "tests/ui/recording_surface.h"
#include "ui/main_window_behaviour.h"
#include "ui/table_import_behaviour.h"

namespace korvani {
namespace {

using testing::RecordingImportSurface;
using testing::RecordingMainSurface;

// A Russian spreadsheet's CSV: Windows-1251, ";", decimal commas, a header row.
const std::string spreadsheet_csv =
    "\xC8\xEC\xFF;X;Y;H\r\n"
    "\xD2\xEE\xF7\xEA\xE0" "1;10,5;20,25;1\r\n"
    "P2;11;21;2\r\n";

// Every test starts with good.txt loaded and table.csv typed but not yet loaded. The test sets
// surface.import_answer first and then clicks Button1, since the answer is played during that
// click.
class TableImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.start();
    testing::write_file("good.txt", "1\r\np 1 2 3\r\n");
    surface.type("FileNameEdit1", "good.txt");
    window.click("Button1");  // a list loaded before the table
    // A fatal failure here keeps the test body from running, so the tests can count on
    // imports_shown being 0 before their own click.
    ASSERT_EQ(surface.imports_shown, 0) << "a point list never opens the import";
    testing::write_file("table.csv", spreadsheet_csv);
    surface.type("FileNameEdit1", "table.csv");
  }

  testing::TempDir dir;
  RecordingMainSurface surface;
  testing::ScriptedHost host;
  ui::MainWindowBehaviour window{surface, host};
};

TEST_F(TableImportTest, ConvertPutsThePointListInTheSourceViewAndTheLoadGoesOn) {
  surface.import_answer = [](ui::TableImportBehaviour& import, RecordingImportSurface& shown) {
    EXPECT_EQ(shown.choices["EncodingBox"].second, 3) << "Windows-1251";
    EXPECT_EQ(shown.choices["SeparatorBox"].first[static_cast<std::size_t>(shown.choices["SeparatorBox"].second)],
              "«;» точка с запятой");
    EXPECT_EQ(shown.choices["DecimalBox"].second, 1) << "comma";
    EXPECT_EQ(shown.choices["SkipBox"].second, 1);
    EXPECT_EQ(shown.choices["NameBox"].first[static_cast<std::size_t>(shown.choices["NameBox"].second)],
              "столбец 1 (Имя)");
    EXPECT_EQ(shown.choices["HBox"].first.front(), "нет");
    EXPECT_EQ(shown["TableLabel"].text, "Таблица (первые строки файла):");
    EXPECT_EQ(shown["TablePane"].text,
              "   1 пропущена: Имя    | X    | Y     | H\r\n"
              "   2            Точка1 | 10,5 | 20,25 | 1\r\n"
              "   3            P2     | 11   | 21    | 2\r\n");
    EXPECT_EQ(shown["PointsPane"].text, "     2\r\nТочка1 10.5 20.25 1\r\nP2 11 21 2\r\n");
    EXPECT_EQ(shown["ErrorsPane"].text, "Все строки прочитаны, точек: 2.\r\n");
    EXPECT_TRUE(shown["ConvertButton"].enabled);
    import.click("ConvertButton");
  };
  window.click("Button1");

  EXPECT_EQ(surface.imports_shown, 1);
  EXPECT_EQ(surface["Memo1"].text, "     2\r\nТочка1 10.5 20.25 1\r\nP2 11 21 2\r\n");
  EXPECT_EQ(surface["FileNameEdit3"].text, "table.csv.idx");
  EXPECT_TRUE(surface["Button3"].enabled);
  EXPECT_FALSE(surface["Button2"].enabled);
  EXPECT_EQ(window.state().source_line(3), 3u) << "the view's lines lead back to the table's";
  EXPECT_FALSE(window.state().pending_table);
  host.messages.clear();
  window.click("Button3");
  EXPECT_TRUE(host.errors.empty());
  EXPECT_TRUE(window.state().enabled.prepare);
  EXPECT_EQ(window.state().points.size(), 2u);
}

TEST_F(TableImportTest, ARowThatCannotBeReadHoldsConvertBackAndCancelChangesNothing) {
  // The text of good.txt, loaded in SetUp; a cancelled import has to leave exactly this in the
  // view.
  const std::string before = surface["Memo1"].text;
  surface.import_answer = [](ui::TableImportBehaviour& import, RecordingImportSurface& shown) {
    import.choose("DecimalBox", 0);  // decimal points: "10,5" no longer reads
    // The row number counts the table's own lines, header included, so the first data row is
    // reported as 2.
    EXPECT_EQ(shown["ErrorsPane"].text, "строка 2: в столбце 2 (X) «10,5» — не число при десятичной точке\r\n");
    EXPECT_FALSE(shown["ConvertButton"].enabled);
    import.click("ConvertButton");
    // Tests that the optional is empty, meaning the window has not been closed at all.
    EXPECT_FALSE(shown.converted) << "«Преобразовать» does nothing while a row cannot be read";
    import.choose("DecimalBox", 1);
    import.choose("HBox", 0);  // no heights
    import.choose("NameBox", 0);  // points numbered
    EXPECT_EQ(shown["PointsPane"].text, "     2\r\n1 10.5 20.25 0\r\n2 11 21 0\r\n");
    EXPECT_TRUE(shown["ConvertButton"].enabled);
    import.click("CancelButton");
    // Here the optional must hold false, so the window did close, without converting; an empty
    // optional would not compare equal.
    EXPECT_EQ(shown.converted, false);
  };
  window.click("Button1");

  EXPECT_EQ(surface.imports_shown, 1);
  EXPECT_EQ(surface["Memo1"].text, before);
  // The output name still follows the loaded list, although FileNameEdit1 already reads table.csv.
  EXPECT_EQ(surface["FileNameEdit3"].text, "good.txt.idx");
  EXPECT_FALSE(window.state().pending_table);
  EXPECT_TRUE(host.errors.empty());
}

// X and Y from one column, or the names from a coordinate's: always a mistake. The window keeps
// «Преобразовать» disabled and says why where the rows that cannot be read are shown.
TEST_F(TableImportTest, AColumnChosenTwiceHoldsConvertBackAndTheWindowSaysWhy) {
  surface.import_answer = [](ui::TableImportBehaviour& import, RecordingImportSurface& shown) {
    import.choose("YBox", 1);  // X and Y both from column 2
    EXPECT_EQ(shown["ErrorsPane"].text,
              "Преобразовать нельзя:\r\n"
              "столбец 2 выбран сразу для X и Y,\r\n"
              "а каждый столбец можно выбрать только один раз.\r\n"
              "Выберите для каждого свой столбец.\r\n");
    EXPECT_EQ(shown["PointsPane"].text, "") << "no point list results";
    EXPECT_FALSE(shown["ConvertButton"].enabled);
    EXPECT_FALSE(import.can_convert());
    import.click("ConvertButton");
    EXPECT_FALSE(shown.converted) << "«Преобразовать» does nothing while a column is chosen twice";

    import.choose("HBox", 3);  // H from column 3, Y's own column as well, once Y is chosen again
    import.choose("YBox", 2);
    EXPECT_EQ(shown["ErrorsPane"].text,
              "Преобразовать нельзя:\r\n"
              "столбец 3 выбран сразу для Y и H,\r\n"
              "а каждый столбец можно выбрать только один раз.\r\n"
              "Выберите для каждого свой столбец.\r\n");
    import.choose("NameBox", 3);  // the names from Y's and H's column too
    EXPECT_EQ(shown["ErrorsPane"].text,
              "Преобразовать нельзя:\r\n"
              "столбец 3 выбран сразу для имени, Y и H,\r\n"
              "а каждый столбец можно выбрать только один раз.\r\n"
              "Выберите для каждого свой столбец.\r\n");
    import.choose("NameBox", 1);
    import.choose("HBox", 4);
    EXPECT_EQ(shown["ErrorsPane"].text, "Все строки прочитаны, точек: 2.\r\n");
    EXPECT_EQ(shown["PointsPane"].text, "     2\r\nТочка1 10.5 20.25 1\r\nP2 11 21 2\r\n");
    EXPECT_TRUE(shown["ConvertButton"].enabled);
    import.choose("XBox", 0);  // the names' column for X
    EXPECT_NE(shown["ErrorsPane"].text.find("столбец 1 выбран сразу для имени и X"), std::string::npos);
    EXPECT_FALSE(shown["ConvertButton"].enabled);
    import.click("CancelButton");
  };
  window.click("Button1");

  EXPECT_EQ(surface.imports_shown, 1);
  EXPECT_FALSE(window.state().pending_table);
  EXPECT_EQ(surface["FileNameEdit3"].text, "good.txt.idx") << "nothing changed";
  EXPECT_TRUE(host.errors.empty());
}

// The converter given the same column twice is safe too (the fuzzer tries every choice); the
// window only refuses it. A conversion handed in under such settings is not taken.
TEST(TableImportChoices, ATableProposedWithAColumnTwiceIsNotConverted) {
  const std::string bytes = "p;1;2\n";
  const TableSettings twice{TextEncoding::utf8, Separator::semicolon, DecimalMark::point, 0,
                            {0, 1, 1, TableColumns::none}};
  ui::TableImportBehaviour import(bytes, TableRecognition{twice, {}, {}}, convert_table(bytes, twice));
  EXPECT_FALSE(import.can_convert());
  EXPECT_EQ(import.conversion().points, 0u);
  EXPECT_NE(import.errors_text().find("столбец 2 выбран сразу для X и Y"), std::string::npos);

  // Two columns each chosen twice: a line for each.
  const TableSettings two_pairs{TextEncoding::utf8, Separator::semicolon, DecimalMark::point, 0, {0, 0, 1, 1}};
  const ui::TableImportBehaviour pairs(bytes, TableRecognition{two_pairs, {}, {}});
  EXPECT_EQ(pairs.errors_text(),
            "Преобразовать нельзя:\r\n"
            "столбец 1 выбран сразу для имени и X,\r\n"
            "столбец 2 выбран сразу для Y и H,\r\n"
            "а каждый столбец можно выбрать только один раз.\r\n"
            "Выберите для каждого свой столбец.\r\n");
}

TEST(TableImportChoices, EveryChoiceListsItsOptionsAndShowsTheChosenOne) {
  const std::string bytes = "a;b;c\n1;2;3\n";
  ui::TableImportBehaviour import(bytes, *recognise_table(bytes));
  // NameBox and HBox begin with an entry that is no column, so column 3 has index 3 in HBox, while
  // XBox lists columns alone and column 1 has index 0. With just three columns, none is left for
  // the name.
  const struct {
    const char* control;
    std::vector<std::string> options;
    int chosen;
  } rows[] = {
      {"EncodingBox", {"UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1251"}, 0},
      {"SeparatorBox", {"табуляция", "«;» точка с запятой", "«,» запятая", "пробелы"}, 1},
      {"DecimalBox", {"точка", "запятая"}, 0},
      {"NameBox", {"номер строки", "столбец 1", "столбец 2", "столбец 3"}, 0},
      {"XBox", {"столбец 1", "столбец 2", "столбец 3"}, 0},
      {"HBox", {"нет", "столбец 1", "столбец 2", "столбец 3"}, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.control);
    EXPECT_EQ(import.options(row.control), row.options);
    EXPECT_EQ(import.chosen(row.control), row.chosen);
  }
  EXPECT_EQ(import.options("SkipBox").size(), 21u);
  import.choose("XBox", 7);  // out of the list: ignored
  // XBox has three options, 0 to 2, so choosing 7 leaves the recognised column in place.
  EXPECT_EQ(import.chosen("XBox"), 0);
}

// A reading the recognition is not sure of: the window marks the choices in doubt, says why
// before anything else in the rows' pane, and «Преобразовать» waits for the surveyor's word.
TEST(TableImportDoubts, TheChoicesInDoubtAreMarkedAndConvertWaits) {
  const std::vector<std::string> plain{"Кодировка:", "Разделитель:", "Десятичный знак:", "Пропустить строк:",
                                       "Имя точки:", "X:",           "Y:",               "H:"};
  const std::vector<std::string> labels{"EncodingLabel", "SeparatorLabel", "DecimalLabel", "SkipLabel",
                                        "NameLabel",     "XLabel",         "YLabel",       "HLabel"};
  const struct {
    const char* why;
    std::string bytes;
    std::vector<std::string> marked;  // the labels with «(?)»
    std::string doubts;               // the first lines of the rows' pane
  } rows[] = {
      {"no header and a column of numbers left over: which are X, Y and H?",
       "P1;1;2;3;4\n"
       "P2;5;6;7;8\n",
       {"NameLabel", "XLabel", "YLabel", "HLabel"},
       "Таблица прочитана не наверняка:\r\n"
       "столбец 5 с числами не выбран, а заголовка,\r\n"
       "    который назвал бы столбцы, нет\r\n"},
      {"a row of a field more: another separator may be meant",
       "Name;X;Y;H\n"
       "P1;1;2;3\n"
       "P2;4;5;6;7\n",
       {"SeparatorLabel"},
       "Таблица прочитана не наверняка:\r\n"
       "строка 3: полей 5, а в строках точек 4\r\n"},
      {"decimal commas and points mixed: either mark reads most of it",
       "Name;X;Y;H\n"
       "P1;1,5;2;3\n"
       "P2;4.5;5;6\n"
       "P3;7;8;9\n",
       {"DecimalLabel"},
       "Таблица прочитана не наверняка:\r\n"
       "строка 2: в столбце 2 (X) «1,5» — не число при\r\n"
       "    десятичной точке\r\n"},
      {"a byte Windows-1251 has no letter for: another encoding may be meant",
       "\xC8\xEC\xFF;X;Y\r\n\xCF\x98;1;2\r\n\xCF" "2;3;4\r\n",
       {"EncodingLabel"},
       "Таблица прочитана не наверняка:\r\n"
       "строка 2: байты, которые не читаются в кодировке\r\n"
       "    Windows-1251\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    const std::optional<TableRecognition> recognised = recognise_table(row.bytes);
    ASSERT_TRUE(recognised && !recognised->sure());
    ui::TableImportBehaviour import(row.bytes, *recognised);
    testing::RecordingImportSurface shown;
    import.start(shown);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const bool marked = std::find(row.marked.begin(), row.marked.end(), labels[i]) != row.marked.end();
      std::string caption = plain[i];
      if (marked) caption.insert(caption.size() - 1, " (?)");
      EXPECT_EQ(shown[labels[i]].text, caption);
    }
    EXPECT_TRUE(shown["ErrorsPane"].text.starts_with(row.doubts)) << shown["ErrorsPane"].text;
    // Each doubt is read whole, without scrolling the pane sideways.
    const std::string& pane = shown["ErrorsPane"].text;
    const std::string_view doubts(pane.data(), pane.find("\r\n\r\n"));
    for (std::size_t start = 0; start < doubts.size();) {
      const std::size_t end = std::min(doubts.find("\r\n", start), doubts.size());
      EXPECT_LE(utf8::code_points(doubts.substr(start, end - start)), 50u) << doubts.substr(start, end - start);
      start = end + 2;
    }
    EXPECT_NE(shown["ErrorsPane"].text.find("Проверьте настройки, отмеченные «(?)»"), std::string::npos);
    EXPECT_TRUE(shown["ConfirmButton"].visible);
    EXPECT_FALSE(shown["ConvertButton"].enabled);
    EXPECT_FALSE(import.can_convert());
    import.click("ConvertButton");
    EXPECT_FALSE(shown.converted) << "«Преобразовать» waits";
  }
}

// «Всё верно» takes the reading as it stands: the marks go, the button with them, and the
// rows' pane says what the rows give; a choice in the box in doubt settles that doubt alone,
// whichever option it is, and a choice elsewhere settles none.
TEST(TableImportDoubts, ConfirmOrAChoiceInTheDoubtfulBoxSettlesIt) {
  const std::string numbers = "P1;1;2;3;4\nP2;5;6;7;8\n";
  ui::TableImportBehaviour confirmed(numbers, *recognise_table(numbers));
  testing::RecordingImportSurface shown;
  confirmed.start(shown);
  confirmed.choose("EncodingBox", 0);
  EXPECT_EQ(shown["XLabel"].text, "X (?):") << "the encoding is no answer to the columns";
  EXPECT_FALSE(shown["ConvertButton"].enabled);
  confirmed.click("ConfirmButton");
  EXPECT_EQ(shown["XLabel"].text, "X:");
  EXPECT_EQ(shown["NameLabel"].text, "Имя точки:");
  EXPECT_FALSE(shown["ConfirmButton"].visible);
  EXPECT_EQ(shown.focus, "ConvertButton");
  EXPECT_EQ(shown["ErrorsPane"].text, "Все строки прочитаны, точек: 2.\r\n");
  ASSERT_TRUE(shown["ConvertButton"].enabled);
  confirmed.click("ConvertButton");
  EXPECT_EQ(shown.converted, true);

  // Decimal marks mixed, and a field more in one row: doubts of two choices.
  const std::string mixed = "Name;X;Y;H\nP1;1,5;2;3\nP2;4.5;5;6\nP3;7;8;9\nP4;7;8;9;1\n";
  ui::TableImportBehaviour chosen(mixed, *recognise_table(mixed));
  testing::RecordingImportSurface window;
  chosen.start(window);
  ASSERT_EQ(window["DecimalLabel"].text, "Десятичный знак (?):");
  ASSERT_EQ(window["SeparatorLabel"].text, "Разделитель (?):");
  chosen.choose("DecimalBox", chosen.chosen("DecimalBox"));  // kept as it was, but chosen
  EXPECT_EQ(window["DecimalLabel"].text, "Десятичный знак:");
  EXPECT_EQ(window["SeparatorLabel"].text, "Разделитель (?):");
  EXPECT_TRUE(window["ConfirmButton"].visible);
  EXPECT_EQ(chosen.doubts().size(), 1u);
  EXPECT_NE(window["ErrorsPane"].text.find("полей 5"), std::string::npos);
  chosen.choose("SeparatorBox", chosen.chosen("SeparatorBox"));
  EXPECT_TRUE(chosen.doubts().empty());
  EXPECT_FALSE(window["ConfirmButton"].visible);
  EXPECT_FALSE(window["ErrorsPane"].text.starts_with("Таблица прочитана не наверняка")) << "only the rows remain";
  EXPECT_FALSE(window["ConvertButton"].enabled) << "rows that cannot be read still hold it back";
}

// A sure reading has nothing to settle: no mark, no «Всё верно».
TEST(TableImportDoubts, ASureReadingShowsNoMarkAndNoConfirm) {
  ui::TableImportBehaviour import(spreadsheet_csv, *recognise_table(spreadsheet_csv));
  testing::RecordingImportSurface shown;
  import.start(shown);
  EXPECT_EQ(shown["SeparatorLabel"].text, "Разделитель:");
  EXPECT_EQ(shown["HLabel"].text, "H:");
  EXPECT_FALSE(shown["ConfirmButton"].visible);
  EXPECT_TRUE(shown["ConvertButton"].enabled);
}

// The load of a table in doubt: a click on «Преобразовать» before the doubt is settled loads
// nothing; «Всё верно», then «Преобразовать», loads the point list.
TEST_F(TableImportTest, ATableInDoubtIsLoadedOnlyOnceSettled) {
  testing::write_file("numbers.csv", "P1;1;2;3;4\r\nP2;5;6;7;8\r\n");
  surface.type("FileNameEdit1", "numbers.csv");
  surface.import_answer = [](ui::TableImportBehaviour& import, RecordingImportSurface& shown) {
    import.click("ConvertButton");
    EXPECT_FALSE(shown.converted);
  };
  window.click("Button1");
  EXPECT_EQ(surface.imports_shown, 1);
  EXPECT_EQ(surface["FileNameEdit3"].text, "good.txt.idx") << "nothing loaded";
  EXPECT_FALSE(window.state().pending_table);

  surface.import_answer = [](ui::TableImportBehaviour& import, RecordingImportSurface& shown) {
    import.click("ConfirmButton");
    import.click("ConvertButton");
    EXPECT_EQ(shown.converted, true);
  };
  window.click("Button1");
  EXPECT_EQ(surface.imports_shown, 2);
  EXPECT_EQ(surface["Memo1"].text, "     2\r\nP1 1 2 3\r\nP2 5 6 7\r\n");
  EXPECT_EQ(surface["FileNameEdit3"].text, "numbers.csv.idx");
  EXPECT_TRUE(host.errors.empty());
}

// A title above the header is the widest field of the first lines; the grid's columns stay as
// wide as the fields below it, and the empty cells a spreadsheet writes after it are left out.
TEST(TableImportGrid, ATitleRowDoesNotWidenTheFirstColumn) {
  const std::string bytes = "Каталог координат пунктов;;;\r\nИмя;X;Y;H\r\nP1;10,5;20;1\r\nP22;11;21;\r\n";
  const ui::TableImportBehaviour import(bytes, *recognise_table(bytes));
  EXPECT_EQ(import.table_text(),
            "   1 пропущена: Каталог координат пунктов\r\n"
            "   2 пропущена: Имя | X    | Y  | H\r\n"
            "   3            P1  | 10,5 | 20 | 1\r\n"
            "   4            P22 | 11   | 21\r\n");
}

}  // namespace
}  // namespace korvani

namespace korvani {
namespace {

// A workbook loaded as a point list opens the import on its first sheet with data, «Лист» in the
// encoding's place; another sheet is another table; the road goes on to the IDX of the point list.
class WorkbookImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.start();
    testing::write_file("catalogue.xlsx", testing::test_data("workbooks/catalogue.xlsx"));
    surface.type("FileNameEdit1", "catalogue.xlsx");
  }

  testing::TempDir dir;
  RecordingMainSurface surface;
  testing::ScriptedHost host;
  ui::MainWindowBehaviour window{surface, host};
};

TEST_F(WorkbookImportTest, TheSheetIsChosenAndConvertedToItsPointList) {
  surface.import_answer = [](ui::TableImportBehaviour& import, RecordingImportSurface& shown) {
    EXPECT_EQ(shown.choices["SheetBox"].first,
              (std::vector<std::string>{"Лист1 (пустой)", "Каталог", "Points"}));
    EXPECT_EQ(shown.choices["SheetBox"].second, 1) << "the first sheet with data";
    EXPECT_TRUE(shown["SheetBox"].visible);
    EXPECT_TRUE(shown["SheetLabel"].visible);
    EXPECT_FALSE(shown["EncodingBox"].visible);
    EXPECT_FALSE(shown["EncodingLabel"].visible);
    EXPECT_FALSE(shown["SeparatorBox"].enabled);
    EXPECT_FALSE(shown["DecimalBox"].enabled);
    EXPECT_EQ(shown["TableLabel"].text, "Таблица (первые строки листа):");
    EXPECT_EQ(shown.choices["SkipBox"].second, 2);
    EXPECT_EQ(shown["PointsPane"].text,
              "     3\r\n0012 2254100.125 6512300.5 101.3\r\nRp7 147.005 6535026.39 99.875\r\n"
              "Точка9 2254105 6512310 99.5\r\n");
    import.choose("SheetBox", 2);
    EXPECT_EQ(shown.choices["SheetBox"].second, 2);
    EXPECT_EQ(shown.choices["SkipBox"].second, 1);
    EXPECT_EQ(shown["PointsPane"].text,
              "     3\r\n1 588240 2254100 325\r\n2 593500.25 2325500.75 215.7\r\n3 -0.001 0.0000001 0\r\n");
    import.choose("SheetBox", 1);
    EXPECT_EQ(shown.choices["SkipBox"].second, 2);
    import.click("ConvertButton");
  };
  window.click("Button1");
  ASSERT_EQ(surface.imports_shown, 1);
  EXPECT_EQ(surface["Memo1"].text,
            "     3\r\n0012 2254100.125 6512300.5 101.3\r\nRp7 147.005 6535026.39 99.875\r\n"
            "Точка9 2254105 6512310 99.5\r\n");
  EXPECT_EQ(surface["FileNameEdit3"].text, "catalogue.xlsx.idx");
  EXPECT_EQ(window.state().source_line(4), 6u) << "the view's lines lead back to the sheet's rows, past its empty one";
  window.click("Button3");
  window.click("Button4");
  window.click("Button5");
  EXPECT_TRUE(host.errors.empty()) << host.errors.front();
  EXPECT_TRUE(std::filesystem::exists("catalogue.xlsx.idx"));
}

TEST_F(WorkbookImportTest, ARowOfASheetNamesItsCell) {
  testing::write_file("faults.ods", testing::test_data("workbooks/faults.ods"));
  surface.type("FileNameEdit1", "faults.ods");
  surface.import_answer = [](ui::TableImportBehaviour& import, RecordingImportSurface& shown) {
    import.choose("SkipBox", 1);
    // Three rows of four are faults, so the reading is in doubt too: the rows follow the doubts.
    EXPECT_TRUE(shown["ErrorsPane"].text.ends_with(
              "строка 3: ячейка B3: в столбце 2 (X) «ИСТИНА» — не число\r\n"
              "строка 4: ячейка C4: в столбце 3 (Y) «#DIV/0!» — не число\r\n"
              "строка 5: ячейка D5: в столбце 4 (H) «2023-03-15» — не число\r\n"))
        << shown["ErrorsPane"].text;
    EXPECT_FALSE(shown["ConvertButton"].enabled);
    import.click("CancelButton");
  };
  window.click("Button1");
  EXPECT_EQ(surface.imports_shown, 1);
  EXPECT_FALSE(window.state().pending_table);
}

// A workbook Korvani does not read, or cannot, is refused at the load: no import opens.
TEST_F(WorkbookImportTest, AWorkbookThatCannotBeReadIsRefusedWithItsReason) {
  testing::write_file("entities.xlsx", testing::test_data("workbooks/entities.xlsx"));
  surface.type("FileNameEdit1", "entities.xlsx");
  window.click("Button1");
  EXPECT_EQ(surface.imports_shown, 0);
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"Книга \"entities.xlsx\" не читается: часть xl/worksheets/sheet1.xml объявляет "
                                     "DOCTYPE или сущности XML, которых в книге не бывает; сохраните книгу как .xlsx, "
                                     ".ods или CSV."});
}

}  // namespace
}  // namespace korvani
