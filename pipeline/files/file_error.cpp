#include "pipeline/files/file_error.h"

#include <cstdio>

namespace korvani {

std::string message_for_code(int c) {
  switch (c) {
    case code::file_not_found: return "File not found";
    case code::invalid_filename: return "Invalid filename";
    case code::too_many_open_files: return "Too many open files";
    case code::access_denied: return "Access denied";
    case code::invalid_handle: return "Invalid file handle";
    case code::disk_full: return "Disk Full";
    case code::file_not_open: return "File not open";
    case code::invalid_input: return "Invalid input";
    case code::float_overflow: return "Floating point overflow";
    default: {
      char text[48];
      std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", c);
      return text;
    }
  }
}

FileError::FileError(int c) : std::runtime_error(message_for_code(c)), code_(c) {}

FileError::FileError(int c, const std::string& message) : std::runtime_error(message), code_(c) {}

void check(int c) {
  if (c != 0) throw FileError(c);
}

}  // namespace korvani
