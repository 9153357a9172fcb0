#pragma once
// How a table is read: its encoding, the separator between its fields, the decimal mark of its
// numbers, the lines above its rows and the columns of each point's name, X, Y and H; with the
// names the windows and the command line give each separator and decimal mark.

#include <array>
#include <cstddef>
#include <string_view>

#include "pipeline/text/text_encoding.h"

namespace korvani {

enum class Separator { tab, semicolon, comma, spaces };
enum class DecimalMark { point, comma };

// What a separator or a decimal mark is called: in the import window's choice, in a description
// of the settings, and the words of the command line's option that select it.
struct SettingNames {
  std::string_view choice;
  std::string_view described;
  std::array<std::string_view, 2> option_values;
};

// Indexed by Separator.
inline constexpr std::array separator_names = {
    SettingNames{"табуляция", "табуляция", {"tab", "\t"}},
    SettingNames{"«;» точка с запятой", "«;»", {";", "semicolon"}},
    SettingNames{"«,» запятая", "«,»", {",", "comma"}},
    SettingNames{"пробелы", "пробелы", {"space", " "}},
};
static_assert(separator_names.size() == static_cast<std::size_t>(Separator::spaces) + 1, "a name for each separator");

// Indexed by DecimalMark.
inline constexpr std::array decimal_mark_names = {
    SettingNames{"точка", "точка", {".", "point"}},
    SettingNames{"запятая", "запятая", {",", "comma"}},
};
static_assert(decimal_mark_names.size() == static_cast<std::size_t>(DecimalMark::comma) + 1,
              "a name for each decimal mark");

inline const SettingNames& names_of(Separator separator) { return separator_names[static_cast<std::size_t>(separator)]; }
inline const SettingNames& names_of(DecimalMark mark) { return decimal_mark_names[static_cast<std::size_t>(mark)]; }

// Columns are counted from 0.
struct TableColumns {
  // A role given no column of the table: the name then numbers the points 1, 2, 3 … (row_number),
  // a coordinate reads 0 (none, which only H may be chosen); while columns are being found, a
  // role not found yet.
  static constexpr int no_column = -1;
  static constexpr int row_number = no_column;
  static constexpr int none = no_column;
  int name = 0;
  int x = 1;
  int y = 2;
  int h = 3;

  bool operator==(const TableColumns&) const = default;
};

struct TableSettings {
  TextEncoding encoding = TextEncoding::utf8;
  Separator separator = Separator::semicolon;
  DecimalMark decimal = DecimalMark::point;
  int skip = 0;  // lines at the top that hold no points: a title, a count, the header
  TableColumns columns;

  bool operator==(const TableSettings&) const = default;
};

}  // namespace korvani
