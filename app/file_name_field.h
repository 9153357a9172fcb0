#pragma once
// A file-name field: an edit box with a browse button at its right edge.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace korvani {

class FileNameField : public QWidget {
  Q_OBJECT

 public:
  // The edit box gets the name; the field and its button are laid out in the given rectangle.
  FileNameField(const QString& name, const QRect& geometry, QWidget* parent);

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
