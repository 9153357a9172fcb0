/*
 * Turns the command line's table options, one name and value at a time, into settings in a
 * TableOptions. The caller first asks is_table_option whether an argument takes a value, then
 * hands both to take_table_option. The helpers answer an unreadable value with an empty optional,
 * from which take_table_option makes the error text. A setting that was not given stays empty,
 * which leaves it to the recognition. After a refusal the options may already be changed, so the
 * caller should stop rather than use them.
 */
#include "tools/convert/table_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

namespace korvani {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of Cyrillic text would be where char is signed.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Only the value is lowered, so the words in the table must be in lower case: "CP1251" finds
// "cp1251", but a table word "CP1251" would never match.
template <typename T, std::size_t n>
std::optional<T> look_up(const std::array<std::pair<std::string_view, T>, n>& words, const std::string& value) {
  const std::string low = lowered(value);
  for (const auto& [word, meaning] : words) {
    if (word == low) return meaning;
  }
  return std::nullopt;
}

// The separator or decimal mark whose option words hold the value.
template <typename Setting, std::size_t n>
std::optional<Setting> setting_named(const std::array<SettingNames, n>& names, const std::string& value) {
  const std::string low = lowered(value);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& words = names[i].option_values;
    // The position in names becomes the enumerator, so the table must keep the order of the enum.
    // The option words must be in lower case here too.
    if (std::find(words.begin(), words.end(), low) != words.end()) return static_cast<Setting>(i);
  }
  return std::nullopt;
}

std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12a" stops before the end, an empty text and a number too
  // large for int give an error, and "-1" is read but refused as negative. from_chars takes
  // neither leading spaces nor a plus sign.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// "1,2,3,4": the columns of the name, X, Y and H from 1; "-" for the name numbers the points, for
// H makes every height 0. A column given twice is read here and refused by the caller.
std::optional<TableColumns> columns_from(const std::string& value) {
  std::vector<std::string_view> items;
  std::string_view rest = value;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // Without a comma substr(0, npos) takes all that is left. Empty items are kept, so "1,2,3,"
    // has four items and fails at the last one, not at the count.
    items.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (items.size() != 4) return std::nullopt;
  int columns[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // A dash for X or Y falls through to whole_number, which refuses it: a point cannot do without
    // these two.
    if (items[i] == "-" && (i == 0 || i == 3)) {
      columns[i] = TableColumns::no_column;
      continue;
    }
    const std::optional<int> number = whole_number(items[i]);
    if (!number || *number == 0) return std::nullopt;
    // Columns count from 1 for the user and from 0 inside: "2,3,4,-" becomes 1, 2, 3 and
    // no_column. That is why 0 was refused above.
    columns[i] = *number - 1;
  }
  return TableColumns{columns[0], columns[1], columns[2], columns[3]};
}

}  // namespace

// Keep these names in step with the branches of take_table_option: a name added only here would be
// accepted there with any value and set nothing but table.
bool is_table_option(const std::string& option) {
  return option == "--encoding" || option == "--separator" || option == "--decimal" || option == "--columns" ||
         option == "--skip" || option == "--sheet";
}

bool take_table_option(const std::string& option, const std::string& value, TableOptions& options,
                       std::string& error) {
  static constexpr auto encodings = std::to_array<std::pair<std::string_view, TextEncoding>>({
      {"utf-8", TextEncoding::utf8},
      {"utf8", TextEncoding::utf8},
      {"utf-16le", TextEncoding::utf16le},
      {"utf-16be", TextEncoding::utf16be},
      {"windows-1251", TextEncoding::windows1251},
      {"cp1251", TextEncoding::windows1251},
      {"ansi", TextEncoding::windows1251},
  });
  // Returns before table is set. Any text is accepted here, since whether the workbook has such a
  // sheet cannot be known yet.
  if (option == "--sheet") {
    options.sheet = value;
    return true;
  }
  options.table = true;
  bool known = true;
  if (option == "--encoding") {
    // An option given twice overwrites its earlier value, so the last one counts.
    options.encoding = look_up(encodings, value);
    known = options.encoding.has_value();
  } else if (option == "--separator") {
    options.separator = setting_named<Separator>(separator_names, value);
    known = options.separator.has_value();
  } else if (option == "--decimal") {
    options.decimal = setting_named<DecimalMark>(decimal_mark_names, value);
    known = options.decimal.has_value();
  } else if (option == "--columns") {
    options.columns = columns_from(value);
    known = options.columns.has_value();
    // A column chosen twice is always a mistake: refused, whatever the table holds.
    if (known) {
      if (const std::string repeated = repeated_columns_reason(*options.columns); !repeated.empty()) {
        error = "неверное значение " + option + " «" + value + "»: " + repeated;
        return false;
      }
    }
  } else if (option == "--skip") {
    // Unlike a column number, 0 is valid here: no line is skipped.
    options.skip = whole_number(value);
    known = options.skip.has_value();
  }
  if (!known) error = "неверное значение " + option + " «" + value + "»";
  return known;
}

}  // namespace korvani
