#pragma once
// A file system held in memory, for running whole commands with no disk: files by name in one
// folder, opened and shared as on the platform (readers together, a writer alone), with reads
// that may be made to hand out only a few bytes at a time, as a pipe does.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "pipeline/files/file_system.h"

namespace korvani::testing {

class MemoryFileSystem : public FileSystem {
 public:
  // The files by name, with their bytes; a test fills and reads them directly.
  std::map<std::string, std::string> files;
  // The most bytes one read hands out, so that a reader's refills come with small files too.
  std::size_t read_chunk = std::numeric_limits<std::size_t>::max();

  int open_handles() const { return static_cast<int>(open_.size()); }

  int open_read(const std::string& name, Handle& handle) override;
  int open_write(const std::string& name, Handle& handle) override;
  int open_new(const std::string& name, Handle& handle) override;
  int flush(Handle) override { return 0; }
  // One program: the lock is always its own.
  int take_lock(const std::string&, Handle& handle) override {
    handle = 0;
    return 0;
  }
  int release_lock(const std::string&, Handle) override { return 0; }
  std::string current_directory() override { return {}; }
  int replace(const std::string& from, const std::string& to) override;
  int read(Handle handle, char* data, std::size_t size, std::size_t& got) override;
  int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
  int close(Handle handle) override;
  std::uint64_t size_hint(Handle handle) override;
  bool is_file(const std::string& name) override;
  int remove(const std::string& name) override;
  // One folder and no paths: a name is the same file only as itself.
  bool same_file(const std::string& a, const std::string& b) override;
  bool same_entry(const std::string& a, const std::string& b) override { return a == b; }

 private:
  struct OpenFile {
    std::string name;
    bool writing = false;
    std::size_t position = 0;
  };
  // Whether another handle holds the file in a way that refuses this open.
  bool held(const std::string& name, bool for_writing) const;
  int open(const std::string& name, bool writing, Handle& handle);

  std::map<Handle, OpenFile> open_;
  Handle next_handle_ = 1;
};

}  // namespace korvani::testing
