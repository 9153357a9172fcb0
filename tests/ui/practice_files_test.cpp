// The practice files that TEST writes go through the main window to the IDX the guide shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/test_support.h"
#include "tests/ui/recording_surface.h"
#include "ui/guide_window_behaviour.h"
#include "ui/main_window_behaviour.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;

// In C++20 u8string() yields char8_t, which does not convert to std::string, so the bytes are
// copied one by one. They stay UTF-8 whatever the system's code page.
std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

TEST(PracticeFiles, TestFilesGoThroughTheMainWindowToTheSampleIdx) {
  testing::TempDir dir;
  testing::ScriptedHost host;
  testing::RecordingGuideSurface guide_surface;
  ui::GuideWindowBehaviour guide(guide_surface, host);
  guide.start();
  // The relative name lands under dir.path() because TempDir makes its folder the working one.
  fs::create_directory("practice");
  const std::string folder = utf8(dir.path() / "practice");
  guide_surface.type("DirectoryEdit1", folder);
  guide.click("Button6");
  ASSERT_TRUE(host.errors.empty());

  struct Row {
    const char* file;
    bool point_list;
  };
  // Each row gets a fresh surface and window, but the host is shared, so an error left by the
  // first row would stop the second too.
  for (const Row row : {Row{"LeicaIdx.txt", true}, Row{"LeicaIdx.akt", false}}) {
    SCOPED_TRACE(row.file);
    testing::RecordingMainSurface surface;
    ui::MainWindowBehaviour window(surface, host);
    window.start();
    const fs::path source = dir.path() / "practice" / row.file;
    surface.type(row.point_list ? "FileNameEdit1" : "FileNameEdit2", utf8(source));
    for (const char* button : {row.point_list ? "Button1" : "Button2", "Button3", "Button4", "Button5"}) {
      window.click(button);
    }
    ASSERT_TRUE(host.errors.empty()) << host.errors.front();
    // The suffix is appended to the whole name, giving LeicaIdx.txt.idx and LeicaIdx.akt.idx;
    // replacing the extension would make both rows write one file.
    const std::string output = testing::read_file(fs::path(source) += ".idx");
    if (row.point_list) {
      EXPECT_EQ(output, guide.pane_text(5).whole_text());
    } else {
      // The same 18-line header block (504 bytes), then the ten numbered points with height 0.
      EXPECT_EQ(output.substr(0, 504), guide.pane_text(5).whole_text().substr(0, 504));
      EXPECT_NE(output.find("200000, \"   10     \",       494.700,    126890.350,   0.000, \"\",  , FIX;\r\n"),
                std::string::npos);
    }
  }
}

}  // namespace
}  // namespace korvani
