// The practice files that TEST writes go through the main window to the IDX the guide shows.

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/qt/guide_window.h"
#include "app/qt/main_window.h"
#include "tests/support/test_support.h"

namespace korvani::qt {
namespace {

namespace fs = std::filesystem;

TEST(PracticeFiles, TestFilesGoThroughTheMainWindowToTheSampleIdx) {
  testing::TempDir dir;
  testing::ScriptedHost host;
  TfMain main_window(&host);
  TGuide guide(&main_window, &host);
  // Made relative to the working directory but given to the guide through dir.path(), so the test
  // relies on the two being the same place.
  fs::create_directory("practice");
  const std::string folder = (dir.path() / "practice").string();
  guide.DirectoryEdit1->setText(QString::fromStdString(folder));
  QTest::mouseClick(guide.Button6, Qt::LeftButton);
  ASSERT_TRUE(host.errors.empty());

  struct Row {
    const char* file;
    bool point_list;
  };
  for (const Row row : {Row{"LeicaIdx.txt", true}, Row{"LeicaIdx.akt", false}}) {
    SCOPED_TRACE(row.file);
    // A new window for each row, so the second run starts with nothing loaded by the first.
    TfMain window(&host);
    const std::string source = (fs::path(folder) / row.file).string();
    (row.point_list ? window.FileNameEdit1 : window.FileNameEdit2)->setText(QString::fromStdString(source));
    // The row picks the load button that belongs to the edit just filled; the other three then
    // work in order on what it loaded.
    for (QPushButton* button : {row.point_list ? window.Button1 : window.Button2, window.Button3, window.Button4,
                                window.Button5}) {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    // Stops before the output is read; the message is evaluated only on failure, when front() has
    // an element.
    ASSERT_TRUE(host.errors.empty()) << host.errors.front();
    // The suffix goes after the full name, LeicaIdx.akt giving LeicaIdx.akt.idx, so the two rows
    // read different outputs.
    const std::string output = testing::read_file(source + ".idx");
    if (row.point_list) {
      EXPECT_EQ(output, guide.behaviour().pane_text(5).whole_text());
    } else {
      // The same 18-line header block (504 bytes), then the ten numbered points with height 0.
      EXPECT_EQ(output.substr(0, 504), guide.behaviour().pane_text(5).whole_text().substr(0, 504));
      EXPECT_NE(output.find("200000, \"   10     \",       494.700,    126890.350,   0.000, \"\",  , FIX;\r\n"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace korvani::qt
