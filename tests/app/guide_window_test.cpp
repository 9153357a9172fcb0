// The guide window: its design, the five panes and the buttons that move them, the TEST
// command that writes the two sample sources, and hiding.

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "guide_window.h"
#include "test_support.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::TempDir;

const std::string folder_message = "В окне слева от этой кнопки необходимо выбрать папку для файлов TEST";
const std::string ask_txt = "TEST|Файл LeicaIdx.txt существует. Перезаписать?";
const std::string ask_akt = "TEST|Файл LeicaIdx.akt существует. Перезаписать?";

// The system's separator, which joins the folder and the file's name.
const std::string separator(1, static_cast<char>(fs::path::preferred_separator));

// u8string() gives char8_t characters, which do not convert to std::string, so the bytes are
// copied over. path.string() would use the platform's narrow encoding and could lose Cyrillic
// letters on Windows.
std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The reverse of utf8(): a path made from char8_t is read as UTF-8 on any platform, while plain
// char would follow the platform's narrow encoding.
fs::path from_utf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// A directory iterator promises no order, so the names are sorted before a test compares them with
// a written-out list.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test a fresh window without a parent. Members are destroyed in reverse order of
// declaration, so the window goes before the host whose address it was given.
class GuideWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { guide = std::make_unique<TGuide>(nullptr, &host); }

  void set_folder(const std::string& text) { guide->DirectoryEdit1->setText(QString::fromUtf8(text)); }

  // Panes are numbered from 1, as in their names, so pane(2) reads element 1, Memo2. The number is
  // not checked and must be from 1 to 5.
  PaneView* pane(int number) const {
    PaneView* panes[] = {guide->Memo1, guide->Memo2, guide->Memo3, guide->Memo4, guide->Memo5};
    return panes[number - 1];
  }

  TempDir dir;  // the current directory: the guide must leave it alone
  ScriptedHost host;
  std::unique_ptr<TGuide> guide;
};

// --- TEST ---------------------------------------------------------------------------------

TEST_F(GuideWindowTest, TestWritesBothSamplesIntoAFolderWithoutAsking) {
  struct Case {
    const char* why;
    std::string subfolder;  // created under the current directory
    bool typed_with_separator;  // the user typed a separator after the folder
  };
  const Case cases[] = {
      {"a plain folder", "samples", false},
      {"a trailing separator is kept, giving a doubled one", "samples", true},
      {"a Cyrillic name with a blank reaches the system as UTF-8", "Объект 1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const fs::path folder = dir.path() / from_utf8(c.subfolder);
    fs::create_directory(folder);
    const std::string typed = utf8(folder) + (c.typed_with_separator ? separator : "");
    // Assignment drops what the previous row recorded but keeps the object at the address the
    // window was given in SetUp.
    host = ScriptedHost{};
    set_folder(typed);

    // click() runs the connected code before it returns, so the files can be checked at once
    // without an event loop.
    guide->Button6->click();

    // The sizes pin the samples themselves: comparing with guide_text alone would still pass if
    // the window's text and the reference changed together.
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.txt").size(), 309u);
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.akt").size(), 264u);
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.txt"), testing::guide_text("sample_points.txt"));
    EXPECT_EQ(testing::read_file(folder / "LeicaIdx.akt"), testing::guide_text("sample_coordinates.txt"));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"LeicaIdx.akt", "LeicaIdx.txt"}));
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(host.messages, std::vector<std::string>{"См. файлы в папке" + typed});
    // Two rows use the folder "samples". Files left by the first would make the second ask about
    // overwriting, and the check after the loop needs an empty directory.
    fs::remove_all(folder);
  }
  EXPECT_TRUE(entries(dir.path()).empty()) << "no working file may appear in the current directory";
}

