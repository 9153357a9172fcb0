#pragma once
// The words of a table's header: which column a label such as «Имя», «Х, м» or "Northing" names,
// and the labels of a header that stands in two rows.

#include <string>
#include <string_view>
#include <vector>

namespace korvani::table {

// numbering: a running number («№ п/п», "No", "#"), the points' names only when no column is
// called a name; remark: a column of notes or codes, never the names.
enum class ColumnRole { name, numbering, x, y, h, remark, other };

// The role a label names, in Russian or English, any case, units after it («Х, м», "X (m)"); a
// label of two words names by the second when the first is «Координата» ("Координата X"), and a
// numbering word followed by a point's noun («№ точки», «Номер пункта») names the points.
ColumnRole role_of_label(std::string_view label);

// The labels of a header whose columns may be labelled in either of two rows ("Точка;Координаты,
// м;;Отметка, м" over ";X;Y;;"): for each column, the lower row's label where it names a role,
// else the upper row's where it does, else whichever is not empty, the lower first.
std::vector<std::string> header_labels(const std::vector<std::string>& lower, const std::vector<std::string>& upper);

}  // namespace korvani::table
