/*
 * Joins an edit box and a small button into one field, and lets a click on the button replace the
 * text with a folder picked in a dialog. The path is kept in the edit box alone, so typed and
 * picked paths are read the same way.
 */
#include "directory_field.h"

#include <QDir>
#include <QFileDialog>

namespace korvani {

namespace {
constexpr int browse_width = 23;
}

DirectoryField::DirectoryField(const QString& name, const QRect& geometry, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QToolButton(this)) {
  setObjectName(name + "Field");
  edit_->setObjectName(name);
  browse_->setObjectName(name + "Browse");
  browse_->setText(QStringLiteral("…"));
  browse_->setFocusPolicy(Qt::NoFocus);
  // The field is wider than the rectangle asked for: a width of 328 gives 351, with the button
  // starting at 328.
  setGeometry(geometry.x(), geometry.y(), geometry.width() + browse_width, geometry.height());
  edit_->setGeometry(0, 0, geometry.width(), geometry.height());
  browse_->setGeometry(geometry.width(), 0, browse_width, geometry.height());
  setFocusProxy(edit_);
  connect(browse_, &QToolButton::clicked, this, &DirectoryField::browse);
}

void DirectoryField::browse() {
  // Start in the folder already named, when it exists. Only folders are offered, and the
  // dialog leaves hidden ones out.
  const QString current = edit_->text();
  const QString start = !current.isEmpty() && QDir(current).exists() ? current : QString();
  const QString chosen = QFileDialog::getExistingDirectory(this, QString(), start, QFileDialog::ShowDirsOnly);
  // Cancelling the dialog gives an empty string, and the old text stays.
  if (!chosen.isEmpty()) edit_->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace korvani
