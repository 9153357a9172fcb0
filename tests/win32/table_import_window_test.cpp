// The import window driven through its real controls with window messages: the load of a table
// opens it over the main window, a choice in a drop-down list redoes what it shows, and
// «Преобразовать» fills the main window's source view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win32/main_window.h"
#include "app/win32/panes.h"
#include "app/win32/table_import_window.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

using namespace testing::win32;

const std::string spreadsheet_csv = "\xC8\xEC\xFF;X;Y;H\r\nP1;10,5;20,25;1\r\nP2;11;21;2\r\n";

std::vector<std::string> rows_of(HWND pane) {
  std::vector<std::string> rows;
  const ui::PaneViewModel& model = win32::pane_interaction(pane)->model();
  for (std::size_t row = 0; row < model.row_count(); ++row) rows.emplace_back(model.row_text(row));
  return rows;
}

// Chooses an option of a drop-down list as a click in its list does: the selection changes and
// the window hears of it.
void choose(HWND window, HWND box, int option) {
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(option), 0);
  SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

TEST(TableImportWindowTest, ChoicesRedoThePointListAndConvertClosesIt) {
  ui::TableImportBehaviour import(spreadsheet_csv, *recognise_table(spreadsheet_csv));
  win32::TableImportWindow window(nullptr, import);
  const win32::Win32Controls& controls = window.controls();
  EXPECT_EQ(window_text_utf8(window.handle()), "Импорт таблицы");
  EXPECT_EQ(SendMessageW(controls.handle("EncodingBox"), CB_GETCURSEL, 0, 0), 3) << "Windows-1251";
  EXPECT_EQ(SendMessageW(controls.handle("HBox"), CB_GETCOUNT, 0, 0), 5) << "«нет» and four columns";

  choose(window.handle(), controls.handle("HBox"), 0);
  EXPECT_EQ(rows_of(controls.handle("PointsPane")),
            (std::vector<std::string>{"     2", "P1 10.5 20.25 0", "P2 11 21 0", ""}));
  choose(window.handle(), controls.handle("DecimalBox"), 0);  // decimal points: "10,5" does not read
  EXPECT_FALSE(IsWindowEnabled(controls.handle("ConvertButton")));
  EXPECT_EQ(rows_of(controls.handle("ErrorsPane")).front(),
            "строка 2: в столбце 2 (X) «10,5» — не число при десятичной точке");
  choose(window.handle(), controls.handle("DecimalBox"), 1);
  ASSERT_TRUE(IsWindowEnabled(controls.handle("ConvertButton")));

  SendMessageW(controls.handle("ConvertButton"), BM_CLICK, 0, 0);
  EXPECT_TRUE(window.closed());
  EXPECT_EQ(import.settings().columns.h, TableColumns::none);
}

// X and Y from one column: the window shows what the layer says, «Преобразовать» disabled and
// the reason in the rows' pane, and a click on the button changes nothing.
TEST(TableImportWindowTest, AColumnChosenTwiceKeepsConvertDisabledAndSaysWhy) {
  ui::TableImportBehaviour import(spreadsheet_csv, *recognise_table(spreadsheet_csv));
  win32::TableImportWindow window(nullptr, import);
  const win32::Win32Controls& controls = window.controls();
  ASSERT_TRUE(IsWindowEnabled(controls.handle("ConvertButton")));
  choose(window.handle(), controls.handle("YBox"), 1);  // column 2, X's
  EXPECT_FALSE(IsWindowEnabled(controls.handle("ConvertButton")));
  EXPECT_EQ(rows_of(controls.handle("ErrorsPane")),
            (std::vector<std::string>{"Преобразовать нельзя:", "столбец 2 выбран сразу для X и Y,",
                                      "а каждый столбец можно выбрать только один раз.",
                                      "Выберите для каждого свой столбец.", ""}));
  SendMessageW(controls.handle("ConvertButton"), BM_CLICK, 0, 0);
  EXPECT_FALSE(window.closed());
  choose(window.handle(), controls.handle("YBox"), 2);
  EXPECT_TRUE(IsWindowEnabled(controls.handle("ConvertButton")));
}

