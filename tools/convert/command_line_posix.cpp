// Outside Windows the arguments and the standard streams are bytes, and the program's text is
// written as it is.
#ifndef _WIN32

#include "tools/convert/command_line.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace korvani {

std::vector<std::string> command_line_arguments(int argc, char* argv[]) {
  if (argc < 1) return {};
  return {argv + 1, argv + argc};
}

struct StandardStreams::Consoles {};

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

void StandardStreams::write_utf8() {}  // the text is UTF-8 already
void StandardStreams::output_for_a_person() {}

bool StandardStreams::all_written() {
  // Nothing is left out, every byte goes as it is; but a full disk or a closed pipe may refuse
  // them, and a script must not go on without the names it reads.
  errno = 0;
  std::cout.flush();
  if (std::cout) return true;
  const int err = errno;
  std::cerr << "korvani-convert: стандартный вывод не принял текст";
  if (err != 0) std::cerr << " (" << std::strerror(err) << ")";
  std::cerr << std::endl;
  return false;
}

}  // namespace korvani

#endif  // !_WIN32
