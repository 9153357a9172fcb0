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
// console, whatever the console's code page. Redirected to a file or a pipe on Windows, they
// write in the console's output code page (the OEM code page without a console), as the
// system's own tools do, so that a script reads the names it is given: a line that code page
// cannot hold is left out and a notice on standard error names its character. On other systems
// they write the bytes as they are.
class StandardStreams {
 public:
  StandardStreams();
  ~StandardStreams();  // writes out whatever is still held

  // From now on a file or a pipe gets UTF-8, for the tools that read it.
  void write_utf8();
  // Standard output carries text for a person (the help), not names for a script: the messages'
  // marks may be written plainly where the code page lacks them, as on standard error.
  void output_for_a_person();
  // Writes out whatever is held; false when a line of standard output (a name a script reads)
  // was left out or could not be written.
  bool all_written();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

 private:
  struct Consoles;
  std::unique_ptr<Consoles> consoles_;
};

}  // namespace korvani
