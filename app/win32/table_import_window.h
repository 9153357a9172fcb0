#pragma once
// The import window drawn with native controls: modal over the main window, built from the
// import's design table; the window layer decides everything, the window shows it and passes
// on the choices and the clicks.

#include <string>
#include <string_view>
#include <vector>

#include "app/win32/controls.h"
#include "app/win32/top_window.h"
#include "ui/table_import_behaviour.h"

namespace korvani::win32 {

class TableImportWindow : public TopWindow, public Win32Surface<ui::TableImportSurface> {
 public:
  TableImportWindow(HWND owner, ui::TableImportBehaviour& import);

  // Shows the window centred over its owner, which takes no input meanwhile, and returns when it
  // closes: true when the table was converted. A WM_QUIT met on the way is passed on.
  bool run();
  // Whether the window has closed, and how.
  bool closed() const { return closed_; }

  void set_choices(std::string_view control, const std::vector<std::string>& options, int chosen) override;
  void close_window(bool converted) override;

 protected:
  bool on_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) override;
  void on_dpi_changed(UINT dpi) override { controls().apply_dpi(dpi); }

 private:
  HWND owner_;
  ui::TableImportBehaviour& import_;
  bool closed_ = false;
  bool converted_ = false;
};

}  // namespace korvani::win32
