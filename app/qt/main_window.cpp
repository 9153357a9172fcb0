/*
 * Looks up the main window's widgets by name and hands the window to a behaviour object. Clicks
 * reach that object as widget names, and the overrides here let it open the other windows or close
 * this one. The guide is set from outside, the plan is built once and kept, and the import dialog
 * lives for one call.
 */
#include "app/qt/main_window.h"

#include "app/qt/table_import_window.h"

#include <QApplication>
#include <QCloseEvent>

#include "app/qt/host.h"
#include "app/qt/window_fit.h"

namespace korvani::qt {

// own_host_ is declared before behaviour_, so it is already constructed when given_or_own_host may
// fill it, and it is destroyed after the behaviour that uses it.
TfMain::TfMain(Host* host)
    : QWidget(nullptr),
      ControlsSurface(this, ui::main_window_design()),
      FileNameEdit1(controls().get<FileNameField>("FileNameEdit1")),
      FileNameEdit2(controls().get<FileNameField>("FileNameEdit2")),
      BitBtn1(controls().get<QPushButton>("BitBtn1")),
      Memo1(controls().get<PaneView>("Memo1")),
      Memo2(controls().get<PaneView>("Memo2")),
      Button1(controls().get<QPushButton>("Button1")),
      Button2(controls().get<QPushButton>("Button2")),
      Button3(controls().get<QPushButton>("Button3")),
      Button4(controls().get<QPushButton>("Button4")),
      Button5(controls().get<QPushButton>("Button5")),
      FileNameEdit3(controls().get<FileNameField>("FileNameEdit3")),
      Button6(controls().get<QPushButton>("Button6")),
      PlanButton(controls().get<QPushButton>("PlanButton")),
      Label1(controls().get<QLabel>("Label1")),
      Label2(controls().get<QLabel>("Label2")),
      Label3(controls().get<QLabel>("Label3")),
      Label4(controls().get<QLabel>("Label4")),
      behaviour_(*this, given_or_own_host(host, own_host_, this)) {
  forward_clicks(controls(), this, [this](std::string_view name) { behaviour_.click(name); });
  behaviour_.start();
}

TfMain::~TfMain() = default;

void TfMain::show_guide() {
  // Null until set_guide is called, which main does only after both windows are built.
  if (!guide_) return;
  guide_->show();
  guide_->raise();
  guide_->activateWindow();
}

void TfMain::show_plan(const PointList& points, const Findings& findings, const std::string& note) {
  if (!plan_) {
    plan_ = new PlanWindow(this);  // placed over this window as it is first shown
  }
  plan_->show_points(points, findings, note);
  plan_->show();
  plan_->raise();
  plan_->activateWindow();
}

void TfMain::close_window() { close(); }

bool TfMain::import_table(ui::TableImportBehaviour& import) {
  TableImportWindow window(this, import);
  // exec blocks until the dialog ends; any result but Accepted gives false.
  return window.exec() == QDialog::Accepted;
}

void TfMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  // Show events come again after a hide; only the first may move the window.
  placed_ = true;
  centre_on_screen(this);
}

void TfMain::closeEvent(QCloseEvent* event) {
  event->accept();
  QApplication::quit();  // the program ends with its main window
}

}  // namespace korvani::qt
