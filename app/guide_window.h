#pragma once
// The guide window: the user manual, four sample files and the TEST command.

#include <QDialog>

namespace korvani {

class Host;

class TGuide : public QDialog {
  Q_OBJECT

 public:
  // host answers the boxes; null means the window's own Qt boxes.
  explicit TGuide(QWidget* main_window, Host* host = nullptr);
};

}  // namespace korvani
