#pragma once
// What only the front end can do for the commands: show a message, ask a question, end the
// program. The windows answer with boxes; tests and the command line answer otherwise.

#include <functional>
#include <string>

namespace korvani {

class Host {
 public:
  virtual ~Host() = default;
  // A message box under the application title with one OK button; returns when dismissed.
  virtual void show_message(const std::string& text) = 0;
  // A warning box under the application title with a warning icon and one OK button; returns
  // when dismissed. A host without such a box shows a message.
  virtual void show_warning(const std::string& text) { show_message(text); }
  // A command refused, the reason in text: a message box, as show_message, its first letter
  // made a capital (the command line puts the same text after the file's name). A host that
  // counts failed files (the command line) reports it as one.
  virtual void refuse(const std::string& text);
  // A question box with Yes and No; true only for Yes.
  virtual bool ask_question(const std::string& text, const std::string& title) = 0;
  // Ends the program at once with exit code 0. Must not return.
  [[noreturn]] virtual void end_program() = 0;
  // The error report of a failed command: the message with error_report_text's advice, OK and
  // Cancel. Returns on OK; Cancel, or closing it, ends the program.
  virtual void report_error(const std::string& message) = 0;
};

// Runs one command; a failure that ends it reaches the user through the error report.
// True when the command ran to its end.
bool run_command(Host& host, const std::function<void()>& command);

// The text of the error report for a failure's message.
std::string error_report_text(const std::string& message);

// The text with its first letter, Latin or Cyrillic, made a capital.
std::string with_capital(const std::string& text);

// The message with "." added when it does not end with one.
std::string with_full_stop(const std::string& message);

}  // namespace korvani
