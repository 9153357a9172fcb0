/*
 * Turns what a conversion command reports into lines on one stream. set_file has to come before
 * the reports that start with a file name. Questions get the answer fixed at construction, and
 * failed_ is only ever set to true, so one failure marks the host for good, even after another
 * set_file.
 */
#include "tools/convert/console_host.h"

#include <ostream>

namespace korvani {

void ConsoleHost::show_message(const std::string& text) { errors_ << text << '\n'; }

bool ConsoleHost::ask_question(const std::string& text, const std::string& title) {
  errors_ << title << ' ' << text << ' ' << (answer_yes_ ? "Да" : "Нет") << '\n';
  return answer_yes_;
}

// run_step in convert_file.cpp catches this and counts the step as not done; failed_ stays as it
// was.
void ConsoleHost::end_program() { throw ConversionStopped{}; }

void ConsoleHost::report_error(const std::string& message) {
  failed_ = true;
  std::string place = file_;
  if (failed_line_ != nullptr && *failed_line_ != 0) place += ':' + std::to_string(*failed_line_);
  errors_ << place << ": " << with_full_stop(message) << '\n';
  if (failure_hint_ != nullptr && !failure_hint_->empty()) errors_ << place << ": " << *failure_hint_ << '\n';
}

void ConsoleHost::warn(const std::vector<WarningLine>& warnings) {
  // Written a block of lines at a time: a list of a million points may give a hundred thousand.
  constexpr std::size_t block = 64 * 1024;
  std::string lines;
  lines.reserve(block + 1024);
  for (const WarningLine& warning : warnings) {
    lines += file_;
    lines += ':';
    lines += std::to_string(warning.line);
    lines += ": предупреждение: ";
    lines += warning.text;
    lines += '\n';
    // Tested after a whole line is added, so no block ends inside a line.
    if (lines.size() >= block) {
      errors_ << lines;
      lines.clear();
    }
  }
  errors_ << lines;
}

void ConsoleHost::note(const std::string& text) { errors_ << file_ << ": " << text << '\n'; }

void ConsoleHost::fail_at(std::uint32_t line, const std::string& text) {
  failed_ = true;
  errors_ << file_ << ':' << line << ": " << text << '\n';
}

}  // namespace korvani
