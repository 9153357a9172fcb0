// The guide window's behaviour, headless: the five panes and the buttons that move them, the
// TEST command that writes the two practice files, and hiding.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/guide_window_behaviour.h"
#include "tests/ui/recording_surface.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::RecordingGuideSurface;
using testing::ScriptedHost;
using ui::PanePlace;
using ui::Rect;

const std::string folder_message = "В окне слева от этой кнопки необходимо выбрать папку для файлов TEST";
const std::string ask_txt = "TEST|Файл LeicaIdx.txt существует. Перезаписать?";
const std::string ask_akt = "TEST|Файл LeicaIdx.akt существует. Перезаписать?";

// The system's separator, which joins the folder and the file's name.
const std::string separator(1, static_cast<char>(fs::path::preferred_separator));

// Goes through u8string because path::string() gives the system's narrow encoding, which on
// Windows need not be UTF-8 and could spoil the Cyrillic folder name.
std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The way back from utf8(): a path built from char8_t is read as UTF-8 on every platform, one
// built from char is not.
fs::path from_utf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// Sorted because directory_iterator promises no order. Subfolders are listed by name but not
// entered.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Where a pane rests when out of view; number runs from 1 to 5. home(2) is {155, 360, 150, 20},
// not visible.
PanePlace home(int number) {
  const int lefts[] = {2, 155, 310, 465, 620};
  return {Rect{lefts[number - 1], 360, 150, 20}, false};
}

// Panes 2 and 3 fit side by side, since 2 + 315 = 317 stays left of 320. Pane 5 spans nearly the
// whole width and covers the others, so which pane was raised last matters as well as which are
// visible.
PanePlace in_view(int number) {
  const Rect places[] = {{2, 2, 555, 380}, {2, 2, 315, 380}, {320, 2, 315, 380}, {450, 2, 320, 380}, {1, 2, 771, 380}};
  return {places[number - 1], true};
}

class GuideWindowBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override { guide.start(); }

  testing::TempDir dir;  // the current directory: the guide must leave it alone
  RecordingGuideSurface surface;
  ScriptedHost host;
  // Declared after the surface and the host it works through, so that they are built before it and
  // destroyed after it.
  ui::GuideWindowBehaviour guide{surface, host};
};

// --- TEST ---------------------------------------------------------------------------------

TEST_F(GuideWindowBehaviourTest, TestWritesBothSamplesIntoAFolderWithoutAsking) {
  struct Case {
    const char* why;
    std::string subfolder;      // created under a folder of its own
    bool typed_with_separator;  // the user typed a separator after the folder
  };
  const Case cases[] = {
      {"a plain folder", "samples", false},
      {"a trailing separator is kept, giving a doubled one", "samples", true},
      {"a Cyrillic name with a blank reaches the system as UTF-8", "Объект 1", false},
  };
  // A relative name is enough here, as the temporary folder is the current directory.
  fs::create_directory("practice");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path folder = dir.path() / "practice" / from_utf8(c.subfolder);
    fs::create_directory(folder);
    // With the extra separator the program's path becomes "samples//LeicaIdx.txt" (or its
    // backslash form), which the system reads as a single separator.
    const std::string typed = utf8(folder) + (c.typed_with_separator ? separator : "");
    // Assigned in place, so the guide keeps talking to the same host object while the messages of
    // the row before are gone.
    host = ScriptedHost{};
    surface.type("DirectoryEdit1", typed);

    guide.click("Button6");

    // The fixed sizes catch a change that alters the written file and the expected text together,
    // which the comparison below would let through.
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.txt").size(), 309u);
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.akt").size(), 264u);
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.txt"), testing::guide_text("sample_points.txt"));
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.akt"), testing::guide_text("sample_coordinates.txt"));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"LeicaIdx.akt", "LeicaIdx.txt"}));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.errors.empty());
    // The message repeats the folder exactly as typed, trailing separator included, with nothing
    // between it and the words before.
    EXPECT_EQ(host.messages, std::vector<std::string>{"См. файлы в папке" + typed});
    // The first two rows share the name "samples": files left by the first would make the second
    // ask about overwriting.
    fs::remove_all(folder);
  }
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"practice"})
      << "no working file may appear in the current directory";
}

