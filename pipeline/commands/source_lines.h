#pragma once
// Reading an entry's numbers so that a failure names the line of the loaded file where the
// reading stopped (for the command line's "FILE:LINE: Invalid input.").

#include <cstdint>

#include "pipeline/files/text_file.h"

namespace korvani {

// TextFile::read_number; when it throws, failed_line becomes line_of(the file's line where the
// reading stopped), the loaded file's line of it. A reading that ran on to the end of the data
// stopped on the file's last line, not on the empty place after its last line end.
template <typename LineOf>
NumberRead read_entry_number(TextFile& file, std::uint32_t& failed_line, const LineOf& line_of) {
  try {
    NumberRead number;
    file.read_number(number);
    return number;
  } catch (...) {
    failed_line = line_of(file.stopping_line());
    throw;
  }
}

}  // namespace korvani
