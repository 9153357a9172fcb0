#include "app/win32/main_window.h"

#include "app/win32/guide_window.h"
#include "app/win32/host.h"
#include "app/win32/own_host.h"
#include "app/win32/window_messages.h"
#include "pipeline/windows_text.h"
#include "ui/table_import_behaviour.h"

namespace korvani::win32 {

MainWindow::MainWindow(Host* host)
    : TopWindow(ui::main_window_design(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr),
      ControlsSurface(handle(), ui::main_window_design()),
      behaviour_(*this, given_or_own_host(host, own_host_, handle())) {
  behaviour_.start();
  start_handling();
}

void MainWindow::show(int how) {
  if (!placed_) {
    placed_ = true;
    centre_over(nullptr);
  }
  ShowWindow(handle(), how);
}

void MainWindow::show_guide() {
  if (guide_) guide_->show_in_front();
}

void MainWindow::show_plan(const PointList& points, const Findings& findings, const std::string& note) {
  if (!plan_) plan_ = std::make_unique<PlanWindow>(handle());
  plan_->show_points(points, findings, note);
  plan_->show_in_front();
}

void MainWindow::close_window() { SendMessageW(handle(), WM_CLOSE, 0, 0); }

bool MainWindow::import_table(ui::TableImportBehaviour& import) {
  // Until this front end has the import window, the surveyor sees what was recognised and what
  // it gives, and converts under those settings or leaves everything as it was.
  std::string text = "Файл похож на таблицу: " + describe_table(import.settings()) + ".\n\n" + import.errors_text();
  const std::wstring title = widen("Импорт таблицы");
  if (!import.can_convert()) {
    MessageBoxW(handle(), widen(text).c_str(), title.c_str(), Win32Host::warning_style);
    return false;
  }
  text += "\nПреобразовать таблицу в список точек?";
  return MessageBoxW(handle(), widen(text).c_str(), title.c_str(), Win32Host::question_style) == IDYES;
}

bool MainWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
  if (handle_control_message(handle(), controls(), message, wparam, lparam,
                             [this](std::string_view name) { behaviour_.click(name); }, result)) {
    return true;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);  // the program ends with its main window
    result = 0;
    return true;
  }
  return false;
}

}  // namespace korvani::win32
