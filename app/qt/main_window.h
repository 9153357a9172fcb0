#pragma once
// The main window drawn with Qt: the widgets come from the design table, and every click goes
// to the window layer, which decides what happens.

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "app/qt/browse_field.h"
#include "app/qt/controls.h"
#include "app/qt/panes.h"
#include "app/qt/plan_window.h"
#include "pipeline/host.h"
#include "ui/main_window_behaviour.h"

namespace korvani::qt {

class TfMain : public QWidget, public QtSurface<ui::MainWindowSurface> {
  Q_OBJECT

 public:
  // host answers the boxes; null means the window's own Qt boxes.
  explicit TfMain(Host* host = nullptr);
  ~TfMain() override;

  void set_guide(QWidget* guide) { guide_ = guide; }
  const MainState& state() const { return behaviour_.state(); }

  void show_guide() override;
  void show_plan(const PointList& points, const Findings& findings, const std::string& note) override;
  void close_window() override;
  bool import_table(ui::TableImportBehaviour& import) override;

  // The plan of the points; null until «План точек» is first clicked.
  PlanWindow* plan_window() const { return plan_; }

  FileNameField* const FileNameEdit1;
  FileNameField* const FileNameEdit2;
  QPushButton* const BitBtn1;
  PaneView* const Memo1;
  PaneView* const Memo2;
  QPushButton* const Button1;
  QPushButton* const Button2;
  QPushButton* const Button3;
  QPushButton* const Button4;
  QPushButton* const Button5;
  FileNameField* const FileNameEdit3;
  QPushButton* const Button6;
  QPushButton* const PlanButton;
  QLabel* const Label1;
  QLabel* const Label2;
  QLabel* const Label3;
  QLabel* const Label4;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<Host> own_host_;
  ui::MainWindowBehaviour behaviour_;
  QWidget* guide_ = nullptr;
  PlanWindow* plan_ = nullptr;  // a child window, closed with this one
  bool placed_ = false;
};

}  // namespace korvani::qt
