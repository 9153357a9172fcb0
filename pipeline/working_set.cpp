/*
 * Forwards to the shared file_system(); a removal's result goes through check, is_file's answer
 * doesn't.
 */
#include "working_set.h"

#include "file_error.h"
#include "file_system.h"

namespace korvani {

bool file_exists(const std::string& name) { return file_system().is_file(name); }

void remove_file(const std::string& name) { check(file_system().remove(name)); }

}  // namespace korvani
