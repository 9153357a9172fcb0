// The sheets of an OpenDocument spreadsheet: each <table:table> of content.xml, its rows and
// cells repeated as the attributes say, covered cells (under a merged one) empty, a cell's value
// from its office: attributes and a text cell's text from its paragraphs.

#include <charconv>
#include <cmath>
#include <optional>

#include "pipeline/workbook/workbook.h"

namespace korvani::workbook_parts {

namespace {

// A missing, malformed or zero count reads as 1, so a row or cell stands at least once; one stray
// character spoils the whole number ("3x" gives 1). A number too large for 32 bits becomes
// UINT32_MAX, so a huge repeat still meets the sheet's limits instead of shrinking to 1.
std::uint32_t repeat_count(const char* value) {
  if (value == nullptr) return 1;
  const std::string_view t(value);
  std::uint32_t count = 1;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), count);
  if (error == std::errc::result_out_of_range) return UINT32_MAX;
  return error == std::errc{} && end == t.data() + t.size() && count > 0 ? count : 1;
}

// Turns the stream of tags into calls on a SheetTextBuilder that exists from a table's start to
// its end, so a filled builder_ also means "inside a sheet". A cell's start fixes its repeat count
// and stored value, its paragraphs gather in text_, and the builder hears of the cell at its end,
// when one of the two is chosen.
class ContentReader : public XmlHandler {
 public:
  explicit ContentReader(SheetLimits limits) : limits_(limits) {}

  void start(std::string_view name, const char** attributes) override {
    if (name == "table") {
      if (builder_) {
        ++nested_;  // a table inside a cell is a drawing's, not a sheet
        return;
      }
      const char* sheet = attribute(attributes, "name");
      name_ = sheet != nullptr ? sheet : "";
      // The builder copies limits_ as it stands here, text_before included, so each sheet is
      // charged for the text of those ended before it.
      builder_.emplace(name_, limits_);
      row_ = 0;
      return;
    }
    // Rows and cells of a nested table must not move row_ and column_ of the sheet around it.
    if (!builder_ || nested_ > 0) return;
    if (name == "table-row") {
      ++row_;
      rows_repeated_ = repeat_count(attribute(attributes, "number-rows-repeated"));
      column_ = 0;
    } else if (name == "table-cell" || name == "covered-table-cell") {
      in_cell_ = true;
      columns_repeated_ = repeat_count(attribute(attributes, "number-columns-repeated"));
      text_.clear();
      paragraphs_ = 0;
      has_value_ = false;
      if (name == "covered-table-cell") return;
      value_ = cell_value(attributes);
    } else if (!in_cell_) {
      return;
    } else if (name == "annotation") {
      // While this depth is above zero, the paragraphs of a cell's note stay out of the cell's
      // text.
      ++annotation_;
    } else if (annotation_ == 0 && name == "p") {
      // Paragraphs of one cell are joined by a space: "a" and "b" read as "a b".
      if (paragraphs_++ > 0) add_text(" ");
      in_p_ = true;
    } else if (annotation_ == 0 && in_p_ && name == "s") {
      const std::uint32_t spaces = repeat_count(attribute(attributes, "c"));
      // Checked before the string of spaces is built: add_text would refuse it too, but only after
      // a count near UINT32_MAX had taken some 4 GB.
      if (spaces > limits_.cell) throw WorkbookError("лист «" + name_ + "»: в ячейке больше 1 МБ текста");
      add_text(std::string(spaces, ' '));
    } else if (annotation_ == 0 && in_p_ && name == "tab") {
      add_text("\t");
    } else if (annotation_ == 0 && in_p_ && name == "line-break") {
      add_text(" ");
    }
  }

