#pragma once
// The guide window: the user manual, four sample files and the TEST command, which writes
// the sample point list and coordinate list into a chosen folder for practice.

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <memory>
#include <string>

#include "browse_field.h"
#include "pane_text.h"
#include "panes.h"

namespace korvani {

class Host;

class TGuide : public QDialog {
  Q_OBJECT

 public:
  // host answers the boxes; null means the window's own Qt boxes.
  explicit TGuide(QWidget* main_window, Host* host = nullptr);
  ~TGuide() override;

  // Bring one pane into view, sending some others home.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  // TEST: write the sample point list and coordinate list into the chosen folder.
  void Button6Click();
  void BitBtn1Click();

  // The fixed text of Memo1 … Memo5 (number 1 to 5).
  const PaneText& pane_text(int number) const;

  QPushButton* BitBtn1;
  PaneView* Memo1;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;
  PaneView* Memo2;
  PaneView* Memo3;
  PaneView* Memo4;
  PaneView* Memo5;
  QPushButton* Button6;
  DirectoryField* DirectoryEdit1;
  QLabel* Label1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  PaneView* make_pane(int number, const QString& text_name);
  // Number 1 to 5: Memo1 … Memo5.
  void bring_into_view(int number, const QRect& place);
  void send_home(int number);
  void place_pane(int number, const QRect& place, bool visible);
  // Saves the pane's text as folder/file_name, asking first when such a file exists.
  void write_sample(const std::string& folder, const std::string& file_name, const PaneText& text);

  std::array<PaneText, 5> texts_;
  std::array<PaneView*, 5> panes_{};
  std::unique_ptr<Host> own_host_;
  Host* host_;
  bool placed_ = false;
};

// The guide window's caption.
QString guide_caption();

}  // namespace korvani
