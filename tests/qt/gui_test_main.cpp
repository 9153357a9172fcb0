// The GUI tests need one QApplication for the whole run.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Without XDG_RUNTIME_DIR Qt makes and uses /tmp/runtime-<user>, one folder for every test at
  // once; offscreen needs no session's runtime folder, so each run has its own. A real display's
  // platform keeps the session's: its socket lives there. Static, so that a test that ends the
  // program with exit() removes it too.
  static const QTemporaryDir runtime;
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
