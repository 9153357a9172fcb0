/*
 * Keeps each file as a byte string in a map and gives out numbered handles that point to a file by
 * its name. Every successful open goes through one private method that checks sharing before it
 * touches the bytes; read and write then look the handle up and refuse one that is unknown or
 * opened for the other purpose. Results are codes, with 0 for success.
 */
#include "tests/support/memory_file_system.h"

#include <algorithm>

#include "pipeline/files/file_error.h"

namespace korvani::testing {

bool MemoryFileSystem::held(const std::string& name, bool for_writing) const {
  // A writer clashes with any handle on the name, a reader only with a writer, so passing true
  // asks for the file alone.
  return std::any_of(open_.begin(), open_.end(), [&](const auto& entry) {
    return entry.second.name == name && (for_writing || entry.second.writing);
  });
}

int MemoryFileSystem::open(const std::string& name, bool writing, Handle& handle) {
  if (held(name, writing)) return code::access_denied;
  if (writing) {
    files[name].clear();
  } else if (!files.contains(name)) {
    return code::file_not_found;
  }
  handle = next_handle_++;
  open_[handle] = OpenFile{name, writing, 0};
  return 0;
}

int MemoryFileSystem::open_read(const std::string& name, Handle& handle) { return open(name, false, handle); }

int MemoryFileSystem::open_write(const std::string& name, Handle& handle) { return open(name, true, handle); }

int MemoryFileSystem::open_new(const std::string& name, Handle& handle) {
  if (files.contains(name)) return code::access_denied;
  return open(name, true, handle);
}

int MemoryFileSystem::replace(const std::string& from, const std::string& to) {
  if (!files.contains(from)) return code::file_not_found;
  if (held(from, true) || held(to, true)) return code::access_denied;
  // The bytes leave through a local before the erase, so replacing a file with itself keeps them.
  std::string bytes = std::move(files[from]);
  files.erase(from);
  files[to] = std::move(bytes);
  return 0;
}

int MemoryFileSystem::read(Handle handle, char* data, std::size_t size, std::size_t& got) {
  got = 0;
  const auto found = open_.find(handle);
  if (found == open_.end() || found->second.writing) return code::invalid_handle;
  OpenFile& file = found->second;
  const std::string& bytes = files[file.name];
  // The inner min keeps the unsigned subtraction from wrapping if a test has shortened the file.
  // With 10 bytes, position 8, size 4 and read_chunk 3 it gives 2; at the end it gives 0, still
  // with success.
  got = std::min({size, read_chunk, bytes.size() - std::min(file.position, bytes.size())});
  std::copy_n(bytes.data() + file.position, got, data);
  file.position += got;
  return 0;
}

int MemoryFileSystem::write(Handle handle, const char* data, std::size_t size, std::size_t& written) {
  written = 0;
  const auto found = open_.find(handle);
  if (found == open_.end() || !found->second.writing) return code::invalid_handle;
  files[found->second.name].append(data, size);
  written = size;
  return 0;
}

int MemoryFileSystem::close(Handle handle) {
  return open_.erase(handle) == 1 ? 0 : code::invalid_handle;
}

std::uint64_t MemoryFileSystem::size_hint(Handle handle) {
  const auto found = open_.find(handle);
  return found == open_.end() ? 0 : files[found->second.name].size();
}

bool MemoryFileSystem::is_file(const std::string& name) { return files.contains(name); }

bool MemoryFileSystem::same_file(const std::string& a, const std::string& b) { return a == b && files.contains(a); }

int MemoryFileSystem::remove(const std::string& name) {
  if (!files.contains(name)) return code::file_not_found;
  if (held(name, true)) return code::access_denied;  // as when another program holds it
  files.erase(name);
  return 0;
}

}  // namespace korvani::testing
