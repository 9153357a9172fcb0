/*
 * Runs commands so that a standard exception ends in the host's error report, and shapes message
 * texts by editing their UTF-8 bytes directly.
 */
#include "pipeline/host.h"

#include <exception>

namespace korvani {

// False comes back only if report_error returns; an exception not derived from std::exception
// passes on to the caller.
bool run_command(Host& host, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& failure) {
    host.report_error(failure.what());
    return false;
  }
}

void Host::refuse(const std::string& text) { show_message(with_capital(text)); }

std::string with_capital(const std::string& text) {
  std::string result = text;
  if (result.empty()) return result;
  const auto first = static_cast<unsigned char>(result[0]);
  if (first >= 'a' && first <= 'z') {
    result[0] = static_cast<char>(first - 'a' + 'A');
  } else if (result.size() >= 2) {
    // а..п are D0 B0..BF, р..я D1 80..8F, ё D1 91; their capitals А..П D0 90..9F, Р..Я D0 A0..AF, Ё D0 81.
    const auto second = static_cast<unsigned char>(result[1]);
    if (first == 0xD0 && second >= 0xB0 && second <= 0xBF) {
      // For example п, D0 BF, becomes П, D0 9F.
      result[1] = static_cast<char>(second - 0x20);
    } else if (first == 0xD1 && second >= 0x80 && second <= 0x8F) {
      // These capitals sit under the other lead byte, so both bytes change: р, D1 80, becomes Р,
      // D0 A0.
      result[0] = static_cast<char>(0xD0);
      result[1] = static_cast<char>(second + 0x20);
    } else if (first == 0xD1 && second == 0x91) {
      result[0] = static_cast<char>(0xD0);
      result[1] = static_cast<char>(0x81);
    }
  }
  return result;
}

std::string with_full_stop(const std::string& message) {
  // The empty test comes first because back() on an empty string is undefined; an empty message
  // becomes a lone full stop.
  if (!message.empty() && message.back() == '.') return message;
  return message + ".";
}

std::string error_report_text(const std::string& message) {
  return with_full_stop(message) +
         "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
}

}  // namespace korvani
