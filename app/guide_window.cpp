#include "guide_window.h"

namespace korvani {

TGuide::TGuide(QWidget* main_window, Host*) : QDialog(main_window) {}

}  // namespace korvani
