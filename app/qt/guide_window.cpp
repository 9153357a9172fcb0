#include "app/qt/guide_window.h"

#include "app/qt/host.h"

namespace korvani::qt {

TGuide::TGuide(QWidget* main_window, Host* host)
    : QDialog(main_window),
      ControlsSurface(this, ui::guide_window_design()),
      BitBtn1(controls().get<QPushButton>("BitBtn1")),
      Memo1(controls().get<PaneView>("Memo1")),
      Button1(controls().get<QPushButton>("Button1")),
      Button2(controls().get<QPushButton>("Button2")),
      Button3(controls().get<QPushButton>("Button3")),
      Button4(controls().get<QPushButton>("Button4")),
      Button5(controls().get<QPushButton>("Button5")),
      Memo2(controls().get<PaneView>("Memo2")),
      Memo3(controls().get<PaneView>("Memo3")),
      Memo4(controls().get<PaneView>("Memo4")),
      Memo5(controls().get<PaneView>("Memo5")),
      Button6(controls().get<QPushButton>("Button6")),
      DirectoryEdit1(controls().get<DirectoryField>("DirectoryEdit1")),
      Label1(controls().get<QLabel>("Label1")),
      behaviour_(*this, given_or_own_host(host, own_host_, this)) {
  // A fixed dialog frame: a close box, no minimise or maximise box, no resizing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  forward_clicks(controls(), this, [this](std::string_view name) { behaviour_.click(name); });
  behaviour_.start();
}

TGuide::~TGuide() = default;

void TGuide::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (placed_) return;
  placed_ = true;
  // QDialog has centred the window over the main window for its first showing; pinning that
  // place keeps later showings where the user left the window.
  move(pos());
}

}  // namespace korvani::qt
