#include "guide_window.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QStyle>

#include <filesystem>
#include <stdexcept>

#include "design.h"
#include "file_system.h"
#include "host.h"
#include "qt_host.h"

// The fixed texts are compiled into the app library; a static library must register them.
static void register_guide_texts() { Q_INIT_RESOURCE(resources); }

namespace korvani {

QString guide_caption() { return QStringLiteral("Korvani, v 5.2 -- Руководство пользователя"); }

namespace {

// Home places: a row of small hidden boxes below the panes' viewing area.
constexpr int home_lefts[5] = {2, 155, 310, 465, 620};
constexpr int home_top = 360;
constexpr int home_width = 150;
constexpr int home_height = 20;

QRect home_place(int number) { return QRect(home_lefts[number - 1], home_top, home_width, home_height); }

// The folder text is used as the user typed it; the file name is joined with the system's
// own separator so that the file lands inside that folder.
constexpr char folder_separator = static_cast<char>(std::filesystem::path::preferred_separator);

// A fixed text of the guide: the lines of the resource file, each followed by CR LF.
std::string fixed_text(const QString& name) {
  QFile file(QStringLiteral(":/guide_texts/") + name);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("Unable to open file \"" + file.fileName().toStdString() + "\"");
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw std::runtime_error("Unable to read file \"" + file.fileName().toStdString() + "\"");
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(bytes.size()) + static_cast<std::size_t>(bytes.count('\n')) + 2);
  for (const char c : bytes) {
    if (c == '\n') text += '\r';
    text += c;
  }
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  return text;
}

// A pane keeps showing its selection when another control has the focus.
void keep_selection_visible(QWidget* pane) {
  QPalette palette = pane->palette();
  for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
    palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
  }
  pane->setPalette(palette);
}

}  // namespace

TGuide::TGuide(QWidget* main_window, Host* host) : QDialog(main_window), host_(host) {
  register_guide_texts();
  setObjectName("Guide");
  setWindowTitle(guide_caption());
  // A fixed dialog frame: a close box, no minimise or maximise box, no resizing.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(775, 430);
  use_design_font(this);
  if (!host_) {
    own_host_ = std::make_unique<QtHost>(this, std::function<void()>());
    host_ = own_host_.get();
  }

  // Created in the order of the keyboard's tab sequence.
  BitBtn1 = make_button(this, "BitBtn1", QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text(),
                        QRect(700, 411, 75, 19));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  BitBtn1->setDefault(true);
  Memo1 = make_pane(1, QStringLiteral("manual.txt"));
  Button1 = make_button(this, "Button1", QStringLiteral("Руководство пользователя"), QRect(2, 385, 150, 19));
  Button2 = make_button(this, "Button2", QStringLiteral("ФайлLeicaIdx.txt"), QRect(155, 385, 150, 19));
  Button3 = make_button(this, "Button3", QStringLiteral("Файл LeicaIdx.akt"), QRect(310, 385, 150, 19));
  Button4 = make_button(this, "Button4", QStringLiteral("Файл LeicaIdx.txt (преобр.)"), QRect(465, 385, 150, 19));
  Button5 = make_button(this, "Button5", QStringLiteral("ФайлLeicaIdx.*.idx"), QRect(620, 385, 150, 19));
  Memo2 = make_pane(2, QStringLiteral("sample_points.txt"));
  Memo3 = make_pane(3, QStringLiteral("sample_coordinates.txt"));
  Memo4 = make_pane(4, QStringLiteral("sample_normalised.txt"));
  Memo5 = make_pane(5, QStringLiteral("sample_idx.txt"));
  Button6 = make_button(this, "Button6", QStringLiteral("TEST"), QRect(624, 411, 75, 19));
  DirectoryEdit1 = new DirectoryField("DirectoryEdit1", QRect(264, 408, 328, 21), this);
  Label1 = make_label(this, "Label1", credits_line(), QRect(8, 411, 246, 13));

  QWidget* order[] = {BitBtn1, Memo1, Button1, Button2, Button3, Button4, Button5,
                      Memo2,   Memo3, Memo4,   Memo5,   Button6, DirectoryEdit1};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(BitBtn1, &QPushButton::clicked, this, &TGuide::BitBtn1Click);
  connect(Button1, &QPushButton::clicked, this, &TGuide::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TGuide::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TGuide::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TGuide::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TGuide::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TGuide::Button6Click);
}

