/*
 * Builds the main window and ties its buttons to the load, normalise, prepare and save commands,
 * which all work on one MainState. A click on one of these copies the two input names into the
 * state, runs the command with the host, then redraws the panes, the enabling and the output name
 * from the state that is left. Data thus flows from fields to state to widgets, and a command
 * changes what is shown by changing the state. The guide is a separate window handed in from
 * outside and merely shown from here.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>

#include "design.h"
#include "export.h"
#include "idx_writer.h"
#include "load_source.h"
#include "normalise.h"
#include "qt_host.h"

namespace korvani {

QString main_window_caption() {
  return QStringLiteral("Korvani, v 5.2 -- Подготовка файла *.idx для загрузки в Leica TCR 405 Power");
}

namespace {

// Names are held in the state as UTF-8 bytes; show_state() decodes the output name with
// fromUtf8(), so both directions must keep to that encoding.
std::string field_name(const FileNameField* field) { return field->text().toUtf8().toStdString(); }
}  // namespace

TfMain::TfMain(Host* host) : QWidget(nullptr), host_(host) {
  setObjectName("fMain");
  setWindowTitle(main_window_caption());
  resize(981, 480);
  use_design_font(this);
  if (!host_) {
    // The window owns this host, while host_ is a plain pointer to whichever host is in use. The
    // callback gives the host a way to redraw the panes without touching the buttons or fields.
    own_host_ = std::make_unique<QtHost>(this, [this] { show_panes(); });
    host_ = own_host_.get();
  }

  // Created in the order of the keyboard's tab sequence.
  FileNameEdit1 = new FileNameField("FileNameEdit1", QRect(144, 2, 720, 21), this);
  FileNameEdit2 = new FileNameField("FileNameEdit2", QRect(144, 24, 720, 21), this);
  BitBtn1 = make_button(this, "BitBtn1", QStringLiteral("Выход"), QRect(896, 2, 75, 25));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  Memo1 = new PaneView("Memo1", true, this);
  Memo1->setGeometry(0, 72, 400, 320);
  Memo2 = new PaneView("Memo2", false, this);
  Memo2->setGeometry(408, 72, 568, 322);
  Button1 = make_button(this, "Button1", QStringLiteral("Читать из файла LeicaIdx.txt"), QRect(2, 48, 190, 19));
  Button2 = make_button(this, "Button2", QStringLiteral("Читать из файла LeicaIdx.akt"), QRect(200, 48, 195, 19));
  Button3 = make_button(this, "Button3", QStringLiteral("Упорядочить файл LeicaIdx.txt (*.akt)"), QRect(2, 400, 393, 19));
  Button4 = make_button(this, "Button4", QStringLiteral("Подготовить для файла LeicaIdx.*.idx"), QRect(408, 48, 465, 19));
  Button5 = make_button(this, "Button5", QStringLiteral("Сохранить в файлLeicaIdx.txt.*.idx"), QRect(408, 400, 552, 19));
  FileNameEdit3 = new FileNameField("FileNameEdit3", QRect(2, 440, 934, 21), this);
  Button6 = make_button(this, "Button6", QStringLiteral("HELP"), QRect(896, 40, 75, 25));
  Label1 = make_label(this, "Label1", QStringLiteral("Выбрать файл LeicaIdx.txt"), QRect(2, 5, 134, 13));
  Label2 = make_label(this, "Label2", QStringLiteral("или файл LeicaIdx.akt"), QRect(27, 24, 109, 13));
  Label3 = make_label(this, "Label3",
                      QStringLiteral("Имя файла LeicaIdx.*.idx, подготовленного для загрузки в Leica TCR 405 "
                                     "Power, и путь к папке в которую он будет сохранен:"),
                      QRect(2, 424, 646, 13));
  Label4 = make_label(this, "Label4", credits_line(), QRect(8, 464, 242, 13));

  QWidget* order[] = {FileNameEdit1, FileNameEdit2, BitBtn1, Memo1,   Memo2,         Button1,
                      Button2,       Button3,       Button4, Button5, FileNameEdit3, Button6};
  // Twelve widgets give eleven links. They must be made from first to last, because each call puts
  // its second widget right after its first.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(Button1, &QPushButton::clicked, this, &TfMain::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TfMain::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TfMain::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TfMain::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TfMain::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TfMain::Button6Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TfMain::close);

  // Sets the enabling from the initial state before the window is first shown.
  show_state();
}

TfMain::~TfMain() = default;

// The third name is left out because it travels the other way, from the state into its disabled
// field.
void TfMain::read_fields() {
  state_.file_name1 = field_name(FileNameEdit1);
  state_.file_name2 = field_name(FileNameEdit2);
}

void TfMain::show_panes() {
  Memo1->show_text(state_.source_view);
  Memo2->show_text(state_.result_view);
}

// The two input fields get their enabling here but not their text, so what the user typed stays.
void TfMain::show_state() {
  show_panes();
  const Enabling& on = state_.enabled;
  Button1->setEnabled(on.button1);
  Button2->setEnabled(on.button2);
  Button3->setEnabled(on.button3);
  Button4->setEnabled(on.button4);
  Button5->setEnabled(on.button5);
  FileNameEdit1->setEnabled(on.file_name_edit1);
  FileNameEdit2->setEnabled(on.file_name_edit2);
  FileNameEdit3->setEnabled(false);  // only the loads write the output name
  FileNameEdit3->setText(QString::fromUtf8(state_.file_name3));
}

// The fields are read afresh for each command, so edits made since the last one count, and a
// command's own change to an input name in the state would be overwritten at the next run.
void TfMain::run(const std::function<void()>& command) {
  read_fields();
  run_command(*host_, command);
  show_state();
}

void TfMain::Button1Click() {
  run([this] {
    // The focus moves before show_state() applies the enabling. Qt takes the focus from a widget
    // that is disabled, so the state must leave this field enabled for the user to type in it.
    if (load_point_list(state_, *host_) == LoadResult::field_empty) FileNameEdit1->setFocus();
  });
}

void TfMain::Button2Click() {
  run([this] {
    if (load_coordinate_list(state_, *host_) == LoadResult::field_empty) FileNameEdit2->setFocus();
  });
}

void TfMain::Button3Click() {
  run([this] { normalise_source(state_, *host_); });
}

void TfMain::Button4Click() {
  run([this] { prepare_idx(state_, *host_); });
}

void TfMain::Button5Click() {
  run([this] { save_result(state_, *host_); });
}

void TfMain::Button6Click() {
  // Until set_guide() is called the button does nothing. The pointer is not owned or cleared here,
  // so the guide must live as long as this button can be clicked.
  if (!guide_) return;
  guide_->show();
  // show() has no effect on a guide that is already open, so these calls bring it to the front and
  // give it the keyboard.
  guide_->raise();
  guide_->activateWindow();
}

void TfMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  if (const QScreen* shown_on = screen()) {
    const QRect area = shown_on->availableGeometry();
    // Half the frame, title bar and borders included, is taken from the centre of the area. On an
    // area 1920 wide starting at 0 the centre is 959, so a frame 1000 wide gets its left edge at
    // 459.
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
}

// The exit button arrives here through close(), as does the title bar's close box, so both end the
// program.
void TfMain::closeEvent(QCloseEvent* event) {
  event->accept();
  QApplication::quit();  // the program ends with its main window
}

}  // namespace korvani