TEST_F(GuideWindowTest, TestAsksAboutEachExistingFileInTurnAndReplacesOnlyOnYes) {
  testing::write_file(dir.path() / "LeicaIdx.txt", "my points\r\n");
  testing::write_file(dir.path() / "LeicaIdx.akt", "my coordinates\r\n");
  // Different answers show which question governs which file: No must keep the point list, Yes
  // must replace the coordinate list. Refusing one file does not end the command, so the closing
  // message is still expected.
  host.answers = {false, true};
  set_folder(utf8(dir.path()));

  guide->Button6->click();

  EXPECT_EQ(host.questions, (std::vector<std::string>{ask_txt, ask_akt}));
  EXPECT_EQ(testing::read_file(dir.path() / "LeicaIdx.txt"), "my points\r\n");
  EXPECT_EQ(testing::read_file(dir.path() / "LeicaIdx.akt"), testing::guide_text("sample_coordinates.txt"));
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. файлы в папке" + utf8(dir.path())});
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(GuideWindowTest, TestStopsAtTheFirstFileItCannotCreate) {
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
    // In the first row nothing is created, so the target folder is absent; in the second this
    // makes both "samples" and, inside it, a folder that occupies the file's name.
    if (c.txt_is_a_folder) fs::create_directories(folder / "LeicaIdx.txt");
    host = ScriptedHost{};
    set_folder(utf8(folder));

    guide->Button6->click();

    EXPECT_EQ(host.errors,
              std::vector<std::string>{"Unable to create file \"" + utf8(folder) + separator + "LeicaIdx.txt\""});
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.messages.empty()) << "the closing message belongs to a finished command only";
    EXPECT_FALSE(fs::exists(folder / "LeicaIdx.akt")) << "the second file must not be attempted";
  }
}

TEST_F(GuideWindowTest, TestWithAnEmptyFolderFieldAsksForAFolderAndFocusesIt) {
  guide->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
  // The focus starts on the button, so finding it in the edit box afterwards proves that the
  // command moved it.
  guide->Button6->setFocus();

  QTest::mouseClick(guide->Button6, Qt::LeftButton);

  EXPECT_EQ(host.messages, std::vector<std::string>{folder_message});
  EXPECT_TRUE(guide->DirectoryEdit1->edit()->hasFocus());
  EXPECT_TRUE(host.errors.empty());
  EXPECT_TRUE(entries(dir.path()).empty());
}

// --- Panes --------------------------------------------------------------------------------

struct PaneState {
  QRect place;
  bool visible;
};

// At home a pane is hidden just above its own button: the left edges and the width of 150 are
// those of Button1 to Button5 in the controls table further down. home(3) starts at x 310, y 360,
// and Button3 at x 310, y 385.
PaneState home(int number) {
  const int lefts[] = {2, 155, 310, 465, 620};
  return {QRect(lefts[number - 1], 360, 150, 20), false};
}

// Panes 2 and 3 cover x 2 to 316 and 320 to 634, so they fit side by side. The other three each
// overlap at least one of them, which is why the buttons have to send panes home.
PaneState in_view(int number) {
  const QRect places[] = {QRect(2, 2, 555, 380), QRect(2, 2, 315, 380), QRect(320, 2, 315, 380),
                          QRect(450, 2, 320, 380), QRect(1, 2, 771, 380)};
  return {places[number - 1], true};
}

