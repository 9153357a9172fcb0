#pragma once
// The import window drawn with Qt: a modal dialog built from the import's design table; the
// window layer decides everything, the dialog shows it and passes on the choices and clicks.

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

#include "app/qt/controls.h"
#include "ui/table_import_behaviour.h"

namespace korvani::qt {

class TableImportWindow : public QDialog, public QtSurface<ui::TableImportSurface> {
 public:
  TableImportWindow(QWidget* parent, ui::TableImportBehaviour& import);

  void set_choices(std::string_view control, const std::vector<std::string>& options, int chosen) override;
  void close_window(bool converted) override;

 private:
  ui::TableImportBehaviour& import_;
};

}  // namespace korvani::qt
