/*
 * Puts the commands' messages, questions and errors to the user in modal Qt boxes. Each one first
 * runs the before_box callback, if there is one, then waits for the answer; a refused error report
 * ends the program.
 */
#include "qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>

namespace korvani {

QString application_title() { return QCoreApplication::applicationName(); }

QtHost::QtHost(QWidget* parent, std::function<void()> before_box)
    : parent_(parent), before_box_(std::move(before_box)) {}

void QtHost::show_message(const std::string& text) {
  if (before_box_) before_box_();
  QMessageBox box(QMessageBox::NoIcon, application_title(), QString::fromStdString(text),
                  QMessageBox::Ok, parent_);
  box.exec();
}

bool QtHost::ask_question(const std::string& text, const std::string& title) {
  if (before_box_) before_box_();
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  // Enter answers Yes, while Escape answers No.
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  box.exec();
  // Only the Yes button counts as Yes; Escape and the close box do not.
  return box.clickedButton() == box.button(QMessageBox::Yes);
}

// std::exit runs the destructors of static objects but not those of locals still on the stack.
void QtHost::end_program() { std::exit(0); }

void QtHost::report_error(const std::string& message) {
  if (before_box_) before_box_();
  QMessageBox box(QMessageBox::Critical, application_title(),
                  QString::fromStdString(error_report_text(message)),
                  QMessageBox::Ok | QMessageBox::Cancel, parent_);
  box.setEscapeButton(QMessageBox::Cancel);
  box.exec();
  // Ok lets the program go on after the error; Cancel or Escape ends it, and then this call does
  // not return.
  if (box.clickedButton() != box.button(QMessageBox::Ok)) end_program();
}

}  // namespace korvani
