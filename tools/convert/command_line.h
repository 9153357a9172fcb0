#pragma once
// Where the program's UTF-8 text meets the system: the arguments it is given and the standard
// streams it writes to.

#include <memory>
#include <string>
#include <vector>

namespace korvani {

// The arguments after the program's name, as UTF-8. On Windows they come from the wide command
// line, so a name in any script arrives whole rather than through the ANSI code page.
std::vector<std::string> command_line_arguments(int argc, char* argv[]);

// While it lives, std::cout and std::cerr show their UTF-8 text as characters on a Windows
// console, whatever the console's code page. Redirected to a file or a pipe, and on other
// systems, they write the bytes as they are.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();  // writes out whatever is still held
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

 private:
  struct Consoles;
  std::unique_ptr<Consoles> consoles_;
};

}  // namespace korvani
