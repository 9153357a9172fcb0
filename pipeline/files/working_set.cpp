#include "pipeline/files/working_set.h"

#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"

namespace korvani {

namespace {

bool is_one_of_the_working_files(const std::string& name, bool (FileSystem::*same)(const std::string&, const std::string&)) {
  for (const std::string* working : {&working_file::coordinate_copy, &working_file::intermediate,
                                     &working_file::backup, &working_file::point_list, &working_file::idx}) {
    if ((file_system().*same)(name, *working)) return true;
  }
  return false;
}

}  // namespace

bool is_working_file(const std::string& name) { return is_one_of_the_working_files(name, &FileSystem::same_file); }

bool is_working_file_name(const std::string& name) {
  return is_one_of_the_working_files(name, &FileSystem::same_entry);
}

bool file_exists(const std::string& name) { return file_system().is_file(name); }

void remove_file(const std::string& name) { check(file_system().remove(name)); }

}  // namespace korvani
