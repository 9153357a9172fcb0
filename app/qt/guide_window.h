#pragma once
// The guide window drawn with Qt: the manual, four sample files and TEST. The widgets come
// from the design table; every click goes to the window layer.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <memory>

#include "app/qt/browse_field.h"
#include "app/qt/controls.h"
#include "app/qt/panes.h"
#include "pipeline/host.h"
#include "ui/guide_window_behaviour.h"

namespace korvani::qt {

class TGuide : public QDialog, public QtSurface<ui::GuideWindowSurface> {
  Q_OBJECT

 public:
  // host answers the boxes; null means the window's own Qt boxes.
  explicit TGuide(QWidget* main_window, Host* host = nullptr);
  ~TGuide() override;

  void hide_window() override { hide(); }
  // Escape, wherever the focus is, and the close box come here; the layer hides the guide.
  void reject() override { behaviour_.dismiss(); }

  const ui::GuideWindowBehaviour& behaviour() const { return behaviour_; }

  QPushButton* const BitBtn1;
  PaneView* const Memo1;
  QPushButton* const Button1;
  QPushButton* const Button2;
  QPushButton* const Button3;
  QPushButton* const Button4;
  QPushButton* const Button5;
  PaneView* const Memo2;
  PaneView* const Memo3;
  PaneView* const Memo4;
  PaneView* const Memo5;
  QPushButton* const Button6;
  DirectoryField* const DirectoryEdit1;
  QLabel* const Label1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Host> own_host_;
  ui::GuideWindowBehaviour behaviour_;
  bool placed_ = false;
};

}  // namespace korvani::qt