TGuide::~TGuide() = default;

PaneView* TGuide::make_pane(int number, const QString& text_name) {
  auto* pane = new PaneView(QStringLiteral("Memo%1").arg(number), false, this);
  keep_selection_visible(pane);
  pane->setGeometry(home_place(number));
  pane->hide();
  PaneText& text = texts_[static_cast<std::size_t>(number - 1)];
  text.set_text(fixed_text(text_name));
  pane->show_text(text);
  panes_[static_cast<std::size_t>(number - 1)] = pane;
  return pane;
}

const PaneText& TGuide::pane_text(int number) const {
  if (number < 1 || number > 5) throw std::out_of_range("no pane Memo" + std::to_string(number));
  return texts_[static_cast<std::size_t>(number - 1)];
}

void TGuide::place_pane(int number, const QRect& place, bool visible) {
  PaneView* pane = panes_[static_cast<std::size_t>(number - 1)];
  // In the design's order: height, left, top, width, then visibility.
  pane->resize(pane->width(), place.height());
  pane->move(place.left(), pane->y());
  pane->move(pane->x(), place.top());
  pane->resize(place.width(), pane->height());
  pane->setVisible(visible);
}

void TGuide::bring_into_view(int number, const QRect& place) {
  place_pane(number, place, true);
  // Where two panes in view overlap, the one brought last is drawn on top.
  panes_[static_cast<std::size_t>(number - 1)]->raise();
}

void TGuide::send_home(int number) { place_pane(number, home_place(number), false); }

void TGuide::Button1Click() {
  bring_into_view(1, QRect(2, 2, 555, 380));
  for (const int number : {5, 2, 3, 4}) send_home(number);
}

void TGuide::Button2Click() {
  bring_into_view(2, QRect(2, 2, 315, 380));
  for (const int number : {5, 1}) send_home(number);
}

void TGuide::Button3Click() {
  bring_into_view(3, QRect(320, 2, 315, 380));
  for (const int number : {5, 1, 4}) send_home(number);
}

void TGuide::Button4Click() {
  bring_into_view(4, QRect(450, 2, 320, 380));
  send_home(5);
}

void TGuide::Button5Click() { bring_into_view(5, QRect(1, 2, 771, 380)); }

void TGuide::write_sample(const std::string& folder, const std::string& file_name, const PaneText& text) {
  const std::string path = folder + folder_separator + file_name;
  if (file_system().is_file(path) &&
      !host_->ask_question("Файл " + file_name + " существует. Перезаписать?", "TEST")) {
    return;  // the user keeps the file there
  }
  text.save_to_file(path);
}

void TGuide::Button6Click() {
  const QString folder_text = DirectoryEdit1->text();
  if (folder_text.isEmpty()) {
    host_->show_message("В окне слева от этой кнопки необходимо выбрать папку для файлов TEST");
    DirectoryEdit1->setFocus();
    return;
  }
  const std::string folder = folder_text.toUtf8().toStdString();
  run_command(*host_, [&] {
    write_sample(folder, "LeicaIdx.txt", pane_text(2));
    write_sample(folder, "LeicaIdx.akt", pane_text(3));
    host_->show_message("См. файлы в папке" + folder);
  });
}

void TGuide::BitBtn1Click() { hide(); }

void TGuide::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (placed_) return;
  placed_ = true;
  // QDialog has centred the window over the main window for its first showing; pinning that
  // place keeps later showings where the user left the window.
  move(pos());
}

}  // namespace korvani
