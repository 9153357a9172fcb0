#include "pipeline/commands/point_columns.h"

#include "pipeline/text/name_field.h"

namespace korvani {

void write_point_columns(TextFile& out, std::string_view name, const NumberRead& x, const NumberRead& y,
                         const NumberRead& z) {
  out.write_text(name, static_cast<int>(name_field_width));
  out.write_text("    ");
  out.write_fixed(x, 12, 3);
  out.write_text("      ");
  out.write_fixed(y, 12, 3);
  out.write_text("    ");
  out.write_fixed(z, 3, 3);
  out.end_line();
}

}  // namespace korvani
