// The main window driven through its real widgets, with the boxes answered by a script.

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/qt/guide_window.h"
#include "app/qt/main_window.h"
#include "tests/support/test_support.h"

namespace korvani::qt {
namespace {

using testing::ScriptedHost;
using testing::TempDir;

// Each test gets its own folder, box script and main window, and clicks, types and reads through
// the window's real widgets. The members are built in the order they stand: the window takes the
// address of the host, so the host has to come before it, and both are destroyed before the folder
// goes. The program's working folder is the temporary one, which is why some tests write and save
// under bare names and read the result back through dir.path().
class MainWindowTest : public ::testing::Test {
 protected:
  TempDir dir;
  ScriptedHost host;
  TfMain window{&host};

  // Sends a real press and release, so a disabled button ignores it just as it would under the
  // user's hand. ASecondLoadCannotSaveTheFirstListUnderItsName relies on this.
  void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

  // Returns the full path rather than the bare name, since the tests put it into a field and build
  // the expected "<path>.idx" and error texts from it.
  std::string file(const std::string& name, const std::string& bytes) {
    testing::write_file(dir.path() / name, bytes);
    return (dir.path() / name).string();
  }

  std::string memo_text(const PaneView* pane) { return pane->plain_text().toStdString(); }

  // One flag for each of Button1 to Button5, then one for each of the two source fields. The
  // initialisers in the tests are positional, so a new flag in the middle would shift their
  // meaning without a compile error. The defaulted comparison lets one EXPECT_EQ check the whole
  // state at once.
  struct Enabled {
    bool b1, b2, b3, b4, b5, f1, f2;
    bool operator==(const Enabled&) const = default;
  };
  // Reads the fixture's window. Tests that make a window for each row build the same structure by
  // hand.
  Enabled enabled() const {
    return {window.Button1->isEnabled(),       window.Button2->isEnabled(),
            window.Button3->isEnabled(),       window.Button4->isEnabled(),
            window.Button5->isEnabled(),       window.FileNameEdit1->isEnabled(),
            window.FileNameEdit2->isEnabled()};
  }
};

TEST_F(MainWindowTest, StartsWithItsDesign) {
  EXPECT_EQ(window.windowTitle().toStdString(),
            "Korvani, v 5.2 -- Подготовка файла *.idx для загрузки в Leica TCR 405 Power");
  // The design at the scale the window fits its screen with the captions whole in Qt's font.
  const ui::WindowFit& fit = window.controls().fit();
  // The window has no size of its own to compare with: the client size comes from the fit, which
  // depends on the screen and the font, so the expected places below are computed through the same
  // fit.
  EXPECT_EQ(window.size(), QSize(fit.client.width, fit.client.height));
  EXPECT_GE(fit.scale, 1.0) << "the test screen has room for the design";
  EXPECT_EQ(window.minimumSize(), window.size()) << "its controls stand at fixed places";
  // Turns a rectangle in design units into window pixels. The control's own record supplies the
  // rest of its design, but its place is overwritten with the rectangle from the test, so the
  // numbers in the table below are what is checked and a changed design cannot agree with itself.
  const auto fitted = [&](const QRect& design, const char* name) {
    ui::ControlDesign control = window.controls().design().control(name);
    control.place = {design.x(), design.y(), design.width(), design.height()};
    const ui::Rect r = fit.place(control);
    return QRect(r.left, r.top, r.width, r.height);
  };

  // The geometry is in design units, before the fit. A null caption marks a control whose text is
  // not compared.
  struct Control {
    QWidget* widget;
    QRect geometry;
    const char* caption;
  };
  const Control controls[] = {
      {window.FileNameEdit1->edit(), QRect(144, 2, 720, 21), nullptr},
      {window.FileNameEdit2->edit(), QRect(144, 24, 720, 21), nullptr},
      {window.BitBtn1, QRect(896, 2, 75, 25), "Выход"},
      {window.Memo1, QRect(0, 72, 400, 320), nullptr},
      {window.Memo2, QRect(408, 72, 568, 322), nullptr},
      {window.Button1, QRect(2, 48, 190, 19), "Читать из файла LeicaIdx.txt"},
      {window.Button2, QRect(200, 48, 195, 19), "Читать из файла LeicaIdx.akt"},
      {window.Button3, QRect(2, 400, 393, 19), "Упорядочить файл LeicaIdx.txt (*.akt)"},
      {window.Button4, QRect(408, 48, 465, 19), "Подготовить для файла LeicaIdx.*.idx"},
      {window.Button5, QRect(408, 400, 552, 19), "Сохранить в файлLeicaIdx.txt.*.idx"},
      {window.FileNameEdit3->edit(), QRect(2, 440, 934, 21), nullptr},
      {window.Button6, QRect(896, 40, 75, 25), "HELP"},
      {window.PlanButton, QRect(840, 462, 120, 17), "План точек"},
      {window.Label1, QRect(2, 5, 134, 13), "Выбрать файл LeicaIdx.txt"},
      {window.Label2, QRect(27, 24, 109, 13), "или файл LeicaIdx.akt"},
      {window.Label3, QRect(2, 424, 646, 13),
       "Имя файла LeicaIdx.*.idx, подготовленного для загрузки в Leica TCR 405 Power, и путь к папке в "
       "которую он будет сохранен:"},
  };
  for (const Control& c : controls) {
    // The object name does double duty: it labels a failure here and is the key under which the
    // design is looked up below. For a file field it is the inner edit box that has to carry the
    // design's name.
    SCOPED_TRACE(c.widget->objectName().toStdString());
    // Fields report the place of their edit box within the window.
    const QRect placed(c.widget->mapTo(&window, QPoint(0, 0)), c.widget->size());
    EXPECT_EQ(placed, fitted(c.geometry, c.widget->objectName().toUtf8().constData()));
    // A row with a caption must hold a button or a label. One of the two casts gives null, and the
    // label is read without a further check when the widget is no button.
    if (c.caption) {
      const auto* button = qobject_cast<QAbstractButton*>(c.widget);
      const auto* label = qobject_cast<QLabel*>(c.widget);
      const QString text = button ? button->text() : label->text();
      EXPECT_EQ(text.toStdString(), c.caption);
      // The whole caption can be read: it fits the width its control ends up with.
      EXPECT_LE(QFontMetrics(c.widget->font()).horizontalAdvance(text), c.widget->width());
    }
  }
  // The browse button is 23 design units wide and touches the field's right edge.
  // QRect::topRight() gives the last pixel inside the rectangle, hence the added 1: a field at x
  // 144 and 720 wide ends at 863, and its button begins at 864.
  EXPECT_EQ(window.FileNameEdit1->browse_button()->width(), fit.length(23));
  EXPECT_EQ(window.FileNameEdit1->browse_button()->mapTo(&window, QPoint(0, 0)),
            fitted(QRect(144, 2, 720, 21), "FileNameEdit1").topRight() + QPoint(1, 0));

  // At the start both ways of loading are open and the three later steps are closed. The name of
  // the result is shown but cannot be typed.
  EXPECT_EQ(enabled(), (Enabled{true, true, false, false, false, true, true}));
  EXPECT_FALSE(window.FileNameEdit3->isEnabled());
  EXPECT_TRUE(window.Button6->isEnabled());
  EXPECT_FALSE(window.PlanButton->isEnabled()) << "enabled with «Подготовить»";
  EXPECT_TRUE(window.BitBtn1->isEnabled());
  EXPECT_TRUE(window.Memo1->wraps()) << "the source view breaks long lines at its width";
  EXPECT_FALSE(window.Memo2->wraps());
  EXPECT_EQ(window.Memo1->plain_text(), "");
  EXPECT_EQ(window.Memo2->plain_text(), "\n");  // a single empty line
  // The font size is expected to be 11 pixels whatever scale the fit has chosen.
  EXPECT_EQ(window.Memo1->font().pixelSize(), 11);
  for (const PaneView* pane : {window.Memo1, window.Memo2}) {
    EXPECT_EQ(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Columns line up only when every character is equally wide.
    const QFontMetrics metrics(pane->font());
    // Two pairs are compared because a font may lack Cyrillic letters and take them from another
    // font: the first pair, a narrow and a wide Latin letter, would still agree while the second
    // did not.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("i")), metrics.horizontalAdvance(QStringLiteral("W")));
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral(".")), metrics.horizontalAdvance(QStringLiteral("Ж")));
  }

