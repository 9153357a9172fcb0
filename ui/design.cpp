/*
 * Describes the program's windows as data: the place, caption, tab position and starting state of
 * their controls, with lookups that work on any such description. The *_design functions build a
 * window's description on the first call and return the same constant object afterwards, so
 * references to it and its controls can be kept. Tab order and browse buttons are derived from the
 * tables, not stored in them. Control names are unique only within a window, so a name needs its
 * window to mean anything.
 */
#include "ui/design.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "version.h"

namespace korvani::ui {

namespace {

using K = ControlKind;
// Short names for the rows below, whose values are positional: name, kind, place as left, top,
// width and height, caption, tab, enabling, visibility, font, wrapping. Swapping the two
// neighbouring flags of a row would still compile where their types agree.
constexpr Enabled enabled = Enabled::yes;
constexpr Enabled disabled = Enabled::no;
constexpr Enabled by_commands = Enabled::by_commands;
constexpr bool shown = true;
constexpr bool hidden = false;
constexpr bool wraps = true;
constexpr bool no_wrap = false;
// Any negative tab means that the control is no tab stop; controls_in_tab_order puts these last
// and tab_stops ends at the first of them.
constexpr int no_tab = -1;

// The names marked by_commands must match the table in control_enabling.cpp, or control_enabled
// throws for them. Tab numbers, not the order of the rows, set the tab sequence.
std::vector<ControlDesign> main_controls() {
  return {
      {"FileNameEdit1", K::file_name_field, {144, 2, 720, 21}, "", 0, by_commands, shown, FontRole::standard, no_wrap},
      {"FileNameEdit2", K::file_name_field, {144, 24, 720, 21}, "", 1, by_commands, shown, FontRole::standard, no_wrap},
      {"BitBtn1", K::close_button, {896, 2, 75, 25}, "Выход", 2, enabled, shown, FontRole::standard, no_wrap},
      {"Memo1", K::pane, {0, 72, 400, 320}, "", 3, enabled, shown, FontRole::pane, wraps},
      {"Memo2", K::pane, {408, 72, 568, 322}, "", 4, enabled, shown, FontRole::pane, no_wrap},
      {"Button1", K::button, {2, 48, 190, 19}, "Читать из файла LeicaIdx.txt", 5, by_commands, shown,
       FontRole::standard, no_wrap},
      {"Button2", K::button, {200, 48, 195, 19}, "Читать из файла LeicaIdx.akt", 6, by_commands, shown,
       FontRole::standard, no_wrap},
      {"Button3", K::button, {2, 400, 393, 19}, "Упорядочить файл LeicaIdx.txt (*.akt)", 7, by_commands, shown,
       FontRole::standard, no_wrap},
      {"Button4", K::button, {408, 48, 465, 19}, "Подготовить для файла LeicaIdx.*.idx", 8, by_commands, shown,
       FontRole::standard, no_wrap},
      {"Button5", K::button, {408, 400, 552, 19}, "Сохранить в файлLeicaIdx.txt.*.idx", 9, by_commands, shown,
       FontRole::standard, no_wrap},
      {"FileNameEdit3", K::file_name_field, {2, 440, 934, 21}, "", 10, disabled, shown, FontRole::standard,
       no_wrap},
      {"Button6", K::button, {896, 40, 75, 25}, "HELP", 11, enabled, shown, FontRole::standard, no_wrap},
      // In the free strip right of the credits, last in the tab sequence, after the original controls.
      {"PlanButton", K::button, {840, 462, 120, 17}, "План точек", 12, by_commands, shown, FontRole::standard, no_wrap},
      {"Label1", K::label, {2, 5, 134, 13}, "Выбрать файл LeicaIdx.txt", no_tab, enabled, shown,
       FontRole::standard, no_wrap},
      {"Label2", K::label, {27, 24, 109, 13}, "или файл LeicaIdx.akt", no_tab, enabled, shown, FontRole::standard,
       no_wrap},
      {"Label3", K::label, {2, 424, 646, 13},
       "Имя файла LeicaIdx.*.idx, подготовленного для загрузки в Leica TCR 405 Power, и путь к папке в которую он "
       "будет сохранен:",
       no_tab, enabled, shown, FontRole::standard, no_wrap},
      {"Label4", K::label, {8, 464, 242, 13}, credits_line(), no_tab, enabled, shown, FontRole::standard, no_wrap},
  };
}

// The guide's panes start hidden, each at its home place in a row of small boxes.
ControlDesign guide_pane(std::string_view name, int home_left, int tab) {
  // The name is passed on as a view, so give it a literal. The box spans 360 to 380, just above
  // the row of buttons at 385, and home_left repeats the left edge of the button below it.
  return {name, K::pane, {home_left, 360, 150, 20}, "", tab, enabled, hidden, FontRole::pane, no_wrap};
}

// Button1 to Button5 are names in the main window too. Here they must not be by_commands:
// control_enabled looks at the name alone and would give them the main window's flags.
std::vector<ControlDesign> guide_controls() {
  return {
      {"BitBtn1", K::ok_button, {700, 411, 75, 19}, "", 0, enabled, shown, FontRole::standard, no_wrap},
      guide_pane("Memo1", 2, 1),
      {"Button1", K::button, {2, 385, 150, 19}, "Руководство пользователя", 2, enabled, shown, FontRole::standard,
       no_wrap},
      {"Button2", K::button, {155, 385, 150, 19}, "ФайлLeicaIdx.txt", 3, enabled, shown, FontRole::standard,
       no_wrap},
      {"Button3", K::button, {310, 385, 150, 19}, "Файл LeicaIdx.akt", 4, enabled, shown, FontRole::standard,
       no_wrap},
      {"Button4", K::button, {465, 385, 150, 19}, "Файл LeicaIdx.txt (преобр.)", 5, enabled, shown,
       FontRole::standard, no_wrap},
      {"Button5", K::button, {620, 385, 150, 19}, "ФайлLeicaIdx.*.idx", 6, enabled, shown, FontRole::standard,
       no_wrap},
      guide_pane("Memo2", 155, 7),
      guide_pane("Memo3", 310, 8),
      guide_pane("Memo4", 465, 9),
      guide_pane("Memo5", 620, 10),
      {"Button6", K::button, {624, 411, 75, 19}, "TEST", 11, enabled, shown, FontRole::standard, no_wrap},
      {"DirectoryEdit1", K::folder_field, {264, 408, 328, 21}, "", 12, enabled, shown, FontRole::standard,
       no_wrap},
      {"Label1", K::label, {8, 411, 246, 13}, credits_line(), no_tab, enabled, shown, FontRole::standard, no_wrap},
  };
}

ControlDesign import_label(std::string_view name, Rect place, std::string caption) {
  return {name, K::label, place, std::move(caption), no_tab, enabled, shown, FontRole::standard, no_wrap};
}

// Has no caption of its own, since a label above the box carries it.
ControlDesign import_choice(std::string_view name, Rect place, int tab) {
  return {name, K::choice, place, "", tab, enabled, shown, FontRole::standard, no_wrap};
}

// Differs from a choice in kind and in the pane font; its text is not wrapped, so a table row
// stays on one line.
ControlDesign import_pane(std::string_view name, Rect place, int tab) {
  return {name, K::pane, place, "", tab, enabled, shown, FontRole::pane, no_wrap};
}

// The choices stand in a grid of four columns, each label above its box: a label has its
// column's width, room for its caption with the mark of a doubt in the interface font, and a
// box room for its longest option («;» точка с запятой, a column's label from the header).
constexpr int choice_width = 177;
// The step is 189: a width of 177 and a gap of 12. The last column ends at 575 + 177 = 752, which
// leaves the same margin of 8 in the 760 wide window as on the left. A change of choice_width must
// keep this sum.
constexpr int choice_left[] = {8, 197, 386, 575};
// The first boxes stand from 23 to 44 and the second from 67 to 88, clear of the labels at 52 and
// 98.
constexpr int first_choice_row = 8, second_choice_row = 52;  // the labels' tops; a box is 15 below

// The column is an index into choice_left and is not checked: 0 to 3.
ControlDesign choice_label(std::string_view name, int column, int row, std::string caption) {
  return import_label(name, {choice_left[column], row, choice_width, 13}, std::move(caption));
}

// The label above is 13 high, so an offset of 15 leaves 2 between them. Label and box must be
// given the same column and row to stand together.
ControlDesign choice_box(std::string_view name, int column, int row, int tab) {
  return import_choice(name, {choice_left[column], row + 15, choice_width, 21}, tab);
}

// Works on its own copy and changes only the starting visibility; place and tab stay set for when
// the control is shown.
ControlDesign hidden_choice(ControlDesign control) {
  control.initially_visible = hidden;
  return control;
}

// The sheet and encoding pairs share one cell, so whoever shows one pair must hide the other. They
// still have separate tab numbers, 0 and 1. ConfirmButton has its place kept at the left end of
// the button row, so showing it moves nothing.
std::vector<ControlDesign> table_import_controls() {
  return {
      // A workbook's sheet, in the encoding's place: a sheet's text has no encoding to choose.
      hidden_choice(choice_label("SheetLabel", 0, first_choice_row, "Лист:")),
      hidden_choice(choice_box("SheetBox", 0, first_choice_row, 0)),
      choice_label("EncodingLabel", 0, first_choice_row, "Кодировка:"),
      choice_box("EncodingBox", 0, first_choice_row, 1),
      choice_label("SeparatorLabel", 1, first_choice_row, "Разделитель:"),
      choice_box("SeparatorBox", 1, first_choice_row, 2),
      choice_label("DecimalLabel", 2, first_choice_row, "Десятичный знак:"),
      choice_box("DecimalBox", 2, first_choice_row, 3),
      choice_label("SkipLabel", 3, first_choice_row, "Пропустить строк:"),
      choice_box("SkipBox", 3, first_choice_row, 4),
      choice_label("NameLabel", 0, second_choice_row, "Имя точки:"),
      choice_box("NameBox", 0, second_choice_row, 5),
      choice_label("XLabel", 1, second_choice_row, "X:"),
      choice_box("XBox", 1, second_choice_row, 6),
      choice_label("YLabel", 2, second_choice_row, "Y:"),
      choice_box("YBox", 2, second_choice_row, 7),
      choice_label("HLabel", 3, second_choice_row, "H:"),
      choice_box("HBox", 3, second_choice_row, 8),
      import_label("TableLabel", {8, 98, 400, 13}, "Таблица (первые строки файла):"),
      import_pane("TablePane", {8, 114, 744, 170}, 9),
      import_label("PointsLabel", {8, 292, 360, 13}, "Список точек, который получится:"),
      import_pane("PointsPane", {8, 308, 368, 220}, 10),
      import_label("ErrorsLabel", {386, 292, 360, 13}, "Строки, которые не прочитаны:"),
      import_pane("ErrorsPane", {384, 308, 368, 220}, 11),
      // Settles the choices the recognition was not sure of, as they stand; shown only then.
      {"ConfirmButton", K::button, {440, 538, 110, 23}, "Всё верно", 12, enabled, hidden, FontRole::standard,
       no_wrap},
      {"ConvertButton", K::button, {556, 538, 110, 23}, "Преобразовать", 13, enabled, shown, FontRole::standard,
       no_wrap},
      {"CancelButton", K::button, {672, 538, 80, 23}, "Отмена", 14, enabled, shown, FontRole::standard, no_wrap},
  };
}

}  // namespace

// A linear search, enough for such short tables. A wrong name is a programming error and throws
// instead of returning null; the message names both the window and the control. The reference
// points into the window's controls and is valid as long as they are.
const ControlDesign& WindowDesign::control(std::string_view wanted) const {
  for (const ControlDesign& c : controls) {
    if (c.name == wanted) return c;
  }
  throw std::out_of_range("the window " + std::string(name) + " has no control " + std::string(wanted));
}

// The closing and confirming buttons count too, so code that treats buttons alike need not list
// the kinds.
bool is_button(ControlKind kind) {
  return kind == ControlKind::button || kind == ControlKind::close_button || kind == ControlKind::ok_button;
}

// These are the kinds that get a browse button, which tab_stops puts right after them.
bool is_field(ControlKind kind) { return kind == ControlKind::file_name_field || kind == ControlKind::folder_field; }

std::vector<const ControlDesign*> controls_in_tab_order(const WindowDesign& design) {
  std::vector<const ControlDesign*> ordered;
  ordered.reserve(design.controls.size());
  // The result points into design.controls, so the design must outlive it; do not pass a
  // temporary.
  for (const ControlDesign& control : design.controls) ordered.push_back(&control);
  std::stable_sort(ordered.begin(), ordered.end(), [](const ControlDesign* a, const ControlDesign* b) {
    // Without this test -1 would sort before 0 and the labels would come first. Tabs 3, -1, 0, -1
    // become 0, 3, -1, -1, and the stable sort keeps controls with equal tabs in the order of the
    // table.
    if ((a->tab < 0) != (b->tab < 0)) return b->tab < 0;
    return a->tab < b->tab;
  });
  return ordered;
}

// The tables have no rows for browse buttons; their names follow from this rule alone, so build
// them here and not by hand.
std::string browse_button_name(std::string_view field) { return std::string(field) + "Browse"; }

std::vector<std::string> tab_stops(const WindowDesign& design) {
  std::vector<std::string> stops;
  for (const ControlDesign* control : controls_in_tab_order(design)) {
    // Enough to stop here, since everything after the first negative tab is negative too.
    if (control->tab < 0) break;
    stops.emplace_back(control->name);
    // The main window starts with FileNameEdit1, FileNameEdit1Browse, FileNameEdit2,
    // FileNameEdit2Browse, BitBtn1. Disabled and hidden controls are listed as well, so a caller
    // that moves the focus has to pass over them itself.
    if (is_field(control->kind)) stops.push_back(browse_button_name(control->name));
  }
  return stops;
}

// Both the window and the field must match. Any other field, such as FileNameEdit3 or the guide's
// DirectoryEdit1, gives an empty name, which the caller must take as no default button.
std::string_view default_button_of(const WindowDesign& design, std::string_view field) {
  struct FieldButton {
    std::string_view window;
    std::string_view field;
    std::string_view button;
  };
  // Each list field's load button; the output field is filled in by the program.
  static constexpr FieldButton buttons[] = {
      {"fMain", "FileNameEdit1", "Button1"},
      {"fMain", "FileNameEdit2", "Button2"},
  };
  for (const FieldButton& b : buttons) {
    if (b.window == design.name && b.field == field) return b.button;
  }
  return {};
}

std::string program_name_and_version() { return "Korvani, v " + std::string(version); }

// Both the main window and the guide show this line, so they cannot differ in the version.
std::string credits_line() { return "Korvani, версия " + std::string(version) + ", 2026. Korvani"; }

// The lists and the table are static because the returned span, and the spans in its entries,
// refer to them after the call. The tall places all end at 382, above the buttons at 385. Those of
// Button2 and Button3 lie side by side (2 to 317, 320 to 635), while that of Button4 starts at 450
// and overlaps the latter.
std::span<const PaneButtonDesign> guide_pane_buttons() {
  static constexpr int after_manual[] = {5, 2, 3, 4};
  static constexpr int after_point_list[] = {5, 1};
  static constexpr int after_coordinate_list[] = {5, 1, 4};
  static constexpr int after_normalised_list[] = {5};
  static constexpr PaneButtonDesign buttons[] = {
      {"Button1", 1, {2, 2, 555, 380}, after_manual},
      {"Button2", 2, {2, 2, 315, 380}, after_point_list},
      {"Button3", 3, {320, 2, 315, 380}, after_coordinate_list},
      {"Button4", 4, {450, 2, 320, 380}, after_normalised_list},
      {"Button5", 5, {1, 2, 771, 380}, {}},
  };
  return buttons;
}

const WindowDesign& main_window_design() {
  // The list is static like the design, and is built before it, so it lives at least as long even
  // if the design only refers to it.
  static const std::vector<ControlDesign> controls = main_controls();
  static const WindowDesign design{
      "fMain",
      program_name_and_version() + " -- Подготовка файла *.idx для загрузки в Leica TCR 405 Power",
      981,
      480,
      true,
      controls,
      {}};
  return design;
}

const WindowDesign& table_import_design() {
  static const std::vector<ControlDesign> controls = table_import_controls();
  // The height follows from the table: the bottom buttons end at 538 + 23 = 561, and 569 leaves a
  // margin of 8.
  static const WindowDesign design{"TableImport", "Импорт таблицы", 760, 569, false, controls, {}};
  return design;
}

const WindowDesign& guide_window_design() {
  static const std::vector<ControlDesign> controls = guide_controls();
  static const WindowDesign design{
      "Guide", program_name_and_version() + " -- Руководство пользователя", 775, 430, false, controls, {}};
  return design;
}

const WindowDesign& plan_window_design() {
  // Has no controls, so control() throws for every name here and tab_stops gives an empty list.
  static const WindowDesign design{"Plan", "План точек", 900, 600, true, {}, {480, 320}};
  return design;
}

}  // namespace korvani::ui
