// The browse fields' dialogs, opened and closed as the user does.

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/browse_field.h"
#include "ui/design.h"
#include "app/qt/dialog_settings.h"
#include "tests/support/test_support.h"

namespace korvani::qt {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Sets an environment variable for the test's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
    qputenv(name, value);
  }
  ~ScopedVariable() {
    if (previous_) {
      qputenv(name_, *previous_);
    } else {
      qunsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> previous_;
};

std::vector<std::string> everything_in(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    found.push_back(fs::relative(entry.path(), folder).string());
  }
  return found;
}

// Does what may open a file dialog and cancels the dialog; true when one opened.
bool open_and_cancel(const std::function<void()>& open) {
  bool opened = false;
  // The dialog runs its own event loop: a timer looks for it there. It stops with this call,
  // so a key that opens nothing leaves nothing polling behind it.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&opened] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->reject();
    }
  });
  poll.start();
  open();
  poll.stop();
  return opened;
}

// Presses the browse button and cancels the dialog it opens; true when a file dialog opened.
bool browse_and_cancel(BrowseField& field) {
  return open_and_cancel([&field] { field.browse_button()->click(); });
}

// As in Windows' own file fields, F4 and Alt+Down in the edit box open the field's dialog; the
// same keys otherwise held, or other keys, leave it closed and go to the edit box.
TEST(BrowseFieldTest, F4AndAltDownInTheFieldOpenItsDialog) {
  TempDir home;
  const QByteArray home_path = QByteArray::fromStdString(home.path().string());
  const ScopedVariable home_variable("HOME", home_path);
  const ScopedVariable config_variable("XDG_CONFIG_HOME", home_path + "/.config");
  const DialogSettingsFolder settings;
  const struct {
    const char* why;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool opens;
  } keys[] = {
      {"F4", Qt::Key_F4, Qt::NoModifier, true},
      {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
      {"Down alone moves nothing here", Qt::Key_Down, Qt::NoModifier, false},
      {"Alt+F4 is the window's, not the field's", Qt::Key_F4, Qt::AltModifier, false},
      {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, false},
  };
  QWidget window;
  FileNameField file_field("FileNameEdit1", QRect(0, 0, 200, 21), ui::browse_button_width, &window);
  DirectoryField folder_field("DirectoryEdit1", QRect(0, 30, 200, 21), ui::browse_button_width, &window);
  for (BrowseField* field : std::initializer_list<BrowseField*>{&file_field, &folder_field}) {
    for (const auto& k : keys) {
      SCOPED_TRACE(field->edit()->objectName().toStdString() + ", " + k.why);
      EXPECT_EQ(open_and_cancel([&] { QTest::keyClick(field->edit(), k.key, k.modifiers); }), k.opens);
      QApplication::processEvents();
    }
  }
}

TEST(BrowseFieldTest, TheFileDialogOffersTheListsTheTablesAndEverything) {
  TempDir home;
  const QByteArray home_path = QByteArray::fromStdString(home.path().string());
  const ScopedVariable home_variable("HOME", home_path);
  const ScopedVariable config_variable("XDG_CONFIG_HOME", home_path + "/.config");
  const DialogSettingsFolder settings;
  QWidget window;
  FileNameField field("FileNameEdit1", QRect(0, 0, 200, 21), ui::browse_button_width, &window);
  QStringList offered;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&offered] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      offered = dialog->nameFilters();
      dialog->reject();
    }
  });
  poll.start();
  field.browse_button()->click();
  poll.stop();
  EXPECT_EQ(offered, (QStringList{"Списки точек (*.txt)", "Списки координат (*.akt)",
                                  "Таблицы (*.csv *.txt *.xlsx *.ods)", "Все файлы (*.*)"}));
}

TEST(BrowseFieldTest, TheDialogsLeaveNoSettingsInTheUsersFolders) {
  TempDir home;
  const QByteArray home_path = QByteArray::fromStdString(home.path().string());
  const ScopedVariable home_variable("HOME", home_path);
  const ScopedVariable config_variable("XDG_CONFIG_HOME", home_path + "/.config");

  fs::path kept_in;
  {
    const DialogSettingsFolder settings;  // as at start-up
    kept_in = settings.path();
    QWidget window;
    FileNameField file_field("FileNameEdit1", QRect(0, 0, 200, 21), ui::browse_button_width, &window);
    DirectoryField folder_field("DirectoryEdit1", QRect(0, 30, 200, 21), ui::browse_button_width, &window);
    for (BrowseField* field : std::initializer_list<BrowseField*>{&file_field, &folder_field}) {
      SCOPED_TRACE(field->objectName().toStdString());
      ASSERT_TRUE(browse_and_cancel(*field)) << "no file dialog opened";
      QApplication::processEvents();
    }
    EXPECT_EQ(everything_in(home.path()), std::vector<std::string>{}) << "the dialog's history is not the user's";
    EXPECT_TRUE(fs::is_directory(kept_in)) << "the dialogs' own folder lives while the program runs";
  }
  EXPECT_FALSE(fs::exists(kept_in)) << "the dialogs' own folder is removed at the end";
}

}  // namespace
}  // namespace korvani::qt
