/*
 * Shows message boxes over the owner window and reduces their answers to a bool. Three of the
 * boxes take their title from the executable's path, looked up afresh at each call; the question
 * brings its own.
 */
#include "app/win32/host.h"

#include "ui/application_title.h"
#include "pipeline/files/windows_text.h"

namespace korvani::win32 {

std::string application_title() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer's size means the path was cut, so 260 characters grow to 520,
    // then 1040. A failed call returns 0 and leaves the path empty.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path: try again with more room
  }
  return ui::application_title(narrow(path));
}

void Win32Host::show_message(const std::string& text) {
  MessageBoxW(owner_, widen(text).c_str(), widen(application_title()).c_str(), message_style);
}

void Win32Host::show_warning(const std::string& text) {
  MessageBoxW(owner_, widen(text).c_str(), widen(application_title()).c_str(), warning_style);
}

bool Win32Host::ask_question(const std::string& text, const std::string& title) {
  return MessageBoxW(owner_, widen(text).c_str(), widen(title).c_str(), question_style) == IDYES;
}

void Win32Host::end_program() { ExitProcess(0); }

bool Win32Host::error_box_says_ok(const std::string& text) {
  return MessageBoxW(owner_, widen(text).c_str(), widen(application_title()).c_str(), error_style) == IDOK;
}

}  // namespace korvani::win32
