/*
 * Trims a point's name of the blanks around it and fits the rest to the fixed width; an empty or
 * all-blank name becomes five spaces.
 */
#include "pipeline/text/name_field.h"

#include "pipeline/text/blanks.h"

namespace korvani {

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank_byte(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank_byte(text.back())) text.remove_suffix(1);
  return text;
}

std::string name_field(std::string_view name) {
  std::string field(trim_blanks(name).substr(0, name_field_width));
  field.resize(name_field_width, ' ');
  return field;
}

}  // namespace korvani