// The width of a control's text in the font it letters it in.
int text_width(HWND control) {
  const std::wstring text = window_text(control);
  HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}

LONG font_height(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font.lfHeight;
}

// A table without a header whose fifth column of numbers is left over: which columns are meant
// is in doubt. The labels of the columns carry the mark, «Преобразовать» waits, and a click on
// «Всё верно» settles it; every label is lettered alike and shows whole, marked or not.
TEST(TableImportWindowTest, ADoubtIsMarkedUntilAllRightIsClicked) {
  const std::string bytes = "P1;1;2;3;4\nP2;5;6;7;8\n";
  ui::TableImportBehaviour import(bytes, *recognise_table(bytes));
  win32::TableImportWindow window(nullptr, import);
  const win32::Win32Controls& controls = window.controls();
  const HWND confirm = controls.handle("ConfirmButton");
  const HWND convert = controls.handle("ConvertButton");
  const auto labels_alike = [&] {
    const LONG height = font_height(controls.handle("EncodingLabel"));
    EXPECT_EQ(height, -11) << "the interface font at 96 DPI";
    for (const ui::ControlDesign& c : controls.design().controls) {
      if (c.kind != ui::ControlKind::label) continue;
      const HWND label = controls.handle(c.name);
      EXPECT_EQ(font_height(label), height) << c.name;
      RECT client{};
      GetClientRect(label, &client);
      EXPECT_LE(text_width(label), client.right) << window_text_utf8(label);
    }
  };
  EXPECT_EQ(window_text_utf8(controls.handle("XLabel")), "X (?):");
  EXPECT_EQ(window_text_utf8(controls.handle("SeparatorLabel")), "Разделитель:");
  EXPECT_TRUE(has_style(confirm, WS_VISIBLE));
  EXPECT_FALSE(IsWindowEnabled(convert));
  EXPECT_EQ(rows_of(controls.handle("ErrorsPane")).front(), "Таблица прочитана не наверняка:");
  labels_alike();
  SendMessageW(convert, BM_CLICK, 0, 0);
  EXPECT_FALSE(window.closed()) << "«Преобразовать» waits";

  SendMessageW(confirm, BM_CLICK, 0, 0);
  EXPECT_EQ(window_text_utf8(controls.handle("XLabel")), "X:");
  EXPECT_FALSE(has_style(confirm, WS_VISIBLE));
  ASSERT_TRUE(IsWindowEnabled(convert));
  EXPECT_EQ(rows_of(controls.handle("ErrorsPane")).front(), "Все строки прочитаны, точек: 2.");
  labels_alike();
  SendMessageW(convert, BM_CLICK, 0, 0);
  EXPECT_TRUE(window.closed());
}

// «Разделитель» shows its option whole: the box is wide enough for its longest text.
TEST(TableImportWindowTest, EveryOptionOfTheSeparatorShowsWhole) {
  ui::TableImportBehaviour import(spreadsheet_csv, *recognise_table(spreadsheet_csv));
  win32::TableImportWindow window(nullptr, import);
  const HWND box = window.controls().handle("SeparatorBox");
  HDC dc = GetDC(box);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  const auto count = SendMessageW(box, CB_GETCOUNT, 0, 0);
  ASSERT_EQ(count, 4);
  // What the closed box shows: its client less the drop-down button and the edges.
  RECT client{};
  GetClientRect(box, &client);
  const int room = client.right - GetSystemMetrics(SM_CXVSCROLL) - 6;
  for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
    std::wstring option(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    option.resize(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(option.data()))));
    SIZE size{};
    GetTextExtentPoint32W(dc, option.c_str(), static_cast<int>(option.size()), &size);
    EXPECT_LE(size.cx, room) << win32::narrow(option);
  }
  SelectObject(dc, old);
  ReleaseDC(box, dc);
}

