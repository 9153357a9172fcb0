// The guide window: its design, the five panes and the buttons that move them, the TEST
// command that writes the two sample sources, and hiding.

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/guide_window.h"
#include "tests/support/test_support.h"
#include "version.h"

namespace korvani::qt {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::TempDir;

const std::string folder_message = "В окне слева от этой кнопки необходимо выбрать папку для файлов TEST";

// In C++20 u8string() yields char8_t, which std::string does not take directly, so the bytes are
// copied one by one. The result is UTF-8 whatever the platform's narrow encoding, the form the
// expected messages and set_folder() use.
std::string utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Lists the top level only. A directory iterator promises no order, so the names are sorted before
// a test compares them with a fixed list. A folder that does not exist throws, which fails the
// test.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class GuideWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { guide = std::make_unique<TGuide>(nullptr, &host); }

  void set_folder(const std::string& text) { guide->DirectoryEdit1->setText(QString::fromUtf8(text)); }

  // A place of the design where the window's fit to the screen puts it.
  QRect fitted(const ui::Rect& design) const {
    // Expected places go through the window's own fit, so a test may state design units and still
    // hold when the window is scaled.
    const ui::Rect r = guide->controls().fit().place(design);
    return QRect(r.left, r.top, r.width, r.height);
  }

  // Takes the number in the pane's name, 1 to 5. Anything else reads outside the array.
  PaneView* pane(int number) const {
    PaneView* panes[] = {guide->Memo1, guide->Memo2, guide->Memo3, guide->Memo4, guide->Memo5};
    return panes[number - 1];
  }

  TempDir dir;  // the current directory: the guide must leave it alone
  ScriptedHost host;
  // Declared last and so destroyed first, while the host whose address it was given still exists.
  std::unique_ptr<TGuide> guide;
};

// --- TEST ---------------------------------------------------------------------------------
// What TEST writes and asks is the window layer's; here the widgets carry it out.

TEST_F(GuideWindowTest, TestByClickingWritesTheSamplesIntoTheTypedFolder) {
  // The relative name lands in dir, the current directory, so this is the same folder that the
  // next line types as a full path.
  fs::create_directory("practice");
  set_folder(utf8(dir.path() / "practice"));

  QTest::mouseClick(guide->Button6, Qt::LeftButton);

  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(entries(dir.path() / "practice"), (std::vector<std::string>{"LeicaIdx.akt", "LeicaIdx.txt"}));
  // Comparing the whole vector also proves that exactly one message was shown.
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. файлы в папке" + utf8(dir.path() / "practice")});
}

TEST_F(GuideWindowTest, TestWithAnEmptyFolderFieldAsksForAFolderAndFocusesIt) {
  // hasFocus() is true only in the active window, so the window has to be shown and activated
  // before focus can be checked.
  guide->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
  // The focus starts on the button, so the check below can pass only if the command moved it to
  // the field.
  guide->Button6->setFocus();

  QTest::mouseClick(guide->Button6, Qt::LeftButton);

  EXPECT_EQ(host.messages, std::vector<std::string>{folder_message});
  EXPECT_TRUE(guide->DirectoryEdit1->edit()->hasFocus());
  EXPECT_TRUE(host.errors.empty());
  // An empty field must not be taken as the current directory: nothing may be written there.
  EXPECT_TRUE(entries(dir.path()).empty());
}

// --- Panes --------------------------------------------------------------------------------

TEST_F(GuideWindowTest, PaneWidgetsStandWhereTheLayerPutsThem) {
  QPushButton* const buttons[] = {guide->Button1, guide->Button2, guide->Button3, guide->Button4, guide->Button5};
  // The presses add up, as the window is not reset between rows. The empty first row checks the
  // state at start; the third presses 4 and 5 with 2 and 3 already pressed.
  const std::vector<std::vector<int>> presses = {{}, {2, 3}, {4, 5}, {3}, {1}};
  for (const std::vector<int>& pressed : presses) {
    for (const int number : pressed) QTest::mouseClick(buttons[number - 1], Qt::LeftButton);
    for (int number = 1; number <= 5; ++number) {
      // The expected place comes from the behaviour layer, so this checks that the widgets follow
      // it, not that its layout is right.
      const ui::PanePlace& place = guide->behaviour().pane_place(number);
      EXPECT_EQ(pane(number)->geometry(), fitted(place.place)) << "Memo" << number;
      // The window is never shown here, so isVisible() would be false for every pane. isHidden()
      // tells whether the pane itself was hidden.
      EXPECT_EQ(!pane(number)->isHidden(), place.visible) << "Memo" << number;
    }
  }
  // After 2, 3, 4, 5, 3, 1: only the manual is in view. Bring 2 and 3 side by side, then 5 over them.
  for (const int number : {2, 3, 5}) QTest::mouseClick(buttons[number - 1], Qt::LeftButton);
  const QPoint inside_all(200, 100);  // where Memo2 and Memo5 overlap
  // childAt() returns the innermost widget, which may be a part inside a pane, so the loop climbs
  // to the window's direct child. If nothing lies at the point, the pointer stays null and the
  // comparison fails.
  QWidget* on_top = guide->childAt(inside_all);
  while (on_top && on_top->parentWidget() != guide.get()) on_top = on_top->parentWidget();
  EXPECT_EQ(on_top, guide->Memo5) << "the pane brought last is drawn on top";
}

