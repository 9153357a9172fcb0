/*
 * Holds the edit box, the button and the click handling shared by the two kinds of name field. A
 * click runs browse(), which gets a starting folder from the subclass, passes it to the subclass's
 * dialog and stores the answer in the edit box. The subclasses differ in just those two steps.
 */
#include "app/qt/browse_field.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "ui/design.h"

namespace korvani::qt {

BrowseField::BrowseField(const QString& name, const QRect& geometry, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QToolButton(this)) {
  setObjectName(name + "Field");
  edit_->setObjectName(name);
  browse_->setObjectName(name + "Browse");
  browse_->setText(QStringLiteral("…"));
  browse_->setFocusPolicy(Qt::NoFocus);
  setGeometry(geometry.x(), geometry.y(), geometry.width() + ui::browse_button_width, geometry.height());
  edit_->setGeometry(0, 0, geometry.width(), geometry.height());
  browse_->setGeometry(geometry.width(), 0, ui::browse_button_width, geometry.height());
  setFocusProxy(edit_);
  connect(browse_, &QToolButton::clicked, this, &BrowseField::browse);
}

void BrowseField::browse() {
  const QString chosen = choose(start_folder());
  // After a cancelled dialog the old text stays.
  if (!chosen.isEmpty()) edit_->setText(QDir::toNativeSeparators(chosen));
}

QString FileNameField::start_folder() const {
  if (text().isEmpty()) return {};
  // The file itself need not exist; a name without a folder resolves against the current working
  // directory.
  const QFileInfo current(text());
  return current.absoluteDir().exists() ? current.absolutePath() : QString();
}

QString FileNameField::choose(const QString& start_folder) {
  return QFileDialog::getOpenFileName(this, QString(), start_folder);
}

QString DirectoryField::start_folder() const {
  // A path that names a file fails this test too, and the dialog then gets no starting folder.
  return !text().isEmpty() && QDir(text()).exists() ? text() : QString();
}

QString DirectoryField::choose(const QString& start_folder) {
  return QFileDialog::getExistingDirectory(this, QString(), start_folder, QFileDialog::ShowDirsOnly);
}

}  // namespace korvani::qt
