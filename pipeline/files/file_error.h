#pragma once
// A failed file operation: the run-time code and the message the user sees.

#include <stdexcept>
#include <string>

namespace korvani {

// Run-time codes of the text-file layer.
namespace code {
inline constexpr int file_not_found = 2;
inline constexpr int invalid_filename = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int invalid_handle = 6;
inline constexpr int disk_full = 101;
inline constexpr int file_not_open = 103;
inline constexpr int invalid_input = 106;
inline constexpr int float_overflow = 205;
}  // namespace code

// The fixed message for a run-time code ("Unknown Run-Time error : 030" for codes without one).
std::string message_for_code(int code);

class FileError : public std::runtime_error {
 public:
  explicit FileError(int code);                    // message from the code table
  FileError(int code, const std::string& message);  // a message of its own (pane load/save)
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// Throws FileError(code) unless code is 0.
void check(int code);

}  // namespace korvani
