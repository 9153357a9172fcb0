#include "ui/table_import_behaviour.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "pipeline/text/utf8.h"
#include "ui/box_lines.h"
#include "ui/design.h"

namespace korvani::ui {

namespace {

// The longest line the rows' pane shows without scrolling.
constexpr std::size_t errors_pane_letters = 50;

// The grid shows a sheet's rows, not a file's lines.
constexpr std::string_view sheet_table_caption = "Таблица (первые строки листа):";

constexpr auto encodings =
    std::to_array({TextEncoding::utf8, TextEncoding::utf16le, TextEncoding::utf16be, TextEncoding::windows1251});
constexpr int skip_choices = 21;  // 0 to 20 lines

constexpr std::string_view choices[] = {"SheetBox", "EncodingBox", "SeparatorBox", "DecimalBox", "SkipBox",
                                        "NameBox",  "XBox",        "YBox",         "HBox"};

// The fields of a row the grid shows: the empty cells at its end, which a spreadsheet writes up
// to its widest row, read as nothing and are left out.
std::size_t shown_fields(const std::vector<std::string>& row) {
  std::size_t shown = row.size();
  while (shown > 0 && row[shown - 1].empty()) --shown;
  return shown;
}

// The fields of a row padded to the columns' widths, in letters. A row's last field needs no
// padding, so it does not widen its column: a title above the table leaves the columns as wide
// as the fields below it (and stands out past them).
std::vector<std::size_t> grid_widths(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    const std::size_t shown = shown_fields(row);
    if (widths.size() < shown) widths.resize(shown);
    for (std::size_t i = 0; i + 1 < shown; ++i) widths[i] = std::max(widths[i], utf8::code_points(row[i]));
  }
  return widths;
}

std::string grid_line(const std::vector<std::string>& row, const std::vector<std::size_t>& widths) {
  std::string line;
  const std::size_t shown = shown_fields(row);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) line += " | ";
    line += row[i];
    if (i + 1 < shown) line.append(widths[i] - utf8::code_points(row[i]), ' ');
  }
  return line;
}

// The labels of the choices a doubt is about, with the choice boxes that settle it.
struct DoubtfulChoice {
  TableChoice choice;
  std::vector<std::string_view> labels;
  std::vector<std::string_view> boxes;
};

const DoubtfulChoice doubtful_choices[] = {
    {TableChoice::encoding, {"EncodingLabel"}, {"EncodingBox"}},
    {TableChoice::separator, {"SeparatorLabel"}, {"SeparatorBox"}},
    {TableChoice::decimal, {"DecimalLabel"}, {"DecimalBox"}},
    {TableChoice::skip, {"SkipLabel"}, {"SkipBox"}},
    {TableChoice::columns, {"NameLabel", "XLabel", "YLabel", "HLabel"}, {"NameBox", "XBox", "YBox", "HBox"}},
};

// A label's caption with the mark of a doubt: «Разделитель (?):».
std::string marked(std::string_view caption) {
  std::string text(caption);
  const bool colon = !text.empty() && text.back() == ':';
  if (colon) text.pop_back();
  return text + " (?)" + (colon ? ":" : "");
}

}  // namespace

TableImportBehaviour::TableImportBehaviour(std::string_view bytes, const TableRecognition& recognised,
                                           std::optional<TableConversion> converted,
                                           const std::vector<WorkbookSheet>* sheets, std::size_t sheet)
    : bytes_(bytes),
      sheets_(sheets && !sheets->empty() ? sheets : nullptr),
      sheet_(sheet),
      settings_(recognised.settings),
      doubts_(recognised.doubts) {
  read_table(std::move(converted));
}

void TableImportBehaviour::start(TableImportSurface& surface) {
  surface_ = &surface;
  show();
}

int TableImportBehaviour::column_count() const {
  std::size_t columns = 0;
  for (const auto& row : rows_) columns = std::max(columns, row.size());
  const TableColumns& c = settings_.columns;
  // Columns named by the settings count even when no row held here reaches them, so the chosen
  // index has an option: three fields per row and h = 4 give five columns.
  return std::max({static_cast<int>(columns), c.name + 1, c.x + 1, c.y + 1, c.h + 1});
}

