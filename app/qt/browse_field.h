#pragma once
// An edit box with a browse button at its right edge (ui::browse_button_width): a file-name field or a folder
// field. The user may also type or paste a name; the field's name is always its text. The
// button is the next stop of Tab after the edit box, and F4 or Alt+Down in the edit box opens
// the dialog as Windows' own file fields do.

#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace korvani::qt {

class BrowseField : public QWidget {
  Q_OBJECT

 public:
  QString text() const { return edit_->text(); }
  void setText(const QString& text) { edit_->setText(text); }
  QLineEdit* edit() const { return edit_; }
  QToolButton* browse_button() const { return browse_; }

 signals:
  // The edit box took the keyboard focus (true) or lost it.
  void focus_moved(bool focused);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The edit box gets the name and the given rectangle; the button sits beside it.
  // geometry: the edit box's; the browse button, browse_width wide, stands at its right.
  BrowseField(const QString& name, const QRect& geometry, int browse_width, QWidget* parent);
  // Asks the user for a name, starting in the folder given (empty: the dialog's own choice).
  // Returns an empty text when the user cancels.
  virtual QString choose(const QString& start_folder) = 0;
  // The folder the dialog starts in for the name now in the field, when that folder exists.
  virtual QString start_folder() const = 0;

 private:
  void browse();

  QLineEdit* edit_;
  QToolButton* browse_;
};

// Opens the file-open dialog, with every file listed.
class FileNameField : public BrowseField {
  Q_OBJECT

 public:
  FileNameField(const QString& name, const QRect& geometry, int browse_width, QWidget* parent)
      : BrowseField(name, geometry, browse_width, parent) {}

 protected:
  QString choose(const QString& start_folder) override;
  QString start_folder() const override;
};

// Opens the folder dialog, which lists folders only and leaves hidden ones out.
class DirectoryField : public BrowseField {
  Q_OBJECT

 public:
  DirectoryField(const QString& name, const QRect& geometry, int browse_width, QWidget* parent)
      : BrowseField(name, geometry, browse_width, parent) {}

 protected:
  QString choose(const QString& start_folder) override;
  QString start_folder() const override;
};

}  // namespace korvani::qt