TEST_F(GuideWindowTest, PanesShowTheFixedTexts) {
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(number);
    QString shown = QString::fromStdString(guide->behaviour().pane_text(number).whole_text());
    // The layer's text may end its lines with CR LF while the widget gives back plain line feeds:
    // "a\r\nb" has to become "a\nb" before the two can match.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(pane(number)->plain_text(), shown);
    EXPECT_EQ(pane(number)->objectName(), QStringLiteral("Memo%1").arg(number));
    EXPECT_FALSE(pane(number)->wraps());
  }
}

// --- The window ---------------------------------------------------------------------------

TEST_F(GuideWindowTest, WindowIsAFixedDialogWithTheDesignedControls) {
  EXPECT_EQ(guide->objectName(), QStringLiteral("Guide"));
  EXPECT_EQ(guide->windowTitle(), QStringLiteral("Korvani, v 5.2 -- Руководство пользователя"));
  // The design at the scale the window fits its screen with the captions whole in Qt's font.
  const ui::WindowFit& fit = guide->controls().fit();
  EXPECT_GE(fit.scale, 1.0) << "the test screen has room for the design";
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(guide->minimumSize(), QSize(fit.client.width, fit.client.height));
  EXPECT_EQ(guide->maximumSize(), QSize(fit.client.width, fit.client.height));
  EXPECT_FALSE(guide->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(guide->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(guide->windowFlags() & Qt::WindowCloseButtonHint);

  struct Control {
    QWidget* widget;
    const char* name;
    QRect place;
    QString caption;  // empty: not a button
  };
  // The places are in design units. Each is checked against the design first, then through the fit
  // against the widget's pixels. The OK caption is read from a button Qt makes itself, so it
  // follows Qt's style and language.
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
    // Ties the member to its object name: a swapped name or pointer fails here.
    EXPECT_EQ(c.widget, guide->findChild<QWidget*>(c.name));
    ui::ControlDesign control = guide->controls().design().control(c.name);
    EXPECT_EQ(control.place, (ui::Rect{c.place.x(), c.place.y(), c.place.width(), c.place.height()}));
    const ui::Rect placed = fit.place(control);
    EXPECT_EQ(c.widget->geometry(), QRect(placed.left, placed.top, placed.width, placed.height));
    if (!c.caption.isEmpty()) {
      // The cast is unchecked, so only a row whose widget is a QPushButton may have a caption.
      EXPECT_EQ(static_cast<QPushButton*>(c.widget)->text(), c.caption);
    }
  }
  EXPECT_TRUE(guide->BitBtn1->isDefault());
  EXPECT_FALSE(guide->BitBtn1->icon().isNull());
  EXPECT_TRUE(guide->Label1->text().contains(QString::fromUtf8(version)));

  // The folder field: the edit box at its designed place, a 23-pixel browse button at its right.
  QLineEdit* const edit = guide->DirectoryEdit1->edit();
  EXPECT_EQ(edit, guide->findChild<QLineEdit*>("DirectoryEdit1"));
  const QRect edit_place = fitted({264, 408, 328, 21});
  // The edit box sits inside the field widget, so its own geometry is relative to that. mapTo()
  // turns it into window coordinates.
  EXPECT_EQ(QRect(edit->mapTo(guide.get(), QPoint(0, 0)), edit->size()), edit_place);
  QToolButton* const browse = guide->DirectoryEdit1->browse_button();
  // QRect::right() is the last column inside, left + width - 1. At scale 1 that is 264 + 328 - 1 =
  // 591, so the button starts at 592.
  EXPECT_EQ(QRect(browse->mapTo(guide.get(), QPoint(0, 0)), browse->size()),
            QRect(edit_place.right() + 1, edit_place.top(), fit.length(23), edit_place.height()));
  EXPECT_TRUE(edit->text().isEmpty());

  // The tab sequence, read along the focus chain.
  const std::vector<QString> expected_order = {"BitBtn1", "Memo1", "Button1", "Button2", "Button3",
                                               "Button4", "Button5", "Memo2", "Memo3", "Memo4",
                                               "Memo5",   "Button6", "DirectoryEdit1"};
  std::vector<QString> order;
  QWidget* at = guide->BitBtn1;
  do {
    // The chain also passes through widgets that are not listed, such as inner parts; those are
    // skipped.
    if (std::find(expected_order.begin(), expected_order.end(), at->objectName()) != expected_order.end()) {
      order.push_back(at->objectName());
    }
    // The focus chain is a ring, so the walk normally ends back at BitBtn1. The limit of 26 names,
    // twice the 13 expected, stops it if listed widgets keep coming round without BitBtn1.
    at = at->nextInFocusChain();
  } while (at != guide->BitBtn1 && order.size() < 2 * expected_order.size());
  EXPECT_EQ(order, expected_order);
}

TEST_F(GuideWindowTest, FirstShownCentredOverTheMainWindow) {
  QWidget main_window;
  main_window.setGeometry(300, 100, 600, 500);  // with room around it on the 1280 × 800 test screen
  main_window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main_window));
  auto* const over = new TGuide(&main_window, &host);  // owned by the main window

  over->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(over));
  EXPECT_EQ(over->size(), QSize(over->controls().fit().client.width, over->controls().fit().client.height));
  // QRect::center() rounds to whole pixels: the main window's is 599, 349. The two pixels allowed
  // below, across and down together, absorb such rounding.
  const QPoint offset = over->geometry().center() - main_window.geometry().center();
  EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << ", " << offset.y();
}

