// Outside Windows the arguments and the standard streams are bytes, and the program's text is
// written as it is.
#ifndef _WIN32

#include "tools/convert/command_line.h"

namespace korvani {

std::vector<std::string> command_line_arguments(int argc, char* argv[]) {
  if (argc < 1) return {};
  return {argv + 1, argv + argc};
}

struct StandardStreams::Consoles {};

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

}  // namespace korvani

#endif  // !_WIN32
