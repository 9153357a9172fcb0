/*
 * Joins an edit box and a button that opens the file-open dialog, and writes the picked path back
 * with the system's separators. The edit box holds the only copy of the path.
 */
#include "file_name_field.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace korvani {

namespace {
constexpr int browse_width = 23;
}

FileNameField::FileNameField(const QString& name, const QRect& geometry, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QToolButton(this)) {
  setObjectName(name + "Field");
  edit_->setObjectName(name);
  browse_->setObjectName(name + "Browse");
  browse_->setText(QStringLiteral("…"));
  browse_->setFocusPolicy(Qt::NoFocus);
  setGeometry(geometry.x(), geometry.y(), geometry.width() + browse_width, geometry.height());
  edit_->setGeometry(0, 0, geometry.width(), geometry.height());
  browse_->setGeometry(geometry.width(), 0, browse_width, geometry.height());
  // Without the proxy, setFocus() on the field would not put the cursor in the edit box.
  setFocusProxy(edit_);
  connect(browse_, &QToolButton::clicked, this, &FileNameField::browse);
}

void FileNameField::browse() {
  // Start in the folder of the name already there, when that folder exists.
  QString start;
  const QFileInfo current(edit_->text());
  // Only the folder has to exist, not the file. A bare name such as a.txt resolves against the
  // current working directory.
  if (!edit_->text().isEmpty() && current.absoluteDir().exists()) start = current.absolutePath();
  const QString chosen = QFileDialog::getOpenFileName(this, QString(), start);
  if (!chosen.isEmpty()) edit_->setText(QDir::toNativeSeparators(chosen));
}

}  // namespace korvani
