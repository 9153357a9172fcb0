#pragma once
// A folder field: an edit box with a browse button at its right edge that opens the folder
// dialog. The user may also type a path.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace korvani {

class DirectoryField : public QWidget {
  Q_OBJECT

 public:
  // The edit box gets the name and the given rectangle; the browse button sits beside it.
  DirectoryField(const QString& name, const QRect& geometry, QWidget* parent);

  QString text() const { return edit_->text(); }
  void setText(const QString& text) { edit_->setText(text); }
  QLineEdit* edit() const { return edit_; }
  QToolButton* browse_button() const { return browse_; }

 private:
  void browse();

  QLineEdit* edit_;
  QToolButton* browse_;
};

}  // namespace korvani
