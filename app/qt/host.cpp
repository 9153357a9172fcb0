/*
 * Each box is a QMessageBox on the stack whose exec() blocks until the user answers, so callers
 * get the answer as a plain return value. A window picks its host once, through
 * given_or_own_host().
 */
#include "app/qt/host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

#include "ui/application_title.h"

namespace korvani::qt {

QString application_title() {
  return QString::fromStdString(ui::application_title(QCoreApplication::applicationFilePath().toStdString()));
}

// The reference may point into own, so own must outlive its users. The windows declare own_host_
// before behaviour_ for this reason: it is ready earlier and destroyed later.
Host& given_or_own_host(Host* given, std::unique_ptr<Host>& own, QWidget* parent) {
  if (given) return *given;
  own = std::make_unique<QtHost>(parent);
  return *own;
}

void QtHost::show_message(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, application_title(), QString::fromStdString(text), QMessageBox::Ok, parent_);
  box.exec();
}

void QtHost::show_warning(const std::string& text) {
  QMessageBox box(QMessageBox::Warning, application_title(), QString::fromStdString(text), QMessageBox::Ok, parent_);
  box.exec();
}

bool QtHost::ask_question(const std::string& text, const std::string& title) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  // Enter therefore answers Yes, while Escape answers No.
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  box.exec();
  // Only the Yes button counts as Yes; Escape and the close box do not.
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

// std::exit destroys static objects but does not unwind the stack, so the windows in main() are
// not destroyed.
void QtHost::end_program() { std::exit(0); }

bool QtHost::error_box_says_ok(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, application_title(), QString::fromStdString(text),
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  return box.clickedButton() == box.button(QMessageBox::Ok);
}

}  // namespace korvani::qt