// The load runs the window's own loop until it closes; a timer plays the surveyor meanwhile.
HWND import_window_seen = nullptr;
void CALLBACK press_convert(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  import_window_seen = FindWindowW(nullptr, L"\u0418\u043C\u043F\u043E\u0440\u0442 \u0442\u0430\u0431\u043B\u0438\u0446\u044B");
  if (!import_window_seen) return;
  // Found by its caption, as a person finds it.
  for (HWND child : children_of(import_window_seen)) {
    if (window_text_utf8(child) == "Преобразовать") PostMessageW(child, BM_CLICK, 0, 0);
  }
}

TEST(TableImportWindowTest, TheLoadOfATableOpensItOverTheMainWindow) {
  testing::TempDir dir;
  testing::write_file("table.csv", spreadsheet_csv);
  testing::ScriptedHost host;
  win32::MainWindow window(&host);
  window.show(SW_SHOWNORMAL);
  window.controls().set_text("FileNameEdit1", "table.csv");

  import_window_seen = nullptr;
  SetTimer(nullptr, 0, 50, press_convert);
  SendMessageW(window.controls().handle("Button1"), BM_CLICK, 0, 0);

  EXPECT_NE(import_window_seen, nullptr) << "no import window";
  EXPECT_TRUE(IsWindowEnabled(window.handle())) << "the main window takes input again";
  EXPECT_EQ(rows_of(window.controls().handle("Memo1")),
            (std::vector<std::string>{"     2", "P1 10.5 20.25 1", "P2 11 21 2", ""}));
  EXPECT_TRUE(IsWindowEnabled(window.controls().handle("Button3")));
  EXPECT_TRUE(host.errors.empty());
}

// A table in doubt: the timer clicks «Преобразовать» first, which loads nothing, then «Всё
// верно» and «Преобразовать».
bool waited_for_the_doubt = false;
void settle_and_convert(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  import_window_seen = FindWindowW(nullptr, L"\u0418\u043C\u043F\u043E\u0440\u0442 \u0442\u0430\u0431\u043B\u0438\u0446\u044B");
  if (!import_window_seen) return;
  HWND confirm = nullptr;
  HWND convert = nullptr;
  for (HWND child : children_of(import_window_seen)) {
    if (window_text_utf8(child) == "Всё верно") confirm = child;
    if (window_text_utf8(child) == "Преобразовать") convert = child;
  }
  if (!confirm || !convert) return;
  SendMessageW(convert, BM_CLICK, 0, 0);
  waited_for_the_doubt = IsWindowVisible(import_window_seen) && !IsWindowEnabled(convert);
  SendMessageW(confirm, BM_CLICK, 0, 0);
  PostMessageW(convert, BM_CLICK, 0, 0);
}

TEST(TableImportWindowTest, ATableInDoubtLoadsOnlyOnceAllRightIsClicked) {
  testing::TempDir dir;
  testing::write_file("numbers.csv", "P1;1;2;3;4\r\nP2;5;6;7;8\r\n");
  testing::ScriptedHost host;
  win32::MainWindow window(&host);
  window.show(SW_SHOWNORMAL);
  window.controls().set_text("FileNameEdit1", "numbers.csv");

  import_window_seen = nullptr;
  waited_for_the_doubt = false;
  SetTimer(nullptr, 0, 50, settle_and_convert);
  SendMessageW(window.controls().handle("Button1"), BM_CLICK, 0, 0);

  EXPECT_NE(import_window_seen, nullptr) << "no import window";
  EXPECT_TRUE(waited_for_the_doubt) << "«Преобразовать» waits for the doubt to be settled";
  EXPECT_EQ(rows_of(window.controls().handle("Memo1")),
            (std::vector<std::string>{"     2", "P1 1 2 3", "P2 5 6 7", ""}));
  EXPECT_TRUE(host.errors.empty());
}

}  // namespace
}  // namespace korvani
