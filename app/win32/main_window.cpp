/*
 * Connects the main window's messages to its behaviour and carries out what the behaviour asks
 * for: showing the guide or the plan, running the table import, closing. Control clicks arrive in
 * on_message and reach behaviour_ by the control's name.
 */
#include "app/win32/main_window.h"

#include "app/win32/guide_window.h"
#include "app/win32/own_host.h"
#include "app/win32/table_import_window.h"
#include "app/win32/window_messages.h"

namespace korvani::win32 {

// TopWindow is the first base, so handle() can serve the initialisers after it. own_host_ is
// declared before behaviour_ because it is filled while behaviour_ is being built.
MainWindow::MainWindow(Host* host)
    : TopWindow(ui::main_window_design(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr),
      ControlsSurface(handle(), ui::main_window_design(), style()),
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
  // Made at the first request and kept, so later calls refill the same window.
  if (!plan_) plan_ = std::make_unique<PlanWindow>(handle());
  plan_->show_points(points, findings, note);
  plan_->show_in_front();
}

void MainWindow::close_window() { SendMessageW(handle(), WM_CLOSE, 0, 0); }

bool MainWindow::import_table(ui::TableImportBehaviour& import) {
  TableImportWindow window(handle(), import);
  return window.run();
}

bool MainWindow::on_message(UINT message, WPARAM wparam, LPARAM, LRESULT& result) {
  if (handle_control_message(handle(), controls(), message, wparam,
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
