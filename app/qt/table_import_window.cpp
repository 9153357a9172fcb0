/*
 * Fills a modal dialog from the import's design table, sends its choices and clicks to the import
 * behaviour, and lets that behaviour set the lists and close the dialog through the surface
 * methods.
 */
#include "app/qt/table_import_window.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace korvani::qt {

TableImportWindow::TableImportWindow(QWidget* parent, ui::TableImportBehaviour& import)
    : QDialog(parent), QtSurface<ui::TableImportSurface>(this, ui::table_import_design()), import_(import) {
  setModal(true);
  controls().get<QPushButton>("ConvertButton")->setDefault(true);  // Enter converts
  for (const ui::ControlDesign& control : controls().design().controls) {
    if (control.kind != ui::ControlKind::choice) continue;
    auto* box = controls().get<QComboBox>(control.name);
    // The handler outlives this loop, so it holds its own copy of the name.
    const std::string name(control.name);
    // activated comes from the user's choice only, not from setCurrentIndex.
    connect(box, &QComboBox::activated, this, [this, name](int index) { import_.choose(name, index); });
  }
  forward_clicks(controls(), this, [this](std::string_view name) { import_.click(name); });
  // Comes last, when the controls and their handlers are in place for the behaviour to use.
  import_.start(*this);
}

void TableImportWindow::set_choices(std::string_view control, const std::vector<std::string>& options, int chosen) {
  auto* box = controls().get<QComboBox>(control);
  // Clearing and refilling would otherwise emit index changes.
  const QSignalBlocker quiet(box);
  box->clear();
  for (const std::string& option : options) box->addItem(QString::fromStdString(option));
  box->setCurrentIndex(chosen);
}

void TableImportWindow::close_window(bool converted) { done(converted ? Accepted : Rejected); }

}  // namespace korvani::qt
