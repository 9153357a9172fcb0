// The POSIX half of the file-system seam.
#ifndef _WIN32

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"
#include "pipeline/files/system_errors.h"

namespace korvani {

namespace {

bool folder_of_exists(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return true;  // the current directory
  const std::string folder = slash == 0 ? "/" : name.substr(0, slash);
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int error_for(int err, const std::string& name) {
  // A missing entry is a missing file only when its folder is there.
  if (err == ENOENT && !folder_of_exists(name)) return map_posix_error(ENOTDIR);
  return map_posix_error(err);
}

// Other programs may read a file we hold but not write it; advisory locks give that
// between programs that ask for them, this one included.
int lock(int fd, int kind) {
  if (::flock(fd, kind | LOCK_NB) == 0) return 0;
  return errno == EWOULDBLOCK ? code::access_denied : map_posix_error(errno);
}

constexpr int no_lock = 0;

// access_denied while another program holds the file (its lock), 0 when none does or there is
// no such file.
int held_by_another(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int held = lock(fd, LOCK_EX);
  ::close(fd);
  return held;
}

// The folder part of a name ("." for a bare name) and its last part; false when the last part
// names no entry of its own (".", "..", nothing after a slash).
bool split_name(const std::string& name, std::string& folder, std::string& last) {
  const auto slash = name.find_last_of('/');
  folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  last = slash == std::string::npos ? name : name.substr(slash + 1);
  return !last.empty() && last != "." && last != "..";
}

int open_locked(const std::string& name, int flags, int lock_kind, Handle& handle) {
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return error_for(errno, name);
  struct stat info {};
  int result = ::fstat(fd, &info) == 0 ? 0 : map_posix_error(errno);
  if (result == 0 && S_ISDIR(info.st_mode)) result = code::access_denied;
  if (result == 0 && lock_kind != no_lock) result = lock(fd, lock_kind);
  // Only a regular file can be emptied; a device such as /dev/full is written as it is.
  const bool emptied = (flags & O_WRONLY) && S_ISREG(info.st_mode);
  if (result == 0 && emptied && ::ftruncate(fd, 0) != 0) result = map_posix_error(errno);
  if (result != 0) {
    ::close(fd);
    return result;
  }
  handle = fd;
  return 0;
}

class PosixFileSystem final : public FileSystem {
 public:
  int open_read(const std::string& name, Handle& handle) override {
    return open_locked(name, O_RDONLY, LOCK_SH, handle);
  }

  // No lock: a lock of another program (on a network share, a lock of its records too) keeps
  // the list readable, as in a text editor.
  int open_read_shared(const std::string& name, Handle& handle) override {
    return open_locked(name, O_RDONLY, no_lock, handle);
  }

  int open_write(const std::string& name, Handle& handle) override {
    // Not O_TRUNC: the file is emptied only once no other program holds it.
    return open_locked(name, O_WRONLY | O_CREAT, LOCK_EX, handle);
  }

  int open_new(const std::string& name, Handle& handle) override {
    return open_locked(name, O_WRONLY | O_CREAT | O_EXCL, LOCK_EX, handle);
  }

  int read(Handle handle, char* data, std::size_t size, std::size_t& got) override {
    got = 0;
    for (;;) {
      const ssize_t n = ::read(static_cast<int>(handle), data, size);
      if (n >= 0) {
        got = static_cast<std::size_t>(n);
        return 0;
      }
      if (errno != EINTR) return map_posix_error(errno);
    }
  }

  int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override {
    written = 0;
    while (written < size) {
      const ssize_t n = ::write(static_cast<int>(handle), data + written, size - written);
      if (n > 0) {
        written += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        return n == 0 ? 0 : map_posix_error(errno);
      }
    }
    return 0;
  }

  int flush(Handle handle) override {
    return ::fsync(static_cast<int>(handle)) == 0 ? 0 : map_posix_error(errno);
  }

  int close(Handle handle) override {
    return ::close(static_cast<int>(handle)) == 0 ? 0 : map_posix_error(errno);
  }

  std::uint64_t size_hint(Handle handle) override {
    struct stat info {};
    if (::fstat(static_cast<int>(handle), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<std::uint64_t>(info.st_size);
  }

  bool is_file(const std::string& name) override {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
  }

  bool same_file(const std::string& a, const std::string& b) override {
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && !S_ISDIR(first.st_mode) &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }

  bool same_entry(const std::string& a, const std::string& b) override {
    std::string folder_a, last_a, folder_b, last_b;
    if (!split_name(a, folder_a, last_a) || !split_name(b, folder_b, last_b) || last_a != last_b) return false;
    struct stat first {}, second {};
    return ::stat(folder_a.c_str(), &first) == 0 && ::stat(folder_b.c_str(), &second) == 0 &&
           S_ISDIR(first.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }

  int replace(const std::string& from, const std::string& to) override {
    // A file another program holds stays, as it would on Windows.
    if (const int held = held_by_another(to); held != 0) return held;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : error_for(errno, to);
  }

  int take_lock(const std::string& name, Handle& handle) override {
    // The holder before may remove the file between this open and this lock: the lock is then of
    // a file no one else finds, and the name is opened again.
    for (int attempt = 0; attempt < 100; ++attempt) {
      const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd < 0) return error_for(errno, name);
      if (const int locked = lock(fd, LOCK_EX); locked != 0) {
        ::close(fd);
        return locked;
      }
      struct stat held {}, named {};
      if (::fstat(fd, &held) == 0 && ::stat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        handle = fd;
        return 0;
      }
      ::close(fd);
    }
    return code::access_denied;
  }

  int release_lock(const std::string& name, Handle handle) override {
    // Removed while still held, so no other program can take the file that goes.
    int result = ::unlink(name.c_str()) == 0 ? 0 : error_for(errno, name);
    const int closed = close(handle);
    return result != 0 ? result : closed;
  }

  std::string current_directory() override {
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
      if (errno != ERANGE) return {};
      folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return folder;
  }

  int remove(const std::string& name) override {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return error_for(errno, name);
    if (S_ISDIR(info.st_mode)) return code::file_not_found;
    // A file another program holds open stays, as it would on Windows.
    if (const int held = held_by_another(name); held != 0) return held;
    return ::unlink(name.c_str()) == 0 ? 0 : error_for(errno, name);
  }
};

}  // namespace

FileSystem& platform_file_system() {
  static PosixFileSystem instance;
  return instance;
}

}  // namespace korvani

#endif
