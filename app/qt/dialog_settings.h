#pragma once
// Korvani keeps no settings between runs. Qt's file dialog saves its history and last folder
// in the user's settings when it closes; while this lives, all user settings go to a folder of
// the program's own, which is removed with it. Made once at start-up, before any dialog opens.

#include <QTemporaryDir>

#include <filesystem>

namespace korvani::qt {

class DialogSettingsFolder {
 public:
  DialogSettingsFolder();
  DialogSettingsFolder(const DialogSettingsFolder&) = delete;
  DialogSettingsFolder& operator=(const DialogSettingsFolder&) = delete;

  std::filesystem::path path() const;

 private:
  QTemporaryDir folder_;
};

}  // namespace korvani::qt
