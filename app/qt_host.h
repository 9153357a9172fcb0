#pragma once
// The boxes through which the commands speak to the user, made with Qt.

#include <functional>
#include <string>

#include "host.h"

#include <QString>

class QWidget;

namespace korvani {

class QtHost : public Host {
 public:
  // before_box runs before any box is shown, so the panes show what the command has done.
  QtHost(QWidget* parent, std::function<void()> before_box);

  void show_message(const std::string& text) override;
  bool ask_question(const std::string& text, const std::string& title) override;
  [[noreturn]] void end_program() override;
  void report_error(const std::string& message) override;

 private:
  QWidget* parent_;
  std::function<void()> before_box_;
};

// The application title: the executable's name without folder and extension.
QString application_title();

}  // namespace korvani
