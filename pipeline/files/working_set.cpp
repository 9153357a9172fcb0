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

// The lock taken, by the absolute name of its file: it is let go where it was taken, whatever the
// current directory is by then.
struct FolderLock::Held {
  std::string name;
  Handle handle = 0;
  bool released = false;
  ~Held() {
    if (!released) file_system().release_lock(name, handle);  // nothing to report to at this point
  }
};

bool FolderLock::held() const { return held_ && !held_->released; }

bool FolderLock::hold() {
  if (held()) return true;
  FileSystem& fs = file_system();
  const std::string folder = fs.current_directory();
  auto held = std::make_shared<Held>();
  held->name = folder.empty() ? working_file::lock : folder + "/" + working_file::lock;
  held->released = true;  // until it is taken
  const int result = fs.take_lock(held->name, held->handle);
  // Refused with the file there: another program holds it. Without it, the folder itself
  // refuses (no right to write in it), which is reported as it is.
  if (result == code::access_denied && fs.is_file(held->name)) return false;
  check(result);
  held->released = false;
  held_ = std::move(held);
  return true;
}

void FolderLock::release() {
  if (!held()) return;
  const std::shared_ptr<Held> held = std::move(held_);
  held->released = true;
  check(file_system().release_lock(held->name, held->handle));
}

bool file_exists(const std::string& name) { return file_system().is_file(name); }

void remove_file(const std::string& name) { check(file_system().remove(name)); }

}  // namespace korvani