TEST_F(GuideWindowBehaviourTest, TestAsksAboutEachExistingFileInTurnAndReplacesOnlyOnYes) {
  testing::write_file(dir.path() / "LeicaIdx.txt", "my points\r\n");
  testing::write_file(dir.path() / "LeicaIdx.akt", "my coordinates\r\n");
  // No for the .txt, yes for the .akt: a refusal must keep the first file and still go on to the
  // second.
  host.answers = {false, true};
  surface.type("DirectoryEdit1", utf8(dir.path()));

  guide.click("Button6");

  EXPECT_EQ(host.questions, (std::vector<std::string>{ask_txt, ask_akt}));
  EXPECT_EQ(testing::read_file(dir.path() / "LeicaIdx.txt"), "my points\r\n");
  EXPECT_EQ(testing::read_file(dir.path() / "LeicaIdx.akt"), testing::guide_text("sample_coordinates.txt"));
  // The closing message comes even though one of the two files was left alone.
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. файлы в папке" + utf8(dir.path())});
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(GuideWindowBehaviourTest, TestStopsAtTheFirstFileItCannotCreate) {
  struct Case {
    const char* why;
    std::string subfolder;
    bool txt_is_a_folder;  // LeicaIdx.txt is a folder inside an existing folder
  };
  const Case cases[] = {
      {"the folder does not exist", "missing", false},
      {"a folder named LeicaIdx.txt is not a file to ask about, and cannot be written", "samples", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path folder = dir.path() / c.subfolder;
    // Makes the outer folder too. In the other row nothing is made, so the typed folder does not
    // exist.
    if (c.txt_is_a_folder) fs::create_directories(folder / "LeicaIdx.txt");
    host = ScriptedHost{};
    surface.type("DirectoryEdit1", utf8(folder));

    guide.click("Button6");

    // A folder in the file's place is refused as a folder that cannot be written: the message names it.
    const std::string refused =
        c.txt_is_a_folder ? ": в папку «" + utf8(folder) +
                                "» нельзя записать — она только для чтения, файл занят другой программой или на его "
                                "месте папка. Выберите папку, в которую можно писать, или закройте программу, "
                                "которая держит файл"
                          : "";
    // One error exactly. The missing folder gives the bare text; the folder in the file's place
    // adds the explanation after it.
    EXPECT_EQ(host.errors, std::vector<std::string>{"Unable to create file \"" + utf8(folder) + separator +
                                                    "LeicaIdx.txt\"" + refused});
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.messages.empty()) << "the closing message belongs to a finished command only";
    EXPECT_FALSE(fs::exists(folder / "LeicaIdx.akt")) << "the second file must not be attempted";
  }
}

// SetUp types nothing, so the folder field is still empty when the button is pressed.
TEST_F(GuideWindowBehaviourTest, TestWithAnEmptyFolderFieldAsksForAFolderAndFocusesIt) {
  guide.click("Button6");

  EXPECT_EQ(host.messages, std::vector<std::string>{folder_message});
  EXPECT_EQ(surface.focus, "DirectoryEdit1");
  EXPECT_TRUE(host.errors.empty());
  EXPECT_TRUE(entries(dir.path()).empty());
}

// --- Panes --------------------------------------------------------------------------------

TEST_F(GuideWindowBehaviourTest, PaneButtonsMoveThePanesTheyTouchAndLeaveTheOthers) {
  struct Case {
    const char* why;
    std::vector<int> buttons;     // pressed in this order on a fresh window
    // Index 0 stands for Memo1, hence the number - 1 in the loop below.
    std::array<bool, 5> in_view;  // Memo1 … Memo5 in view afterwards; the rest at home
    int on_top;                   // the pane raised last, 0 for none
  };
  // The longer rows bring up several panes first, so that the last press shows what it sends home:
  // in {2, 3, 4, 5, 3} the second press of 3 removes panes 4 and 5 but keeps 2.
  const Case cases[] = {
      {"at first no pane is in view", {}, {0, 0, 0, 0, 0}, 0},
      {"the manual", {1}, {1, 0, 0, 0, 0}, 1},
      {"the point list", {2}, {0, 1, 0, 0, 0}, 2},
      {"the coordinate list", {3}, {0, 0, 1, 0, 0}, 3},
      {"the normalised list", {4}, {0, 0, 0, 1, 0}, 4},
      {"the IDX file", {5}, {0, 0, 0, 0, 1}, 5},
      {"point list and coordinate list side by side", {2, 3}, {0, 1, 1, 0, 0}, 3},
      {"the manual hides both samples", {2, 3, 1}, {1, 0, 0, 0, 0}, 1},
      {"the normalised list leaves the manual", {1, 4}, {1, 0, 0, 1, 0}, 4},
      {"the IDX file leaves everything in view", {2, 3, 4, 5}, {0, 1, 1, 1, 1}, 5},
      {"the coordinate list sends the IDX and normalised panes home", {2, 3, 4, 5, 3}, {0, 1, 1, 0, 0}, 3},
      {"the point list sends only the IDX pane and the manual home", {1, 3, 4, 5, 2}, {0, 1, 1, 1, 0}, 2},
      {"the manual sends every sample home", {2, 3, 4, 5, 1}, {1, 0, 0, 0, 0}, 1},
      {"pressing again changes nothing", {2, 2}, {0, 1, 0, 0, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new surface and guide for each row, as the result depends on every button pressed before.
    RecordingGuideSurface fresh_surface;
    ui::GuideWindowBehaviour fresh(fresh_surface, host);
    fresh.start();
    for (const int number : c.buttons) fresh.click("Button" + std::to_string(number));
    for (int number = 1; number <= 5; ++number) {
      const PanePlace expected = c.in_view[number - 1] ? in_view(number) : home(number);
      const std::string name = "Memo" + std::to_string(number);
      // The guide's own record and what it told the surface are checked separately; either could
      // be right while the other is stale.
      EXPECT_EQ(fresh.pane_place(number), expected) << name;
      EXPECT_EQ(fresh_surface[name].place, expected.place) << name;
      EXPECT_EQ(fresh_surface[name].visible, expected.visible) << name;
    }
    // raised holds control names in the order they were raised, so the last character of the last
    // one is the pane's digit: "Memo3" gives '3' - '0' = 3.
    EXPECT_EQ(fresh_surface.raised.empty() ? 0 : fresh_surface.raised.back().back() - '0', c.on_top);
  }
}

TEST_F(GuideWindowBehaviourTest, PanesHoldTheFixedTextsWithCrLf) {
  const char* const files[] = {"manual.txt", "sample_points.txt", "sample_coordinates.txt", "sample_normalised.txt",
                               "sample_idx.txt"};
  // Starts at 2 because the manual differs from its source file and is checked separately below.
  // The Memo text must equal the same bytes, line ends included.
  for (int number = 2; number <= 5; ++number) {
    SCOPED_TRACE(files[number - 1]);
    const std::string expected = testing::guide_text(files[number - 1]);
    EXPECT_EQ(guide.pane_text(number).whole_text(), expected);
    EXPECT_EQ(surface["Memo" + std::to_string(number)].text, expected);
  }
  // The manual carries the version in place of the mark in its source file.
  const std::string& manual = guide.pane_text(1).whole_text();
  EXPECT_EQ(manual.find('@'), std::string::npos);
  EXPECT_EQ(surface["Memo1"].text, manual);
  // Pane numbers run from 1 to 5; the numbers just outside both ends must throw instead of reading
  // a neighbouring text.
  EXPECT_THROW(guide.pane_text(6), std::out_of_range);
  EXPECT_THROW(guide.pane_text(0), std::out_of_range);
}

TEST_F(GuideWindowBehaviourTest, OkEscapeAndTheCloseBoxHideTheWindowAndKeepItsPanes) {
  struct Way {
    const char* why;
    // A plain function pointer is enough because the lambdas capture nothing; each is handed the
    // row's fresh guide.
    void (*act)(ui::GuideWindowBehaviour&);
  };
  const Way ways[] = {
      {"OK", [](ui::GuideWindowBehaviour& g) { g.click("BitBtn1"); }},
      {"Escape or the close box", [](ui::GuideWindowBehaviour& g) { g.dismiss(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.why);
    RecordingGuideSurface fresh_surface;
    ui::GuideWindowBehaviour fresh(fresh_surface, host);
    fresh.start();
    // A pane is brought into view first, since with all of them at home a hide that reset the
    // panes would go unnoticed.
    fresh.click("Button2");
    way.act(fresh);
    // A count, so hiding twice for one action fails too.
    EXPECT_EQ(fresh_surface.hidden, 1);
    EXPECT_EQ(fresh.pane_place(2), in_view(2));
    EXPECT_EQ(fresh_surface["Memo2"].visible, true) << "the pane is in view when the guide comes back";
  }
  // The host is shared by both ways, so this one check covers them together: hiding shows no
  // message.
  EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace korvani
