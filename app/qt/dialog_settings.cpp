#include "app/qt/dialog_settings.h"

#include <QSettings>

namespace korvani::qt {

DialogSettingsFolder::DialogSettingsFolder() {
  // No temporary folder to be had (a full or read-only /tmp): Qt's own place is left as it is.
  if (!folder_.isValid()) return;
  // On Linux both formats are files; Qt's dialogs use the native one.
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, folder_.path());
  }
}

std::filesystem::path DialogSettingsFolder::path() const { return folder_.path().toStdString(); }

}  // namespace korvani::qt
