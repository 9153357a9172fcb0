#include "ui/table_import_behaviour.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "pipeline/text/utf8.h"
#include "ui/design.h"

namespace korvani::ui {

namespace {

constexpr auto encodings =
    std::to_array({TextEncoding::utf8, TextEncoding::utf16le, TextEncoding::utf16be, TextEncoding::windows1251});
constexpr int skip_choices = 21;  // 0 to 20 lines

constexpr std::string_view choices[] = {"EncodingBox", "SeparatorBox", "DecimalBox", "SkipBox",
                                        "NameBox",     "XBox",         "YBox",       "HBox"};

// The fields of a row padded to the columns' widths, in letters.
std::string grid_line(const std::vector<std::string>& row, const std::vector<std::size_t>& widths) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) line += " | ";
    line += row[i];
    if (i + 1 < row.size()) line.append(widths[i] - utf8::code_points(row[i]), ' ');
  }
  return line;
}

}  // namespace

TableImportBehaviour::TableImportBehaviour(std::string_view bytes, const TableRecognition& recognised,
                                           std::optional<TableConversion> converted)
    : bytes_(bytes), settings_(recognised.settings) {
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
  return std::max({static_cast<int>(columns), c.name + 1, c.x + 1, c.y + 1, c.h + 1});
}

std::vector<std::string> TableImportBehaviour::options(std::string_view control) const {
  std::vector<std::string> list;
  if (control == "EncodingBox") {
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
  TableColumns& c = settings_.columns;
  if (control == "EncodingBox") {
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
}

std::string TableImportBehaviour::table_text() const {
  std::vector<std::size_t> widths;
  for (const auto& row : rows_) {
    if (widths.size() < row.size()) widths.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], utf8::code_points(row[i]));
  }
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
    text += "строка " + std::to_string(error.line) + ": " + error.reason + "\r\n";
  }
  if (conversion_.error_count > conversion_.errors.size()) {
    text += "… и ещё строк: " + std::to_string(conversion_.error_count - conversion_.errors.size()) + "\r\n";
  }
  return text;
}

}  // namespace korvani::ui
