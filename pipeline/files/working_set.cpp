#include "pipeline/files/working_set.h"

#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"

namespace korvani {

bool is_working_file(const std::string& name) {
  for (const std::string* working : {&working_file::coordinate_copy, &working_file::intermediate,
                                     &working_file::backup, &working_file::point_list, &working_file::idx}) {
    if (file_system().same_file(name, *working)) return true;
  }
  return false;
}

bool file_exists(const std::string& name) { return file_system().is_file(name); }

void remove_file(const std::string& name) { check(file_system().remove(name)); }

}  // namespace korvani
