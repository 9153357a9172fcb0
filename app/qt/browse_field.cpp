/*
 * Pairs an edit box with a browse button and runs the dialog that fills it. A click on the button,
 * or a key caught by the filter on the edit box, leads to browse(), which asks the derived class
 * first for a starting folder and then for a name. The edit box's text is the only record of the
 * choice, so the next dialog starts from whatever stands there, typed or chosen.
 */
#include "app/qt/browse_field.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>

#include "ui/design.h"
#include "ui/file_filters.h"

namespace korvani::qt {

BrowseField::BrowseField(const QString& name, const QRect& geometry, int browse_width, QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QToolButton(this)) {
  setObjectName(name + "Field");
  edit_->setObjectName(name);
  browse_->setObjectName(QString::fromStdString(ui::browse_button_name(name.toStdString())));
  browse_->setText(QStringLiteral("…"));
  browse_->setFocusPolicy(Qt::TabFocus);
  // The outer widget is widened to hold both parts: a 300-pixel edit box with a 20-pixel button
  // takes 320 pixels.
  setGeometry(geometry.x(), geometry.y(), geometry.width() + browse_width, geometry.height());
  edit_->setGeometry(0, 0, geometry.width(), geometry.height());
  browse_->setGeometry(geometry.width(), 0, browse_width, geometry.height());
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  connect(browse_, &QToolButton::clicked, this, &BrowseField::browse);
}

bool BrowseField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      // A key on the numeric pad carries KeypadModifier, which would make the exact comparisons
      // below fail.
      const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
      const bool f4 = key->key() == Qt::Key_F4 && modifiers == Qt::NoModifier;
      const bool alt_down = key->key() == Qt::Key_Down && modifiers == Qt::AltModifier;
      if (f4 || alt_down) {
        browse();
        return true;
      }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      // Focus changes are only reported; control falls through so that the edit box still handles
      // them itself.
      emit focus_moved(event->type() == QEvent::FocusIn);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BrowseField::browse() {
  const QString chosen = choose(start_folder());
  // A cancelled dialog leaves the field's text untouched.
  if (!chosen.isEmpty()) edit_->setText(QDir::toNativeSeparators(chosen));
}

QString FileNameField::start_folder() const {
  if (text().isEmpty()) return {};
  const QFileInfo current(text());
  // Only the folder has to exist: "/data/new.txt" starts in "/data" even when there is no new.txt.
  return current.absoluteDir().exists() ? current.absolutePath() : QString();
}

QString FileNameField::choose(const QString& start_folder) {
  QStringList filters;
  for (const ui::FileFilter& filter : ui::source_file_filters()) {
    filters << QString::fromStdString(ui::filter_label(filter, " "));
  }
  return QFileDialog::getOpenFileName(this, QString(), start_folder, filters.join(QStringLiteral(";;")));
}

QString DirectoryField::start_folder() const {
  return !text().isEmpty() && QDir(text()).exists() ? text() : QString();
}

QString DirectoryField::choose(const QString& start_folder) {
  return QFileDialog::getExistingDirectory(this, QString(), start_folder, QFileDialog::ShowDirsOnly);
}

}  // namespace korvani::qt
