#pragma once
// The words of a table's header: which column a label such as «Имя», «X, м» or "Northing" names.

#include <string_view>

namespace korvani::table {

enum class ColumnRole { name, x, y, h, other };

// The role the label's first word names, in Russian or English, any case; other for the rest.
ColumnRole role_of_label(std::string_view label);

}  // namespace korvani::table