TEST_F(GuideWindowTest, OkHidesTheWindowWhichKeepsItsPanesAndFolder) {
  // A QPointer turns null when its object is deleted, so the window's survival can be tested
  // without touching freed memory.
  const QPointer<TGuide> alive(guide.get());
  guide->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
  guide->Button2->click();
  // The folder need not exist: only the text is kept, and TEST is not run.
  set_folder("/some/folder");

  QTest::mouseClick(guide->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(guide->isHidden());
  QApplication::processEvents();
  ASSERT_FALSE(alive.isNull()) << "hiding must not destroy the window";

  guide->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(guide.get()));
  EXPECT_TRUE(guide->Memo2->isVisible());
  EXPECT_EQ(guide->Memo2->geometry(), fitted({2, 2, 315, 380}));
  EXPECT_EQ(guide->DirectoryEdit1->text(), QStringLiteral("/some/folder"));

  // Enter in the folder field presses the default button.
  guide->DirectoryEdit1->setFocus();
  QTest::keyClick(guide->DirectoryEdit1->edit(), Qt::Key_Return);
  EXPECT_TRUE(guide->isHidden());
  EXPECT_TRUE(host.messages.empty()) << "Enter must not run TEST";
}

TEST_F(GuideWindowTest, EscapeHidesTheWindowWhereverTheFocusIs) {
  struct Row {
    const char* why;
    // A function rather than a widget, because each row builds its own window and the widget does
    // not exist yet when the table is written.
    QWidget* (*focused)(const TGuide&);
  };
  const Row rows[] = {
      {"a pane, which takes keys of its own", [](const TGuide& g) -> QWidget* { return g.Memo2; }},
      {"the OK button", [](const TGuide& g) -> QWidget* { return g.BitBtn1; }},
      {"the folder field", [](const TGuide& g) -> QWidget* { return g.DirectoryEdit1->edit(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TGuide fresh(nullptr, &host);
    fresh.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh));
    fresh.Button2->click();  // the pane in view, so it can take the focus
    QWidget* const focused = row.focused(fresh);
    focused->setFocus();
    // setFocus() does nothing on a widget that cannot take focus. Without this check the row could
    // pass without testing the place it names.
    ASSERT_EQ(QApplication::focusWidget(), focused);
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_TRUE(fresh.isHidden());
  }
  EXPECT_TRUE(host.messages.empty()) << "Escape runs no command";
}

}  // namespace
}  // namespace korvani::qt
