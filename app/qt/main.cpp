// Korvani: start-up. The main window, then the hidden guide, then the event loop.

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/qt/dialog_settings.h"
#include "app/qt/guide_window.h"
#include "app/qt/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Q_INIT_RESOURCE(resources);  // compiled into the app library, so registered by hand
  application.setWindowIcon(QIcon(":/resources/korvani.xpm"));
  // The file dialogs remember their folders for this run only. Static, so that an end by
  // std::exit (Cancel in the error report) removes the folder too.
  static const korvani::qt::DialogSettingsFolder dialog_settings;

  // Standard buttons read in Russian where Qt's own translations are installed.
  QTranslator translator;
  if (translator.load(QLocale(QLocale::Russian), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }

  korvani::qt::TfMain fMain;
  korvani::qt::TGuide Guide(&fMain);
  fMain.set_guide(&Guide);
  fMain.show();
  application.exec();
  return 0;
}
