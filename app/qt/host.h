#pragma once
// The boxes through which the commands speak to the user, made with Qt.

#include <QString>

#include <memory>
#include <string>

#include "ui/box_host.h"

class QWidget;

namespace korvani::qt {

class QtHost : public ui::BoxHost {
 public:
  explicit QtHost(QWidget* parent) : parent_(parent) {}

  void show_message(const std::string& text) override;
  void show_warning(const std::string& text) override;
  bool ask_question(const std::string& text, const std::string& title) override;
  [[noreturn]] void end_program() override;

 private:
  bool error_box_says_ok(const std::string& text) override;
  QWidget* parent_;
};

// The title of the boxes: the executable's name without folder and last extension.
QString application_title();

// The host given, or else a QtHost of the window's own, kept in own.
Host& given_or_own_host(Host* given, std::unique_ptr<Host>& own, QWidget* parent);

}  // namespace korvani::qt