  const QString credits = window.Label4->text();
  EXPECT_TRUE(credits.contains("5.2") && credits.contains("Korvani")) << credits.toStdString();
  EXPECT_FALSE(credits.contains("http") || credits.contains("www"));
}

TEST_F(MainWindowTest, TabOrderFollowsTheDesign) {
  // Each field's «...» button right after the field.
  QWidget* const order[] = {window.FileNameEdit1->edit(),
                            window.FileNameEdit1->browse_button(),
                            window.FileNameEdit2->edit(),
                            window.FileNameEdit2->browse_button(),
                            window.BitBtn1,
                            window.Memo1,
                            window.Memo2,
                            window.Button1,
                            window.Button2,
                            window.Button3,
                            window.Button4,
                            window.Button5,
                            window.FileNameEdit3->edit(),
                            window.FileNameEdit3->browse_button(),
                            window.Button6,
                            window.PlanButton};
  // The next widget that the Tab key can reach, as Qt walks the chain.
  const auto next_tab_stop = [](QWidget* from) {
    // Starts at the widget after the given one and passes over those the Tab key cannot stop at,
    // such as labels. The chain is a ring, so the walk comes round to a stop in the end. It looks
    // at the focus policy and not at whether the widget is enabled, so buttons that are disabled
    // at the start still have to stand in their place.
    QWidget* next = from->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    return next;
  };
  // Compares neighbours, 15 pairs for the 16 stops, so a failure names the widget after which the
  // order breaks.
  for (std::size_t i = 1; i < std::size(order); ++i) {
    EXPECT_EQ(next_tab_stop(order[i - 1]), order[i]) << "after " << order[i - 1]->objectName().toStdString();
  }
}

// Enter in a list's field loads it, as its own button does, and that button looks the default
// while the field has the focus.
TEST_F(MainWindowTest, EnterInAListsFieldClicksItsLoadButton) {
  struct Row {
    const char* why;
    bool point_list;
    const char* kind;
  };
  const Row rows[] = {
      {"a point list's field loads the point list", true, "txt"},
      {"a coordinate list's field the coordinate list", false, "akt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // A new window for each row, because loading one kind disables the field and the button of the
    // other.
    TfMain fresh(&host);
    fresh.show();
    fresh.activateWindow();
    // A widget reports the focus only while its window is active, and activation arrives later
    // from the window system. Without the waits here and after setFocus() the checks of the
    // default button could run too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fresh));
    FileNameField* field = row.point_list ? fresh.FileNameEdit1 : fresh.FileNameEdit2;
    QPushButton* own = row.point_list ? fresh.Button1 : fresh.Button2;
    QPushButton* other = row.point_list ? fresh.Button2 : fresh.Button1;
    field->setText(QString::fromStdString(file(row.point_list ? "list.txt" : "list.akt", "a\r\nb\r\n")));
    field->edit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->edit()->hasFocus(); }));
    EXPECT_TRUE(own->isDefault()) << "the field's own button is the default";
    EXPECT_FALSE(other->isDefault());
    QTest::keyClick(field->edit(), Qt::Key_Return);
    // The kind tells which of the two buttons Enter has clicked. The text alone could not, since
    // both rows load the same bytes.
    EXPECT_EQ(fresh.state().source_kind.value(), row.kind);
    EXPECT_EQ(fresh.Memo1->plain_text().toStdString(), "a\nb\n");
    // The focus goes to another widget of the same window, so the default is lost because the
    // field was left and not because the window became inactive.
    fresh.Memo2->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh.Memo2->hasFocus(); }));
    EXPECT_FALSE(own->isDefault()) << "no default once the focus has left the field";
  }
  // The host is shared by both rows and collects their errors, so one check after the loop covers
  // them.
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(MainWindowTest, LoadsEachKindAndEnablesAsTheTableSays) {
  struct Row {
    const char* why;
    bool point_list;
    Enabled after;
    const char* kind;
  };
  // A load keeps its own button and field open for another file of that kind, closes those of the
  // other kind and opens Button3. Button4 and Button5 stay closed until the steps before them are
  // done.
  const Row rows[] = {
      {"point list", true, {true, false, true, false, false, true, false}, "txt"},
      {"coordinate list", false, {false, true, true, false, false, false, true}, "akt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    TfMain fresh(&host);
    const std::string name = file(row.point_list ? "list.txt" : "list.akt", "a\r\nb\r\n");
    (row.point_list ? fresh.FileNameEdit1 : fresh.FileNameEdit2)->setText(QString::fromStdString(name));
    click(row.point_list ? fresh.Button1 : fresh.Button2);
    EXPECT_EQ((Enabled{fresh.Button1->isEnabled(), fresh.Button2->isEnabled(), fresh.Button3->isEnabled(),
                       fresh.Button4->isEnabled(), fresh.Button5->isEnabled(), fresh.FileNameEdit1->isEnabled(),
                       fresh.FileNameEdit2->isEnabled()}),
              row.after);
    // The suffix is added to the whole name and does not replace the extension: "list.txt" gives
    // "list.txt.idx".
    EXPECT_EQ(fresh.FileNameEdit3->text().toStdString(), name + ".idx");
    EXPECT_FALSE(fresh.FileNameEdit3->isEnabled());
    EXPECT_EQ(fresh.state().source_kind.value(), row.kind);
    EXPECT_EQ(fresh.Memo1->plain_text().toStdString(), "a\nb\n");
  }
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(MainWindowTest, SecondLoadOfTheSameKindReplacesTheSource) {
  window.FileNameEdit1->setText(QString::fromStdString(file("one.txt", "first\r\n")));
  click(window.Button1);
  window.FileNameEdit1->setText(QString::fromStdString(file("two.txt", "second\r\n")));
  click(window.Button1);
  // The second list takes the place of the first and is not added to it, and the name of the
  // result moves on to the second file with it.
  EXPECT_EQ(memo_text(window.Memo1), "second\n");
  EXPECT_EQ(window.FileNameEdit3->text().toStdString(), (dir.path() / "two.txt").string() + ".idx");
  EXPECT_EQ(enabled(), (Enabled{true, false, true, false, false, true, false}));
}

// Clicked through the real buttons, a load leaves no way to save the list before it: «Подготовить»
// and «Сохранить» wait for «Упорядочить» on the new list, and the IDX then holds its points.
TEST_F(MainWindowTest, ASecondLoadCannotSaveTheFirstListUnderItsName) {
  const std::string first = testing::guide_text("sample_points.txt");
  // Point names that do not occur in the sample list, so the saved file can be searched for traces
  // of either list.
  const std::string second = testing::crlf_lines({"     2", "B1 10.0 20.0 30.0", "B2 40.0 50.0 60.0"});
  const struct {
    const char* why;
    // Pointers to members let a row name buttons of a window that is made later, inside the loop.
    // They are applied to it with the ".*" operator.
    std::vector<QPushButton* const TfMain::*> before_second_load;
  } rows[] = {
      {"loaded after «Упорядочить»", {&TfMain::Button3}},
      {"loaded after «Подготовить»", {&TfMain::Button3, &TfMain::Button4}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    // Each row has a folder of its own, so a "second.txt.idx" saved in one row cannot satisfy or
    // spoil the checks of the next.
    TempDir fresh;
    ScriptedHost fresh_host;
    TfMain fresh_window(&fresh_host);
    testing::write_file("first.txt", first);
    testing::write_file("second.txt", second);
    fresh_window.FileNameEdit1->setText("first.txt");
    click(fresh_window.Button1);
    for (QPushButton* const TfMain::*button : row.before_second_load) click(fresh_window.*button);
    fresh_window.FileNameEdit1->setText("second.txt");
    click(fresh_window.Button1);
    EXPECT_FALSE(fresh_window.Button4->isEnabled());
    EXPECT_FALSE(fresh_window.Button5->isEnabled());

    // Both buttons are disabled here and the clicks must do nothing. They are made all the same,
    // so that the absence of the file is proved by an attempt and not by the look of the buttons.
    click(fresh_window.Button4);
    click(fresh_window.Button5);
    EXPECT_FALSE(std::filesystem::exists("second.txt.idx")) << "the first list saved under the second's name";

    fresh_host.answers = {true};  // replace the "01.idx" of the first list
    // The order matters: Button3 opens Button4, and Button4 opens Button5.
    for (QPushButton* button : {fresh_window.Button3, fresh_window.Button4, fresh_window.Button5}) click(button);
    // The message reads errors[0] when the assertion has failed, which is when the list has an
    // entry.
    ASSERT_TRUE(fresh_host.errors.empty()) << fresh_host.errors[0];
    // What the result pane shows and what was saved must be the same bytes. The two searches after
    // it then tell that those bytes come from the second list.
    EXPECT_EQ(fresh_window.state().result_view.whole_text(), testing::read_file("second.txt.idx"));
    EXPECT_NE(testing::read_file("second.txt.idx").find("B2"), std::string::npos);
    EXPECT_EQ(testing::read_file("second.txt.idx").find("Orlan"), std::string::npos) << "none of the first list";
  }
}

// Two windows started in one folder: while the first works there, the second's «Упорядочить» is
// refused with a box naming the folder and the first's working files stay its own, so each saves
// its own points.
TEST_F(MainWindowTest, TwoWindowsInOneFolderDoNotShareTheirWork) {
  testing::write_file("first.txt", testing::guide_text("sample_points.txt"));
  testing::write_file("second.txt", testing::crlf_lines({"     2", "B1 10.0 20.0 30.0", "B2 40.0 50.0 60.0"}));
  // A host for each window keeps their boxes apart, so the refusal can be pinned to the second
  // window.
  ScriptedHost second_host;
  TfMain second(&second_host);
  window.FileNameEdit1->setText("first.txt");
  second.FileNameEdit1->setText("second.txt");
  click(window.Button1);
  click(second.Button1);
  // Loading alone does not claim the folder: both windows have loaded their lists by now. The
  // first window's Button3 claims it, so the click on the second's must come after.
  click(window.Button3);

  click(second.Button3);
  const std::string refusal = "В папке «" + std::filesystem::current_path().string() +
                              "» уже работает другая копия Korvani или korvani-convert, и её рабочие файлы лежат "
                              "здесь. Дождитесь, пока она сохранит результат или будет закрыта, либо запустите "
                              "Korvani из другой папки.";
  // Comparing the whole list also shows that the earlier load in this window brought up no box.
  EXPECT_EQ(second_host.messages, std::vector<std::string>{refusal});
  EXPECT_FALSE(second.Button4->isEnabled());

  click(window.Button4);
  click(window.Button5);
  ASSERT_TRUE(host.errors.empty()) << host.errors[0];
  EXPECT_EQ(testing::read_file("first.txt.idx"), testing::guide_text("sample_idx.txt"));

  // The first window is still open, so it is its finished save that frees the folder. The second
  // starts again from Button3, since its refused attempt prepared nothing.
  for (QPushButton* button : {second.Button3, second.Button4, second.Button5}) click(button);
  ASSERT_TRUE(second_host.errors.empty()) << second_host.errors[0];
  const std::string saved = testing::read_file("second.txt.idx");
  EXPECT_NE(saved.find("B2"), std::string::npos);
  EXPECT_EQ(saved.find("Orlan"), std::string::npos) << "none of the first window's points";
}

TEST_F(MainWindowTest, EmptyFieldShowsTheMessageAndMovesTheFocus) {
  window.show();
  // hasFocus() is true only in the active window, so the window is activated before the focus is
  // checked.
  QApplication::setActiveWindow(&window);
  // Puts the focus somewhere else first, so that finding it in the field afterwards shows it was
  // moved there.
  window.Button6->setFocus();
  click(window.Button2);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Необходимо выбрать файл LeicaIdx.akt");
  EXPECT_TRUE(window.FileNameEdit2->edit()->hasFocus());

  click(window.Button1);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[1], "Необходимо выбрать файл LeicaIdx.txt");
  EXPECT_TRUE(window.FileNameEdit1->edit()->hasFocus());
  EXPECT_EQ(enabled(), (Enabled{true, true, false, false, false, true, true}));
}

TEST_F(MainWindowTest, MissingFileIsReportedAndChangesNothingElse) {
  const std::string missing = (dir.path() / "absent.txt").string();
  window.FileNameEdit1->setText(QString::fromStdString(missing));
  click(window.Button1);
  // A file that cannot be opened goes to the host's errors, while a field left empty, as in the
  // test before, gives a message.
  ASSERT_EQ(host.errors.size(), 1u);
  EXPECT_EQ(host.errors[0], "Unable to open file \"" + missing + "\"");
  EXPECT_EQ(memo_text(window.Memo1), "");
  EXPECT_EQ(enabled(), (Enabled{true, true, false, false, false, true, true}));
  EXPECT_EQ(window.FileNameEdit3->text(), "");
  // The kind stays empty: it is set by a load that has succeeded, not by the click.
  EXPECT_EQ(window.state().source_kind.value(), "");
}

TEST_F(MainWindowTest, LineEndsOfAnyKindShowOneLinePerLineAndSaveAsCrLf) {
  // The bytes of the file, the text the pane shows, and the bytes written back. The last row mixes
  // all three line ends: "a\r\nb\nc\rd\n" shows as four lines and is saved with CR LF after each.
  // A last line without a line end does not gain one.
  struct Row {
    const char* why;
    std::string bytes;
    std::string shown;
    std::string saved;
  };
  const Row rows[] = {
      {"LF only", "a\nb\n", "a\nb\n", "a\r\nb\r\n"},
      {"CR only", "a\rb\r", "a\nb\n", "a\r\nb\r\n"},
      {"no final line end", "a\r\nb", "a\nb", "a\r\nb"},
      {"mixed", "a\r\nb\nc\rd\n", "a\nb\nc\nd\n", "a\r\nb\r\nc\r\nd\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    // The same name is rewritten for each row and loaded again in the same window, which works
    // because a load of a point list leaves Button1 enabled.
    window.FileNameEdit1->setText(QString::fromStdString(file("list.txt", row.bytes)));
    click(window.Button1);
    EXPECT_EQ(memo_text(window.Memo1), row.shown);
    window.state().source_view.save_to_file("saved.txt");
    EXPECT_EQ(testing::read_file(dir.path() / "saved.txt"), row.saved);
  }
}

TEST_F(MainWindowTest, HelpShowsOneGuideAndBringsItToTheFront) {
  // The guide is made here and handed to the window, so the test knows which window HELP has to
  // show and can look for any other below.
  TGuide guide(&window, &host);
  window.set_guide(&guide);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  // Activation comes back from the window system later, so the state is polled for up to two
  // seconds. The result is false if the wanted window has not become active by then.
  const auto active_becomes = [](QWidget* wanted) {
    return QTest::qWaitFor([wanted] { return QApplication::activeWindow() == wanted; }, 2000);
  };
  click(window.Button6);
  ASSERT_TRUE(active_becomes(&guide)) << "HELP must show the guide in front";
  // The user goes back to the main window and asks for help again.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(active_becomes(&window));
  click(window.Button6);
  EXPECT_TRUE(active_becomes(&guide)) << "a second HELP must bring the guide to the front";

  // Two presses showed the one guide again: no second guide and no box beside it.
  std::set<QWidget*> shown;
  // Qt also lists top-level widgets that are hidden, so those that cannot be seen are left out. A
  // set is used because the order of the list has no meaning here.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible()) shown.insert(top);
  }
  EXPECT_EQ(shown, (std::set<QWidget*>{&window, &guide}))
      << "the main window stays usable beside the one guide";
}

TEST_F(MainWindowTest, SamplePointListGoesAllTheWayByClicking) {
  const std::string source = file("LeicaIdx.txt", testing::guide_text("sample_points.txt"));
  window.FileNameEdit1->setText(QString::fromStdString(source));
  click(window.Button1);
  click(window.Button3);
  EXPECT_TRUE(window.Button4->isEnabled());
  // Thirteen characters: five spaces and the 7, the line end, then "Orlan" and a space. It shows
  // that the source view holds the list after Button3 has worked on it.
  EXPECT_EQ(memo_text(window.Memo1).substr(0, 13), "     7\nOrlan ");
  click(window.Button4);
  EXPECT_TRUE(window.Button5->isEnabled());
  const std::string idx = testing::guide_text("sample_idx.txt");
  EXPECT_EQ(window.state().result_view.whole_text(), idx);
  click(window.Button5);
  ASSERT_TRUE(host.errors.empty()) << host.errors[0];
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "См. в файле" + source + ".idx");
  EXPECT_EQ(testing::read_file(source + ".idx"), idx);
  // The save has to clear away the working files of the earlier steps. They would lie in the
  // temporary folder, since that is the working folder.
  for (const char* working : {"00.bak", "00.txt", "01.idx", "00v.txt", "00.akt"}) {
    EXPECT_FALSE(std::filesystem::exists(dir.path() / working)) << working;
  }
}

// After «Упорядочить» stops on a line, the source view of the real widget shows the list with
// that line selected and in view, and a box says what is wrong there.
TEST_F(MainWindowTest, AStoppedNormalisationSelectsItsLineInTheSourceView) {
  std::vector<std::string> lines{"", ""};
  for (int i = 0; i < 300; ++i) lines.push_back(std::to_string(100 + i) + ".5 2.5");
  lines.push_back("5225,78 4.5");  // line 303: a decimal comma
  lines.push_back("1.5 2.5");
  const std::string source = file("list.akt", testing::crlf_lines(lines));
  window.FileNameEdit2->setText(QString::fromStdString(source));
  click(window.Button2);
  click(window.Button3);

  ASSERT_EQ(host.errors, std::vector<std::string>{"Invalid input"});
  ASSERT_EQ(host.messages.size(), 1u);
  // rfind() with position 0 can match at the very start and nowhere else, so this asks whether the
  // message begins with the text. The rest of the message is left free.
  EXPECT_EQ(host.messages[0].rfind("Строка 303: в «5225,78» десятичная запятая", 0), 0u) << host.messages[0];
  const ui::PaneInteraction& pane = window.Memo1->interaction();
  // The selection covers the line without its line end.
  EXPECT_EQ(pane.model().selected_text(), "5225,78 4.5");
  // The row is counted in the whole list, not from the top of the pane, so it must fall in the
  // half-open range from first_row() to first_row() + visible_rows().
  const std::size_t row = pane.model().anchor().row;
  EXPECT_GE(row, pane.first_row());
  EXPECT_LT(row, pane.first_row() + pane.visible_rows());
  EXPECT_GT(pane.first_row(), 0u) << "scrolled down to the line";
  EXPECT_TRUE(window.findChild<QPushButton*>("PlanButton")->isEnabled());
}

}  // namespace
}  // namespace korvani::qt
