#pragma once
// The fixed-column point line of a normalised point list: a five-byte name field, four
// spaces, X in 12 columns, six spaces, Y in 12, four spaces, Z at its own length.

#include <string_view>

#include "pipeline/files/text_file.h"

namespace korvani {

// name is written right-justified in five columns (the name fields are always five bytes;
// point numbers are right-justified); a value wider than its columns lengthens the line.
void write_point_columns(TextFile& out, std::string_view name, const NumberRead& x, const NumberRead& y,
                         const NumberRead& z);

}  // namespace korvani
