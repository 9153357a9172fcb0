// The browse fields' dialogs, opened and closed as the user does.

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/qt/browse_field.h"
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

// Presses the browse button and cancels the dialog it opens; true when a file dialog opened.
bool browse_and_cancel(BrowseField& field) {
  bool opened = false;
  // The dialog runs its own event loop: poll for it from a timer until it is there.
  auto poll = std::make_shared<std::function<void()>>();
  int tries = 0;
  *poll = [&opened, &tries, poll] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      dialog->reject();
    } else if (++tries < 200) {
      QTimer::singleShot(10, *poll);
    }
  };
  QTimer::singleShot(0, *poll);
  field.browse_button()->click();
  *poll = nullptr;
  return opened;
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
    FileNameField file_field("FileNameEdit1", QRect(0, 0, 200, 21), &window);
    DirectoryField folder_field("DirectoryEdit1", QRect(0, 30, 200, 21), &window);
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