std::vector<std::string> TableImportBehaviour::options(std::string_view control) const {
  std::vector<std::string> list;
  if (control == "SheetBox") {
    if (sheets_) {
      for (const WorkbookSheet& sheet : *sheets_) list.push_back(sheet_caption(sheet));
    }
  } else if (control == "EncodingBox") {
    for (const TextEncoding e : encodings) list.emplace_back(encoding_name(e));
  } else if (control == "SeparatorBox") {
    for (const SettingNames& names : separator_names) list.emplace_back(names.choice);
  } else if (control == "DecimalBox") {
    for (const SettingNames& names : decimal_mark_names) list.emplace_back(names.choice);
  } else if (control == "SkipBox") {
    for (int i = 0; i < std::max(skip_choices, settings_.skip + 1); ++i) list.push_back(std::to_string(i));
  } else {
    if (control == "NameBox") list.emplace_back("номер строки");
    if (control == "HBox") list.emplace_back("нет");
    const std::vector<std::string>& header = header_;
    for (int i = 0; i < column_count(); ++i) {
      std::string option = "столбец " + std::to_string(i + 1);
      if (static_cast<std::size_t>(i) < header.size() && !header[static_cast<std::size_t>(i)].empty()) {
        option += " (" + header[static_cast<std::size_t>(i)] + ")";
      }
      list.push_back(std::move(option));
    }
  }
  return list;
}

int TableImportBehaviour::chosen(std::string_view control) const {
  const TableColumns& c = settings_.columns;
  if (control == "SheetBox") return sheets_ ? static_cast<int>(sheet_) : -1;
  if (control == "EncodingBox") {
    return static_cast<int>(std::find(encodings.begin(), encodings.end(), settings_.encoding) - encodings.begin());
  }
  if (control == "SeparatorBox") return static_cast<int>(settings_.separator);
  if (control == "DecimalBox") return static_cast<int>(settings_.decimal);
  if (control == "SkipBox") return settings_.skip;
  if (control == "NameBox") return c.name + 1;  // «номер строки» first
  if (control == "XBox") return c.x;
  if (control == "YBox") return c.y;
  if (control == "HBox") return c.h + 1;  // «нет» first
  throw std::out_of_range("the import has no choice " + std::string(control));
}

void TableImportBehaviour::choose(std::string_view control, int index) {
  if (index < 0 || index >= static_cast<int>(options(control).size())) return;
  // A choice the surveyor makes is settled, whichever option it is.
  for (const DoubtfulChoice& d : doubtful_choices) {
    if (std::find(d.boxes.begin(), d.boxes.end(), control) == d.boxes.end()) continue;
    std::erase_if(doubts_, [&](const TableDoubt& doubt) { return doubt.choice == d.choice; });
  }
  TableColumns& c = settings_.columns;
  if (control == "SheetBox") {
    // Another sheet is another table: read afresh, its doubts its own.
    sheet_ = static_cast<std::size_t>(index);
    bytes_ = (*sheets_)[sheet_].text;
    const TableRecognition recognised = recognise_table(bytes_, sheet_choices());
    settings_ = recognised.settings;
    doubts_ = recognised.doubts;
  } else if (control == "EncodingBox") {
    settings_.encoding = encodings[static_cast<std::size_t>(index)];
  } else if (control == "SeparatorBox") {
    settings_.separator = static_cast<Separator>(index);
  } else if (control == "DecimalBox") {
    settings_.decimal = static_cast<DecimalMark>(index);
  } else if (control == "SkipBox") {
    settings_.skip = index;
  } else if (control == "NameBox") {
    c.name = index - 1;
  } else if (control == "XBox") {
    c.x = index;
  } else if (control == "YBox") {
    c.y = index;
  } else if (control == "HBox") {
    c.h = index - 1;
  } else {
    throw std::out_of_range("the import has no choice " + std::string(control));
  }
  read_table();
  show();
}

void TableImportBehaviour::click(std::string_view control) {
  if (!surface_) return;
  if (control == "ConfirmButton" && !doubts_.empty()) {
    doubts_.clear();
    show();
    surface_->set_focus("ConvertButton");  // the button pressed is gone; the next step is this one
  }
  if (control == "ConvertButton" && can_convert()) surface_->close_window(true);
  if (control == "CancelButton") surface_->close_window(false);
}

void TableImportBehaviour::read_table(std::optional<TableConversion> converted) {
  rows_ = table_rows(bytes_, settings_, rows_shown);
  header_ = table_header(bytes_, settings_);
  repeated_ = repeated_columns(settings_.columns);
  // A column chosen twice gives no point list to show: the window says why instead.
  if (!repeated_.empty()) {
    conversion_ = TableConversion{};
    return;
  }
  conversion_ = converted ? std::move(*converted) : convert_table(bytes_, settings_);
}

