#pragma once
// The main window drawn with native controls: built from the design table; every click goes
// to the window layer, which decides what happens.

#include <memory>

#include "app/win32/controls.h"
#include "pipeline/host.h"
#include "ui/main_window_behaviour.h"
#include "app/win32/plan_window.h"
#include "app/win32/top_window.h"

namespace korvani::win32 {

class GuideWindow;

class MainWindow : public TopWindow, public Win32Surface<ui::MainWindowSurface> {
 public:
  // host answers the boxes; null means the window's own boxes.
  explicit MainWindow(Host* host = nullptr);

  void set_guide(GuideWindow* guide) { guide_ = guide; }
  // Shows the window, centred on its monitor the first time.
  void show(int how);
  const ui::MainWindowBehaviour& behaviour() const { return behaviour_; }

  void show_guide() override;
  void show_plan(const PointList& points, const Findings& findings, const std::string& note) override;
  void close_window() override;
  bool import_table(ui::TableImportBehaviour& import) override;

  // The plan of the points; null until «План точек» is first clicked.
  PlanWindow* plan_window() const { return plan_.get(); }

 protected:
  bool on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
  void on_dpi_changed(UINT dpi) override { controls().apply_dpi(dpi); }

 private:
  std::unique_ptr<Host> own_host_;
  ui::MainWindowBehaviour behaviour_;
  GuideWindow* guide_ = nullptr;
  std::unique_ptr<PlanWindow> plan_;  // owned by the window, so closed before it
  bool placed_ = false;
};

}  // namespace korvani::win32
