#pragma once
// The boxes of the main window as lines on standard error.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "pipeline/checks/finding_texts.h"
#include "pipeline/host.h"

namespace korvani {

// Thrown where the main program would end.
struct ConversionStopped {};

class ConsoleHost : public Host {
 public:
  ConsoleHost(std::ostream& errors, bool answer_yes) : errors_(errors), answer_yes_(answer_yes) {}

  // The file being converted, which prefixes every error report; failed_line, when given, is
  // the loaded file's line where a command stopped on an entry (0: none), added after the file;
  // failure_hint, when given and not empty, what is wrong there, on a line of its own after.
  void set_file(const std::string& file, const std::uint32_t* failed_line = nullptr,
                const std::string* failure_hint = nullptr) {
    file_ = file;
    failed_line_ = failed_line;
    failure_hint_ = failure_hint;
  }
  // A warning about each of the file's lines: "FILE:LINE: предупреждение: text", written out
  // at once (standard error takes each write as it comes, and there may be a hundred thousand).
  void warn(const std::vector<WarningLine>& warnings);
  // A note about the file: "FILE: text".
  void note(const std::string& text);
  // The file's line cannot be read: "FILE:LINE: text"; the file has failed.
  void fail_at(std::uint32_t line, const std::string& text);
  bool failed() const { return failed_; }

  void show_message(const std::string& text) override;
  // A refused file failed: "FILE: text".
  void refuse(const std::string& text) override { report_error(text); }
  bool ask_question(const std::string& text, const std::string& title) override;
  [[noreturn]] void end_program() override;
  void report_error(const std::string& message) override;

 private:
  std::ostream& errors_;
  bool answer_yes_;
  std::string file_;
  const std::uint32_t* failed_line_ = nullptr;
  const std::string* failure_hint_ = nullptr;
  bool failed_ = false;
};

}  // namespace korvani
