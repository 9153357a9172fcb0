#include "test_support.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace korvani::testing {

namespace fs = std::filesystem;

TempDir::TempDir() : previous_(fs::current_path()) {
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    path_ = base / ("korvani-test-" + std::to_string(random()));
    if (fs::create_directory(path_)) break;
  }
  fs::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

bool FailingFileSystem::fail_now() {
  ++calls_;
  if (calls_ == fail_at_) {
    failed_ = true;
    return true;
  }
  return false;
}

int FailingFileSystem::open_read(const std::string& name, Handle& handle) {
  if (fail_now()) return code_;
  const int result = platform_file_system().open_read(name, handle);
  if (result == 0) ++open_;
  return result;
}

int FailingFileSystem::open_write(const std::string& name, Handle& handle) {
  if (fail_now()) return code_;
  const int result = platform_file_system().open_write(name, handle);
  if (result == 0) ++open_;
  return result;
}

int FailingFileSystem::read(Handle handle, char* data, std::size_t size, std::size_t& got) {
  if (fail_now()) return code_;
  return platform_file_system().read(handle, data, size, got);
}

int FailingFileSystem::write(Handle handle, const char* data, std::size_t size, std::size_t& written) {
  if (fail_now()) {
    written = 0;
    return code_;
  }
  return platform_file_system().write(handle, data, size, written);
}

int FailingFileSystem::close(Handle handle) {
  // The handle is released even when the close is made to fail, as a real system does.
  const bool fail = fail_now();
  const int result = platform_file_system().close(handle);
  --open_;
  return fail ? code_ : result;
}

bool FailingFileSystem::is_file(const std::string& name) {
  ++calls_;  // an existence test cannot fail, but it counts
  return platform_file_system().is_file(name);
}

int FailingFileSystem::remove(const std::string& name) {
  if (fail_now()) return code_;
  return platform_file_system().remove(name);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

std::string guide_text(const std::string& file_name) {
  const std::string bytes = read_file(fs::path(KORVANI_GUIDE_TEXTS_DIR) / file_name);
  std::string text;
  for (const char c : bytes) {
    if (c == '\n') text += "\r\n";
    else text += c;
  }
  return text;
}

}  // namespace korvani::testing