  void end(std::string_view name) override {
    if (name == "table") {
      if (nested_ > 0) {
        --nested_;
        return;
      }
      if (!builder_) return;
      WorkbookSheet sheet;
      sheet.name = name_;
      sheet.rows = builder_->rows();
      sheet.text = builder_->take_text();
      limits_.text_before += sheet.text.size();  // the bound is the workbook's
      sheets_.push_back(std::move(sheet));
      builder_.reset();
      return;
    }
    if (!builder_ || nested_ > 0) return;
    if (name == "table-row") {
      // With row_ at 3 and a repeat of 4 the builder takes rows 3 to 6; row_ then moves to 6, and
      // the next row's start makes it 7. The cap at UINT32_MAX - 1 keeps that increment from
      // wrapping to 0, which the builder reads as "between rows".
      builder_->end_row(row_, rows_repeated_);
      // The row stood for rows_repeated_ rows.
      row_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{row_} + rows_repeated_ - 1, UINT32_MAX - 1));
    } else if (name == "table-cell" || name == "covered-table-cell") {
      // A stored value wins over the paragraphs, which hold the form shown on screen, perhaps
      // rounded or with a currency sign.
      const std::string& shown = has_value_ ? value_ : text_;
      builder_->cell(row_, column_, value_type_text_ ? text_ : shown, columns_repeated_);
      column_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{column_} + columns_repeated_, UINT32_MAX));
      in_cell_ = false;
      // Cleared here because a cell's start does not reset this flag, and a covered cell assigns
      // no value_ of its own.
      value_type_text_ = false;
      value_.clear();
    } else if (name == "annotation") {
      --annotation_;
    } else if (name == "p") {
      in_p_ = false;
    }
  }

  void text(std::string_view piece) override {
    if (in_cell_ && in_p_ && annotation_ == 0) add_text(piece);
  }

  std::vector<WorkbookSheet> take_sheets() { return std::move(sheets_); }

 private:
  void add_text(std::string_view piece) {
    if (text_.size() + piece.size() > limits_.cell) throw WorkbookError("лист «" + name_ + "»: в ячейке больше 1 МБ текста");
    // With a stored value in hand the paragraphs are dropped, so text_ stays empty for such a
    // cell.
    if (value_type_text_ || !has_value_) text_.append(piece);
  }

  // The value the cell stores, by its type; a text cell's is its paragraphs' text (read after).
  std::string cell_value(const char** attributes) {
    const char* type = attribute(attributes, "value-type");
    // Without a type has_value_ stays false, and the cell takes its paragraphs' text; an unknown
    // type ends the same way.
    if (type == nullptr) return {};
    const std::string_view t(type);
    const auto given = [&](const char* local) -> std::string {
      const char* v = attribute(attributes, local);
      // Set even when the attribute is missing: such a cell comes out empty and does not fall back
      // to its paragraphs.
      has_value_ = true;
      return v != nullptr ? v : "";
    };
    // The number is parsed and written anew, so "1.50" gives 1.5 and "1e3" gives 1000; a
    // percentage stays a fraction, 0.25 for 25 %. Text that is no finite number is passed on as
    // stored.
    if (t == "float" || t == "percentage" || t == "currency") {
      const std::string stored = given("value");
      double number = 0;
      const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), number);
      if (error != std::errc{} || end != stored.data() + stored.size() || !std::isfinite(number)) return stored;
      return number_text(number);
    }
    if (t == "date") return given("date-value");
    if (t == "time") return given("time-value");
    if (t == "boolean") {
      const std::string stored = given("boolean-value");
      return stored == "true" ? "ИСТИНА" : stored == "false" ? "ЛОЖЬ" : stored;
    }
    if (t == "string") {
      // An error a formula gave is stored as its text in string-value.
      if (const char* v = attribute(attributes, "string-value")) {
        has_value_ = true;
        return v;
      }
      value_type_text_ = true;
    }
    return {};
  }

  SheetLimits limits_;
  std::optional<SheetTextBuilder> builder_;
  std::vector<WorkbookSheet> sheets_;
  std::string name_;
  int nested_ = 0;
  int annotation_ = 0;
  bool in_cell_ = false;
  bool in_p_ = false;
  bool has_value_ = false;
  bool value_type_text_ = false;
  std::uint32_t row_ = 0;
  std::uint32_t rows_repeated_ = 1;
  std::uint32_t column_ = 0;
  std::uint32_t columns_repeated_ = 1;
  std::uint32_t paragraphs_ = 0;
  std::string value_;
  std::string text_;
};

}  // namespace

std::vector<WorkbookSheet> read_ods_content(const PartSource& part, SheetLimits limits) {
  ContentReader reader(limits);
  parse_xml("content.xml", part, reader);
  return reader.take_sheets();
}

}  // namespace korvani::workbook_parts
