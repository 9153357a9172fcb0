// The Windows half of the file-system seam: the wide API, so every name the user can type opens.
#ifdef _WIN32

#include <windows.h>

#include <algorithm>
#include <string>

#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"
#include "pipeline/files/system_errors.h"
#include "pipeline/files/windows_text.h"

namespace korvani {

namespace {

int last_error() { return map_windows_error(GetLastError()); }

// The program's names are UTF-8; a name that is not valid UTF-8 is refused, not guessed at.
bool to_wide(const std::string& name, std::wstring& wide) { return win32::widen_exactly(name, wide); }

HANDLE as_native(Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// A working file: other programs may read a file we hold but not write it.
constexpr DWORD working_file_sharing = FILE_SHARE_READ;
// A list the user chose: opened whatever others hold it with, as a text editor opens it.
constexpr DWORD source_sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int open_shared(const std::string& name, DWORD access, DWORD sharing, DWORD disposition, Handle& handle) {
  std::wstring wide;
  if (!to_wide(name, wide)) return last_error();
  const HANDLE file = CreateFileW(wide.c_str(), access, sharing, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return last_error();
  handle = reinterpret_cast<Handle>(file);
  return 0;
}

bool is_file_wide(const std::wstring& wide) {
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Which file or folder a name stands for, as the system tells them apart: the volume's serial
// number and the file's index on it, whatever path, link or short name leads there.
struct FileIdentity {
  DWORD volume = 0;
  DWORD index_high = 0;
  DWORD index_low = 0;
  bool folder = false;
  bool operator==(const FileIdentity&) const = default;
};

bool identity_of(const std::wstring& wide, FileIdentity& identity) {
  // No access asked for: the identity is read even of a file another program holds.
  const HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return false;
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow,
              (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
  return true;
}

// The folder part of a name ("." for a bare name) and its last part; false when the last part
// names no entry of its own (".", "..", nothing after a separator).
bool split_name(const std::wstring& name, std::wstring& folder, std::wstring& last) {
  const auto separator = name.find_last_of(L"\\/:");
  if (separator == std::wstring::npos) {
    folder = L".";
  } else if (name[separator] == L':') {
    folder = name.substr(0, separator + 1);  // "C:01": the current folder of drive C
  } else {
    folder = name.substr(0, separator + 1);  // the separator kept: "C:\\" is the drive's root
  }
  last = separator == std::wstring::npos ? name : name.substr(separator + 1);
  return !last.empty() && last != L"." && last != L"..";
}

bool same_name(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// ReadFile and WriteFile take at most a DWORD of bytes at a time.
DWORD chunk(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, 0x40000000));
}

class WindowsFileSystem final : public FileSystem {
 public:
  int open_read(const std::string& name, Handle& handle) override {
    return open_shared(name, GENERIC_READ, working_file_sharing, OPEN_EXISTING, handle);
  }

  int open_read_shared(const std::string& name, Handle& handle) override {
    return open_shared(name, GENERIC_READ, source_sharing, OPEN_EXISTING, handle);
  }

  int open_write(const std::string& name, Handle& handle) override {
    // A folder of that name is refused by the system with "access denied".
    return open_shared(name, GENERIC_WRITE, working_file_sharing, CREATE_ALWAYS, handle);
  }

  int open_new(const std::string& name, Handle& handle) override {
    return open_shared(name, GENERIC_WRITE, working_file_sharing, CREATE_NEW, handle);
  }

  int read(Handle handle, char* data, std::size_t size, std::size_t& got) override {
    got = 0;
    DWORD n = 0;
    if (!ReadFile(as_native(handle), data, chunk(size), &n, nullptr)) return last_error();
    got = n;
    return 0;
  }

  int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override {
    written = 0;
    while (written < size) {
      DWORD n = 0;
      if (!WriteFile(as_native(handle), data + written, chunk(size - written), &n, nullptr)) {
        return last_error();
      }
      if (n == 0) return 0;  // the disk took no more; the caller sees the short count
      written += n;
    }
    return 0;
  }

  int flush(Handle handle) override { return FlushFileBuffers(as_native(handle)) ? 0 : last_error(); }

  int close(Handle handle) override { return CloseHandle(as_native(handle)) ? 0 : last_error(); }

  // Only a disk file has a size; a pipe or a console reads on to its end without one.
  std::uint64_t size_hint(Handle handle) override {
    LARGE_INTEGER size{};
    if (GetFileType(as_native(handle)) != FILE_TYPE_DISK || !GetFileSizeEx(as_native(handle), &size)) return 0;
    return size.QuadPart > 0 ? static_cast<std::uint64_t>(size.QuadPart) : 0;
  }

  bool is_file(const std::string& name) override {
    std::wstring wide;
    return to_wide(name, wide) && is_file_wide(wide);
  }

  // One file by its identity, not by its path: a long-path or device form, a short name, a hard
  // or symbolic link all lead to the same volume and file index.
  bool same_file(const std::string& a, const std::string& b) override {
    std::wstring wide_a, wide_b;
    FileIdentity first, second;
    return to_wide(a, wide_a) && to_wide(b, wide_b) && identity_of(wide_a, first) && identity_of(wide_b, second) &&
           !first.folder && first == second;
  }

  bool same_entry(const std::string& a, const std::string& b) override {
    std::wstring wide_a, wide_b, folder_a, last_a, folder_b, last_b;
    FileIdentity first, second;
    return to_wide(a, wide_a) && to_wide(b, wide_b) && split_name(wide_a, folder_a, last_a) &&
           split_name(wide_b, folder_b, last_b) && same_name(last_a, last_b) && identity_of(folder_a, first) &&
           identity_of(folder_b, second) && first.folder && first == second;
  }

  // Returns only once the move is on the disk.
  int replace(const std::string& from, const std::string& to) override {
    std::wstring wide_from, wide_to;
    if (!to_wide(from, wide_from) || !to_wide(to, wide_to)) return last_error();
    return MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : last_error();
  }

  // Shared with no one, and removed by the system when the handle goes, the program killed
  // included.
  int take_lock(const std::string& name, Handle& handle) override {
    std::wstring wide;
    if (!to_wide(name, wide)) return last_error();
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return last_error();
    handle = reinterpret_cast<Handle>(file);
    return 0;
  }

  int release_lock(const std::string&, Handle handle) override { return close(handle); }

  std::string current_directory() override {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
      const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
      if (length == 0) return {};
      if (length < folder.size()) {
        folder.resize(length);
        return win32::narrow(folder);
      }
      folder.resize(length);
    }
  }

  int remove(const std::string& name) override {
    std::wstring wide;
    if (!to_wide(name, wide)) return last_error();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return last_error();
    // A folder is no file: removing one fails as a missing file does.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return code::file_not_found;
    return DeleteFileW(wide.c_str()) ? 0 : last_error();
  }
};

}  // namespace

FileSystem& platform_file_system() {
  static WindowsFileSystem instance;
  return instance;
}

}  // namespace korvani

#endif
