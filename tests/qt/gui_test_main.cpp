// The GUI tests need one QApplication for the whole run, on a screen of a known size: 1280 × 800
// unless KORVANI_TEST_SCREEN names another ("1024x768"; "1280x800@1.5" with Qt's scale factor
// of a user's 150 %).
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  // Without XDG_RUNTIME_DIR Qt makes and uses /tmp/runtime-<user>, one folder for every test at
  // once; offscreen needs no session's runtime folder, so each run has its own. A real display's
  // platform keeps the session's: its socket lives there. Static, so that a test that ends the
  // program with exit() removes it too.
  static const QTemporaryDir runtime;
  if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && runtime.isValid()) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString wanted = qEnvironmentVariable("KORVANI_TEST_SCREEN", QStringLiteral("1280x800"));
    const QRegularExpressionMatch screen =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)(?:@([0-9.]+))?$")).match(wanted);
    if (!screen.hasMatch()) {
      fprintf(stderr, "KORVANI_TEST_SCREEN=%s is not WIDTHxHEIGHT[@SCALE]\n", qPrintable(wanted));
      return 2;
    }
    const QString config_path = runtime.filePath(QStringLiteral("screen.json"));
    QFile config(config_path);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(QStringLiteral("{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                    "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                         .arg(screen.captured(1), screen.captured(2))
                         .toUtf8()) < 0) {
      fprintf(stderr, "cannot write %s\n", qPrintable(config_path));
      return 2;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config_path));
    if (!screen.captured(3).isEmpty()) qputenv("QT_SCALE_FACTOR", screen.captured(3).toUtf8());
  }
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