TEST_F(GuideWindowTest, PaneButtonsMoveThePanesTheyTouchAndLeaveTheOthers) {
  struct Case {
    const char* why;
    std::vector<int> buttons;     // pressed in this order on a fresh window
    std::array<bool, 5> in_view;  // Memo1 … Memo5 in view afterwards; the rest at home
  };
  // The result depends on the order of the presses. After 2, 3, 4, 5 all four samples are in view,
  // since none of these presses hides an earlier one; a further 3 sends panes 4 and 5 home and
  // keeps 2, giving {0, 1, 1, 0, 0}.
  const Case cases[] = {
      {"at first no pane is in view", {}, {0, 0, 0, 0, 0}},
      {"the manual", {1}, {1, 0, 0, 0, 0}},
      {"the point list", {2}, {0, 1, 0, 0, 0}},
      {"the coordinate list", {3}, {0, 0, 1, 0, 0}},
      {"the normalised list", {4}, {0, 0, 0, 1, 0}},
      {"the IDX file", {5}, {0, 0, 0, 0, 1}},
      {"point list and coordinate list side by side", {2, 3}, {0, 1, 1, 0, 0}},
      {"the manual hides both samples", {2, 3, 1}, {1, 0, 0, 0, 0}},
      {"the normalised list leaves the manual", {1, 4}, {1, 0, 0, 1, 0}},
      {"the IDX file leaves everything in view", {2, 3, 4, 5}, {0, 1, 1, 1, 1}},
      {"the coordinate list sends the IDX and normalised panes home", {2, 3, 4, 5, 3}, {0, 1, 1, 0, 0}},
      {"the point list sends only the IDX pane and the manual home", {1, 3, 4, 5, 2}, {0, 1, 1, 1, 0}},
      {"the manual sends every sample home", {2, 3, 4, 5, 1}, {1, 0, 0, 0, 0}},
      {"pressing again changes nothing", {2, 2}, {0, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Panes keep their places between presses, so a window shared by the rows would carry one
    // result into the next.
    guide = std::make_unique<TGuide>(nullptr, &host);
    for (const int number : c.buttons) {
      QPushButton* const all[] = {guide->Button1, guide->Button2, guide->Button3, guide->Button4, guide->Button5};
      all[number - 1]->click();
    }
    for (int number = 1; number <= 5; ++number) {
      const PaneState expected = c.in_view[number - 1] ? in_view(number) : home(number);
      EXPECT_EQ(pane(number)->geometry(), expected.place) << "Memo" << number;
      // isHidden() reads the pane's own state. The window is never shown in this test, so
      // isVisible() would be false even for a pane in view.
      EXPECT_EQ(!pane(number)->isHidden(), expected.visible) << "Memo" << number;
    }
  }
}

TEST_F(GuideWindowTest, PanesHoldTheFixedTextsWithCrLfAndShowThem) {
  const char* const files[] = {"manual.txt", "sample_points.txt", "sample_coordinates.txt", "sample_normalised.txt",
                               "sample_idx.txt"};
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(files[number - 1]);
    const std::string expected = testing::guide_text(files[number - 1]);
    EXPECT_EQ(guide->pane_text(number).whole_text(), expected);
    QString shown = QString::fromStdString(expected);
    // QPlainTextEdit returns its lines joined by LF whatever it was given, so the expected text is
    // brought to the same form. The CR LF pairs are checked through pane_text() above.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(pane(number)->toPlainText(), shown);
    EXPECT_EQ(pane(number)->objectName(), QStringLiteral("Memo%1").arg(number));
    EXPECT_TRUE(pane(number)->isReadOnly());
    EXPECT_EQ(pane(number)->lineWrapMode(), QPlainTextEdit::NoWrap);
    const QPalette palette = pane(number)->palette();
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight), palette.color(QPalette::Active, QPalette::Highlight))
        << "the selection must stay visible when the pane loses the focus";
  }
  // 6 is the first number past the panes; unlike pane() in the fixture, pane_text() has to check
  // its argument.
  EXPECT_THROW(guide->pane_text(6), std::out_of_range);
}

// --- The window ---------------------------------------------------------------------------