void TableImportBehaviour::show() {
  if (!surface_) return;
  for (const std::string_view control : choices) surface_->set_choices(control, options(control), chosen(control));
  // A surface may keep the text it shows: the panes' texts live as long as the behaviour.
  const auto show = [&](std::string_view pane, PaneText& shown, std::string text) {
    shown.set_text(std::move(text));
    surface_->show_pane(pane, shown);
  };
  show("TablePane", table_pane_, table_text());
  show("PointsPane", points_pane_, points_text());
  show("ErrorsPane", errors_pane_, errors_text());
  surface_->set_enabled("ConvertButton", can_convert());
  const WindowDesign& design = table_import_design();
  // A sheet's text is read as it was written, in UTF-8 with tabs and decimal points: the sheet is
  // chosen in the encoding's place, and the separator and the decimal mark stand fixed.
  const bool sheet = sheets_ != nullptr;
  for (const char* control : {"SheetLabel", "SheetBox"}) surface_->place(control, design.control(control).place, sheet);
  for (const char* control : {"EncodingLabel", "EncodingBox"}) {
    surface_->place(control, design.control(control).place, !sheet);
  }
  surface_->set_enabled("SeparatorBox", !sheet);
  surface_->set_enabled("DecimalBox", !sheet);
  surface_->set_text("TableLabel", sheet ? std::string(sheet_table_caption) : design.control("TableLabel").caption);
  // «Всё верно» is there only while there is something to settle.
  surface_->place("ConfirmButton", design.control("ConfirmButton").place, !doubts_.empty());
  for (const DoubtfulChoice& d : doubtful_choices) {
    const bool doubtful =
        std::any_of(doubts_.begin(), doubts_.end(), [&](const TableDoubt& doubt) { return doubt.choice == d.choice; });
    for (const std::string_view label : d.labels) {
      const std::string& caption = design.control(label).caption;
      surface_->set_text(label, doubtful ? marked(caption) : caption);
    }
  }
}

std::string TableImportBehaviour::table_text() const {
  const std::vector<std::size_t> widths = grid_widths(rows_);
  std::string text;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const std::string number = std::to_string(r + 1);
    text.append(number.size() < 4 ? 4 - number.size() : 0, ' ');
    text += number;
    // A line the settings skip is marked, so nothing leaves the table unseen.
    text += static_cast<int>(r) < settings_.skip ? " пропущена: " : "            ";
    text += grid_line(rows_[r], widths);
    text += "\r\n";
  }
  return text;
}

std::string TableImportBehaviour::points_text() const {
  std::string text;
  std::size_t line_start = 0;
  // Copies at most 201 lines, one more than points_shown, while the remainder below subtracts 200:
  // this fits a list with one line that is not a point.
  for (std::size_t line = 0; line <= points_shown; ++line) {
    const std::size_t end = conversion_.point_list.find("\r\n", line_start);
    if (end == std::string::npos) break;
    text.append(conversion_.point_list, line_start, end + 2 - line_start);
    line_start = end + 2;
  }
  if (conversion_.points > points_shown) {
    text += "… и ещё точек: " + std::to_string(conversion_.points - points_shown) + "\r\n";
  }
  return text;
}

std::string TableImportBehaviour::errors_text() const {
  std::string doubts;
  if (!doubts_.empty()) {
    doubts = "Таблица прочитана не наверняка:\r\n";
    // Each reason in lines the pane shows whole: it is what the surveyor weighs the choice by.
    for (const TableDoubt& doubt : doubts_) {
      const std::string lines = break_box_lines(doubt.reason, errors_pane_letters);
      for (const char c : lines) {
        if (c == '\n') doubts += '\r';
        doubts += c;
      }
      doubts += "\r\n";
    }
    // In lines short enough for the pane.
    doubts += "Проверьте настройки, отмеченные «(?)»:\r\nвыберите другое значение или нажмите «Всё верно».\r\n\r\n";
  }
  return doubts + rows_text();
}

std::string TableImportBehaviour::rows_text() const {
  if (!repeated_.empty()) {
    // In lines short enough for the pane: one for each column chosen twice, one for the rule.
    std::string text = "Преобразовать нельзя:\r\n";
    for (const std::string& clause : repeated_) text += clause + ",\r\n";
    return text + "а " + std::string(each_column_once) + ".\r\nВыберите для каждого свой столбец.\r\n";
  }
  if (conversion_.error_count == 0) {
    return conversion_.points > 0 ? "Все строки прочитаны, точек: " + std::to_string(conversion_.points) + ".\r\n"
                                   : "В таблице нет ни одной точки.\r\n";
  }
  std::string text;
  for (const TableRowError& error : conversion_.errors) {
    text += "строка " + std::to_string(error.line) + ": " + row_reason(error) + "\r\n";
  }
  if (conversion_.error_count > conversion_.errors.size()) {
    text += "… и ещё строк: " + std::to_string(conversion_.error_count - conversion_.errors.size()) + "\r\n";
  }
  return text;
}

std::string TableImportBehaviour::row_reason(const TableRowError& error) const {
  return sheets_ ? sheet_row_reason(error) : error.reason;
}

}  // namespace korvani::ui
