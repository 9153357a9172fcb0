#pragma once
// The one seam between the program and the file system. Every open, read, write, close,
// existence test and removal goes through the current FileSystem, so a test can put its
// own in place (to make the k-th call fail, say). Calls return 0 or a run-time code
// (file_error.h): each platform maps its own error numbers in its own half.

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvani {

using Handle = std::intptr_t;

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Names are the program's own text (UTF-8), relative to the current directory or absolute.
  // An open file lets other programs read it but not write it.
  virtual int open_read(const std::string& name, Handle& handle) = 0;
  // Opens a list the user chose for reading, as a text editor does: whatever other programs hold
  // it with, writing included (a spreadsheet keeps the file it shows open for writing). The
  // working files are never opened this way.
  virtual int open_read_shared(const std::string& name, Handle& handle) { return open_read(name, handle); }
  // Creates the file, or empties it when it exists.
  virtual int open_write(const std::string& name, Handle& handle) = 0;
  // Creates a file that is not there yet, for writing; fails when an entry of that name exists.
  virtual int open_new(const std::string& name, Handle& handle) = 0;
  // Reads up to size bytes; got is 0 at the end of the data.
  virtual int read(Handle handle, char* data, std::size_t size, std::size_t& got) = 0;
  // Writes up to size bytes; a short count means the disk took no more.
  virtual int write(Handle handle, const char* data, std::size_t size, std::size_t& written) = 0;
  // Hands everything written to the file to the disk itself, past the system's caches.
  virtual int flush(Handle handle) = 0;
  virtual int close(Handle handle) = 0;
  // How many bytes an open file holds, as a hint for sizing what is read from it: 0 when not
  // known (a pipe, a device). Reading still goes on to the end of the data, whatever it says.
  virtual std::uint64_t size_hint(Handle) { return 0; }
  // True for an existing entry that is not a folder.
  virtual bool is_file(const std::string& name) = 0;
  virtual int remove(const std::string& name) = 0;
  // Puts the closed file from in the place of to in one step, replacing a file there: to names
  // the earlier file or the new one, never a part of either; from is gone.
  virtual int replace(const std::string& from, const std::string& to) = 0;
  // True when both names exist, neither is a folder, and they name the same file as the system
  // tells files apart: through a relative or an absolute path, a link, or another case where
  // the system ignores case.
  virtual bool same_file(const std::string& a, const std::string& b) = 0;
  // True when both names stand for one entry of one folder, whether a file is there or not: their
  // folders are one folder as same_file tells them apart, and their last parts one name as the
  // system compares names.
  virtual bool same_entry(const std::string& a, const std::string& b) = 0;
  // Takes a lock file: made when missing, then held by this handle alone until release_lock or
  // the end of the program, however it ends (a file left by a killed program is taken again).
  // Fails with access_denied while another handle, of this program or another, holds it.
  virtual int take_lock(const std::string& name, Handle& handle) = 0;
  // Removes the lock file and lets it go; the handle is closed whatever fails.
  virtual int release_lock(const std::string& name, Handle handle) = 0;
  // The current directory as the user would read it (UTF-8); empty when the system cannot say.
  virtual std::string current_directory() = 0;
};

// The real file system of this platform.
FileSystem& platform_file_system();

// The file system in use: the platform's unless a test has put another in place.
FileSystem& file_system();

// Puts another file system in place for its lifetime (tests), then restores the previous one.
class FileSystemOverride {
 public:
  explicit FileSystemOverride(FileSystem& replacement);
  ~FileSystemOverride();
  FileSystemOverride(const FileSystemOverride&) = delete;
  FileSystemOverride& operator=(const FileSystemOverride&) = delete;

 private:
  FileSystem* previous_;
};

}  // namespace korvani
