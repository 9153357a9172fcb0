#pragma once
// The boxes through which the commands speak to the user, made with MessageBoxW.

#include <string>

#include "app/win32/win32.h"
#include "ui/box_host.h"

namespace korvani::win32 {

class Win32Host : public ui::BoxHost {
 public:
  explicit Win32Host(HWND owner) : owner_(owner) {}

  void show_message(const std::string& text) override;
  void show_warning(const std::string& text) override;
  bool ask_question(const std::string& text, const std::string& title) override;
  [[noreturn]] void end_program() override;

  // The style bits of each box, for the tests.
  static constexpr UINT message_style = MB_OK;
  static constexpr UINT warning_style = MB_OK | MB_ICONWARNING;
  static constexpr UINT question_style = MB_YESNO | MB_DEFBUTTON1;
  static constexpr UINT error_style = MB_OKCANCEL | MB_ICONERROR;

 private:
  bool error_box_says_ok(const std::string& text) override;

  HWND owner_;
};

// The title of the boxes: the executable's file name without folder and last extension.
std::string application_title();

}  // namespace korvani::win32