TEST_F(GuideWindowTest, WindowIsAFixedDialogWithTheDesignedControls) {
  EXPECT_EQ(guide->objectName(), QStringLiteral("Guide"));
  EXPECT_EQ(guide->windowTitle(), QStringLiteral("Korvani, v 5.2 -- Руководство пользователя"));
  EXPECT_EQ(guide->minimumSize(), QSize(775, 430));
  EXPECT_EQ(guide->maximumSize(), QSize(775, 430));
  EXPECT_FALSE(guide->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(guide->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(guide->windowFlags() & Qt::WindowCloseButtonHint);

  struct Control {
    QWidget* widget;
    const char* name;
    QRect place;
    QString caption;  // empty: not a button
  };
  // The wording of a standard OK button depends on the style and language in use, so the caption
  // expected of BitBtn1 is read from one made on the spot.
  const Control controls[] = {
      {guide->Button1, "Button1", QRect(2, 385, 150, 19), QStringLiteral("Руководство пользователя")},
      {guide->Button2, "Button2", QRect(155, 385, 150, 19), QStringLiteral("ФайлLeicaIdx.txt")},
      {guide->Button3, "Button3", QRect(310, 385, 150, 19), QStringLiteral("Файл LeicaIdx.akt")},
      {guide->Button4, "Button4", QRect(465, 385, 150, 19), QStringLiteral("Файл LeicaIdx.txt (преобр.)")},
      {guide->Button5, "Button5", QRect(620, 385, 150, 19), QStringLiteral("ФайлLeicaIdx.*.idx")},
      {guide->Button6, "Button6", QRect(624, 411, 75, 19), QStringLiteral("TEST")},
      {guide->BitBtn1, "BitBtn1", QRect(700, 411, 75, 19),
       QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text()},
      {guide->Label1, "Label1", QRect(8, 411, 246, 13), QString()},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.widget, guide->findChild<QWidget*>(c.name));
    EXPECT_EQ(c.widget->geometry(), c.place);
    // The cast holds for buttons only; the empty caption keeps Label1 away from it.
    if (!c.caption.isEmpty()) {
      EXPECT_EQ(static_cast<QPushButton*>(c.widget)->text(), c.caption);
    }
  }
  EXPECT_TRUE(guide->BitBtn1->isDefault());
  EXPECT_FALSE(guide->BitBtn1->icon().isNull());
  EXPECT_TRUE(guide->Label1->text().contains(QStringLiteral("5.2")));

  // The folder field: the edit box at its designed place, a 23-pixel browse button at its right.
  QLineEdit* const edit = guide->DirectoryEdit1->edit();
  EXPECT_EQ(edit, guide->findChild<QLineEdit*>("DirectoryEdit1"));
  // The edit box sits inside the folder field, so its own position is not relative to the window;
  // mapTo() converts it. The parts must touch: 264 + 328 = 592, where the browse button begins.
  EXPECT_EQ(QRect(edit->mapTo(guide.get(), QPoint(0, 0)), edit->size()), QRect(264, 408, 328, 21));
  QToolButton* const browse = guide->DirectoryEdit1->browse_button();
  EXPECT_EQ(QRect(browse->mapTo(guide.get(), QPoint(0, 0)), browse->size()), QRect(592, 408, 23, 21));
  EXPECT_TRUE(edit->text().isEmpty());

  // The tab sequence, read along the focus chain.
  const std::vector<QString> expected_order = {"BitBtn1", "Memo1", "Button1", "Button2", "Button3",
                                               "Button4", "Button5", "Memo2", "Memo3", "Memo4",
                                               "Memo5",   "Button6", "DirectoryEdit1"};
  std::vector<QString> order;
  QWidget* at = guide->BitBtn1;
  // The focus chain is a ring, so the walk ends on returning to BitBtn1. The limit of twice the 13
  // expected names stops it when the names keep repeating without that return.
  do {
    // The chain also links widgets that are no tab stops of the design, such as the inner parts of
    // a text pane; they are passed over.
    if (std::find(expected_order.begin(), expected_order.end(), at->objectName()) != expected_order.end()) {
      order.push_back(at->objectName());
    }
    at = at->nextInFocusChain();
  } while (at != guide->BitBtn1 && order.size() < 2 * expected_order.size());
  EXPECT_EQ(order, expected_order);
}

TEST_F(GuideWindowTest, FirstShownCentredOverTheMainWindow) {
  QWidget main_window;
  main_window.setGeometry(100, 50, 600, 500);  // the offscreen screen is small
  main_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_window));
  auto* const over = new TGuide(&main_window, &host);  // owned by the main window

  over->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(over));
  // The guide is wider than the main window, 775 against 600, so it must stick out at both sides
  // rather than shrink.
  EXPECT_EQ(over->size(), QSize(775, 430));
  // The horizontal and vertical distances are added; two pixels in all allow for the rounding when
  // odd sizes are halved.
  const QPoint offset = over->geometry().center() - main_window.geometry().center();
  EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
}

TEST_F(GuideWindowTest, OkHidesTheWindowWhichKeepsItsPanesAndFolder) {
  // A QPointer becomes null when its object is destroyed, whereas the unique_ptr would go on
  // holding the old address.
  const QPointer<TGuide> alive(guide.get());
  guide->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
  guide->Button2->click();
  set_folder("/some/folder");

  QTest::mouseClick(guide->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(guide->isHidden());
  QApplication::processEvents();
  ASSERT_FALSE(alive.isNull()) << "hiding must not destroy the window";

  guide->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
  EXPECT_TRUE(guide->Memo2->isVisible());
  EXPECT_EQ(guide->Memo2->geometry(), in_view(2).place);
  EXPECT_EQ(guide->DirectoryEdit1->text(), QStringLiteral("/some/folder"));

  // Enter in the folder field presses the default button.
  guide->DirectoryEdit1->setFocus();
  // The dialog passes Return on to its default button, BitBtn1, so the window hides just as it
  // does after a click on OK.
  QTest::keyClick(guide->DirectoryEdit1->edit(), Qt::Key_Return);
  EXPECT_TRUE(guide->isHidden());
  EXPECT_TRUE(host.messages.empty()) << "Enter must not run TEST";
}

}  // namespace
}  // namespace korvani
