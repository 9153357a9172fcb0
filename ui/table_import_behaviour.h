#pragma once
// The import window's behaviour: the recognised settings as choices the surveyor may change, the
// table, the point list that will result and the rows that cannot be read, all redone on every
// change; «Преобразовать» only while every row reads, no column is chosen twice (the rows'
// pane then says so in place of the rows) and the surveyor has settled every choice the
// recognition was not sure of: such a choice's label is marked «(?)» and the rows' pane says why,
// until the surveyor chooses in it or presses «Всё верно».

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pipeline/table/table_import.h"
#include "pipeline/workbook/workbook.h"
#include "ui/window_surface.h"

namespace korvani::ui {

class TableImportBehaviour {
 public:
  // bytes must outlive the behaviour; converted is the table under proposed when the load has
  // converted it already. sheets, when given (and outliving the behaviour), are a workbook's: bytes
  // hold the text of sheet, and the choice «Лист» takes another, in the encoding's place.
  TableImportBehaviour(std::string_view bytes, const TableRecognition& recognised,
                       std::optional<TableConversion> converted = {},
                       const std::vector<WorkbookSheet>* sheets = nullptr, std::size_t sheet = 0);

  // Shows the settings and what they give; the surface is the window the front end opened.
  void start(TableImportSurface& surface);
  // The surveyor chose option index of a choice.
  void choose(std::string_view control, int index);
  void click(std::string_view control);

  const TableSettings& settings() const { return settings_; }
  std::size_t sheet() const { return sheet_; }
  const TableConversion& conversion() const { return conversion_; }
  // The conversion under the last settings, given up once the window has closed.
  TableConversion take_conversion() { return std::move(conversion_); }
  // Only while each column is chosen for one of the name, X, Y and H at most, and every row reads.
  bool can_convert() const {
    return doubts_.empty() && repeated_.empty() && conversion_.error_count == 0 && conversion_.points > 0;
  }
  // The doubts of the recognition the surveyor has not settled yet.
  const std::vector<TableDoubt>& doubts() const { return doubts_; }

  // What the panes show, as text.
  std::string table_text() const;
  std::string points_text() const;
  std::string errors_text() const;  // the doubts not settled, then rows_text

  // The options of a choice and which is chosen.
  std::vector<std::string> options(std::string_view control) const;
  int chosen(std::string_view control) const;

  static constexpr std::size_t rows_shown = 20;    // of the table
  static constexpr std::size_t points_shown = 200;  // of the point list

 private:
  // The table read under the settings: once for each change of them.
  void read_table(std::optional<TableConversion> converted = {});
  // What the window shows of it.
  void show();
  int column_count() const;
  // The rows that cannot be read, or why nothing is converted.
  std::string rows_text() const;

  // A row's fault as the rows' pane says it: with its cell, for a sheet.
  std::string row_reason(const TableRowError& error) const;

  std::string_view bytes_;
  const std::vector<WorkbookSheet>* sheets_;
  std::size_t sheet_;
  TableSettings settings_;
  std::vector<TableDoubt> doubts_;
  TableConversion conversion_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<std::string> header_;  // the labels of the header row, when it has them
  // Each column chosen twice (repeated_columns), none while each is chosen once; the table is not
  // converted meanwhile.
  std::vector<std::string> repeated_;
  PaneText table_pane_, points_pane_, errors_pane_;
  TableImportSurface* surface_ = nullptr;
};

}  // namespace korvani::ui
