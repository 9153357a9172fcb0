#pragma once
// The main window: three file-name fields, two panes and the command buttons.

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <memory>

#include "browse_field.h"
#include "host.h"
#include "main_state.h"
#include "panes.h"

namespace korvani {

class TfMain : public QWidget {
  Q_OBJECT

 public:
  // host answers the boxes; null means the window's own Qt boxes.
  explicit TfMain(Host* host = nullptr);
  ~TfMain() override;

  void set_guide(QWidget* guide) { guide_ = guide; }
  const MainState& state() const { return state_; }

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();

  FileNameField* FileNameEdit1;
  FileNameField* FileNameEdit2;
  QPushButton* BitBtn1;
  PaneView* Memo1;
  PaneView* Memo2;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;
  FileNameField* FileNameEdit3;
  QPushButton* Button6;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs a command on the state built from the fields, then shows the state it left.
  void run(const std::function<void()>& command);
  void read_fields();
  void show_panes();
  void show_state();

  MainState state_;
  std::unique_ptr<Host> own_host_;
  Host* host_;
  QWidget* guide_ = nullptr;
  bool placed_ = false;
};

// The main window's caption.
QString main_window_caption();

}  // namespace korvani
