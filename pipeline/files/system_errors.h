#pragma once
// How each platform's error numbers become the run-time codes of file_error.h.

namespace korvani {

// errno values: missing file 2, missing folder 3, refused 5, full disk 101, too many files 4.
int map_posix_error(int err);

// Windows error numbers (GetLastError): the same codes, 19..31 raised by 131.
int map_windows_error(unsigned long err);

}  // namespace korvani
