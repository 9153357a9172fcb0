/*
 * Runs a command so that a standard exception ends in the host's error report instead of reaching
 * the caller, and builds that report's text.
 */
#include "pipeline/host.h"

#include <exception>

namespace korvani {

bool run_command(Host& host, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& failure) {
    // When the user cancels, the host ends the program here, so false means the report was
    // dismissed with OK.
    host.report_error(failure.what());
    return false;
  }
}

std::string with_full_stop(const std::string& message) {
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}

std::string error_report_text(const std::string& message) {
  return with_full_stop(message) +
         "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
}

}  // namespace korvani
