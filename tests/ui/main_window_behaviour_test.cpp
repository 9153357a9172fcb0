// The main window's behaviour, headless: what each button runs, the enabling and the focus it
// leaves, the output name, and the panes as the boxes find them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pipeline/commands/idx_blocks.h"
#include "tests/support/test_support.h"
#include "tests/ui/recording_surface.h"
#include "ui/main_window_behaviour.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::RecordingMainSurface;

// Remembers what the source view showed whenever a box opened.
class WatchingHost : public testing::ScriptedHost {
 public:
  // Keeps a reference only, so the surface must outlive the host. The fixture guarantees it by
  // declaring surface before host.
  explicit WatchingHost(const RecordingMainSurface& surface) : surface_(surface) {}
  // One entry for each box in the order they opened, whatever its kind. An index matches one in
  // host.errors or host.warnings only while no other kind of box has opened, so the tests check
  // both sizes first.
  std::vector<std::string> source_view_at_box;

  // The pane is read before the call goes on to ScriptedHost, so the entry holds what stood behind
  // the box and not what the window puts there afterwards. Without the forwarding, the lists the
  // tests compare would miss the call.
  void show_message(const std::string& text) override {
    source_view_at_box.push_back(surface_["Memo1"].text);
    ScriptedHost::show_message(text);
  }
  void show_warning(const std::string& text) override {
    source_view_at_box.push_back(surface_["Memo1"].text);
    ScriptedHost::show_warning(text);
  }
  void report_error(const std::string& message) override {
    source_view_at_box.push_back(surface_["Memo1"].text);
    ScriptedHost::report_error(message);
  }

 private:
  const RecordingMainSurface& surface_;
};

// A comma where a number must stand stops the normalisation at the third entry.
const std::string broken_point_list = testing::crlf_lines(
    {"     3", "a 1.0 2.0 3.0", "b 4.0 5.0 6.0", "c 7,0 8.0 9.0"});
// A normalised list whose third entry has a comma: Подготовить stops there.
const std::string list_with_bad_third_point =
    testing::crlf_lines({"     3", "a    1.0 2.0 3.0", "b    4.0 5.0 6.0", "c    7,0 8.0 9.0"});
// Two empty lines stand before the pairs. The first pair is well formed, so the conversion gets
// past it and stops at "3,5" in the second.
const std::string broken_coordinate_list = testing::crlf_lines({"", "", "1.5 2.5", "3,5 4.5"});

// The controls a load or a command can enable that are enabled, as a user reads them.
std::string enabled_controls(const RecordingMainSurface& surface) {
  std::string names;
  // The order here is the order of names in the expected strings, which are compared as whole
  // text. Button6 and BitBtn1 are left out because no load or command touches them; the table test
  // checks them on their own.
  for (const char* name : {"Button1", "Button2", "Button3", "Button4", "PlanButton", "Button5", "FileNameEdit1",
                           "FileNameEdit2", "FileNameEdit3"}) {
    if (!surface[name].enabled) continue;
    // A space goes in only before a second or later name, so the result has none at its ends, and
    // with nothing enabled it is empty.
    if (!names.empty()) names += ' ';
    names += name;
  }
  return names;
}

// Gives each test a folder of its own with two lists that work and two that fail, and a window
// already started on it. The tests then act as a user would, through surface.type and
// window.click, and read the results from surface, host and window.state().
class MainWindowBehaviourTest : public ::testing::Test {
 protected:
  // The relative names work because TempDir makes its folder the current one, which is also where
  // the window's working files such as 00.txt appear.
  void SetUp() override {
    fs::create_directory("src");
    testing::write_file("src/good.txt", testing::guide_text("sample_points.txt"));
    testing::write_file("src/good.akt", testing::guide_text("sample_coordinates.txt"));
    testing::write_file("src/bad.txt", broken_point_list);
    testing::write_file("src/bad.akt", broken_coordinate_list);
    window.start();
  }

  // Checks nothing itself, so a test that depends on the load must look at the pane or the
  // enabling afterwards. A list with a bad number still loads; it fails only at Button3.
  void load(const char* field, const char* button, const std::string& name) {
    surface.type(field, name);
    window.click(button);
  }

  // The order of these members matters: host takes surface, and window takes both. Destruction
  // runs backwards, so the window goes first and the folder last.
  testing::TempDir dir;
  RecordingMainSurface surface;
  WatchingHost host{surface};
  ui::MainWindowBehaviour window{surface, host};
};

// One step of a row: type a name into a field, click a control, or write a working file.
struct Step {
  // For type and click the next member names a control; for write it is a path relative to the
  // current folder. A click needs no text, hence the default.
  enum { type, click, write } what;
  const char* control_or_file;
  std::string text = {};
};

TEST_F(MainWindowBehaviourTest, EnablingAndFocusAfterEveryCommandAndFailure) {
  struct Row {
    const char* why;
    std::vector<Step> steps;
    const char* enabled;
    const char* focus;
  };
  const Row rows[] = {
      {"at start", {}, "Button1 Button2 FileNameEdit1 FileNameEdit2", ""},
      {"empty point-list field: the message, then the focus there",
       {{Step::click, "Button1"}},
       "Button1 Button2 FileNameEdit1 FileNameEdit2",
       "FileNameEdit1"},
      {"empty coordinate-list field",
       {{Step::click, "Button2"}},
       "Button1 Button2 FileNameEdit1 FileNameEdit2",
       "FileNameEdit2"},
      {"a point list that cannot be opened changes nothing",
       {{Step::type, "FileNameEdit1", "src/missing.txt"}, {Step::click, "Button1"}},
       "Button1 Button2 FileNameEdit1 FileNameEdit2",
       ""},
      {"a point list loaded: the coordinate list is out of reach",
       {{Step::type, "FileNameEdit1", "src/good.txt"}, {Step::click, "Button1"}},
       "Button1 Button3 FileNameEdit1",
       ""},
      {"a coordinate list loaded: the point list is out of reach",
       {{Step::type, "FileNameEdit2", "src/good.akt"}, {Step::click, "Button2"}},
       "Button2 Button3 FileNameEdit2",
       ""},
      {"a point list normalised",
       {{Step::type, "FileNameEdit1", "src/good.txt"}, {Step::click, "Button1"}, {Step::click, "Button3"}},
       "Button1 Button3 Button4 PlanButton FileNameEdit1",
       ""},
      {"a point list whose normalisation fails: the plan says where it stopped",
       {{Step::type, "FileNameEdit1", "src/bad.txt"}, {Step::click, "Button1"}, {Step::click, "Button3"}},
       "Button1 Button3 PlanButton FileNameEdit1",
       ""},
      {"a coordinate list converted and normalised",
       {{Step::type, "FileNameEdit2", "src/good.akt"}, {Step::click, "Button2"}, {Step::click, "Button3"}},
       "Button2 Button3 Button4 PlanButton FileNameEdit2",
       ""},
      {"a coordinate list whose conversion fails: the plan says where it stopped",
       {{Step::type, "FileNameEdit2", "src/bad.akt"}, {Step::click, "Button2"}, {Step::click, "Button3"}},
       "Button2 Button3 PlanButton FileNameEdit2",
       ""},
      {"the IDX text prepared",
       {{Step::type, "FileNameEdit1", "src/good.txt"},
        {Step::click, "Button1"},
        {Step::click, "Button3"},
        {Step::click, "Button4"}},
       "Button1 Button3 Button4 PlanButton Button5 FileNameEdit1",
       ""},
      {"preparing fails on a malformed number in 00.txt",
       {{Step::type, "FileNameEdit1", "src/good.txt"},
        {Step::click, "Button1"},
        {Step::click, "Button3"},
        {Step::write, "00.txt", list_with_bad_third_point},
        {Step::click, "Button4"}},
       "Button1 Button3 Button4 PlanButton FileNameEdit1",
       ""},
      {"saved: nothing changes",
       {{Step::type, "FileNameEdit1", "src/good.txt"},
        {Step::click, "Button1"},
        {Step::click, "Button3"},
        {Step::click, "Button4"},
        {Step::click, "Button5"}},
       "Button1 Button3 Button4 PlanButton Button5 FileNameEdit1",
       ""},
      {"a second load leaves «Подготовить» and «Сохранить» to the new list's «Упорядочить»",
       {{Step::type, "FileNameEdit1", "src/good.txt"},
        {Step::click, "Button1"},
        {Step::click, "Button3"},
        {Step::click, "Button4"},
        {Step::click, "Button1"}},
       "Button1 Button3 PlanButton FileNameEdit1",
       ""},
      {"a second load that fails changes nothing",
       {{Step::type, "FileNameEdit1", "src/good.txt"},
        {Step::click, "Button1"},
        {Step::click, "Button3"},
        {Step::click, "Button4"},
        {Step::type, "FileNameEdit1", "src/missing.txt"},
        {Step::click, "Button1"}},
       "Button1 Button3 Button4 PlanButton Button5 FileNameEdit1",
       ""},
      {"HELP and Выход change no enabling",
       {{Step::click, "Button6"}, {Step::click, "BitBtn1"}},
       "Button1 Button2 FileNameEdit1 FileNameEdit2",
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    testing::TempDir fresh;  // every row starts with no working file
    fs::create_directory("src");
    for (const char* name : {"good.txt", "good.akt", "bad.txt", "bad.akt"}) {
      fs::copy_file(dir.path() / "src" / name, fresh.path() / "src" / name);
    }
    RecordingMainSurface rows_surface;
    testing::ScriptedHost rows_host;
    ui::MainWindowBehaviour rows_window(rows_surface, rows_host);
    rows_window.start();
    for (const Step& step : row.steps) {
      if (step.what == Step::type) rows_surface.type(step.control_or_file, step.text);
      if (step.what == Step::click) rows_window.click(step.control_or_file);
      if (step.what == Step::write) testing::write_file(step.control_or_file, step.text);
    }
    EXPECT_EQ(enabled_controls(rows_surface), row.enabled);
    EXPECT_EQ(rows_surface.focus, row.focus);
    EXPECT_TRUE(rows_surface["Button6"].enabled && rows_surface["BitBtn1"].enabled);
  }
}

// Whatever the order of the clicks, an IDX holds the points of the list loaded last: a load
// takes «Подготовить» and «Сохранить» away until «Упорядочить» has run on the new list. The user
// clicks only what is enabled.
TEST_F(MainWindowBehaviourTest, ALoadLeavesNoWayToSaveTheListBeforeIt) {
  const std::string other_list = testing::crlf_lines({"     2", "B1 10.0 20.0 30.0", "B2 40.0 50.0 60.0"});
  // What the other list gives on its own, in a fresh window.
  std::string other_idx;
  {
    testing::TempDir alone;
    testing::write_file("other.txt", other_list);
    RecordingMainSurface alone_surface;
    testing::ScriptedHost alone_host;
    ui::MainWindowBehaviour alone_window(alone_surface, alone_host);
    alone_window.start();
    alone_surface.type("FileNameEdit1", "other.txt");
    for (const char* button : {"Button1", "Button3", "Button4", "Button5"}) alone_window.click(button);
    ASSERT_TRUE(alone_host.errors.empty()) << alone_host.errors.front();
    other_idx = testing::read_file("other.txt.idx");
  }
  ASSERT_NE(other_idx, testing::guide_text("sample_idx.txt"));

  const struct {
    const char* why;
    std::vector<const char*> before_second_load;  // after loading the sample list
  } rows[] = {
      {"the second list loaded after «Упорядочить»", {"Button3"}},
      {"the second list loaded after «Подготовить»", {"Button3", "Button4"}},
      {"the second list loaded after «Сохранить»", {"Button3", "Button4", "Button5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    testing::TempDir fresh;
    fs::create_directory("src");
    fs::copy_file(dir.path() / "src" / "good.txt", fresh.path() / "src" / "good.txt");
    testing::write_file("src/other.txt", other_list);
    RecordingMainSurface rows_surface;
    testing::ScriptedHost rows_host;
    rows_host.answers = {true, true};  // replace an "01.idx" left behind
    ui::MainWindowBehaviour rows_window(rows_surface, rows_host);
    rows_window.start();
    const auto press = [&](const char* button) {
      if (rows_surface[button].enabled) rows_window.click(button);
    };
    rows_surface.type("FileNameEdit1", "src/good.txt");
    press("Button1");
    for (const char* button : row.before_second_load) press(button);
    rows_surface.type("FileNameEdit1", "src/other.txt");
    press("Button1");
    EXPECT_EQ(enabled_controls(rows_surface), "Button1 Button3 PlanButton FileNameEdit1");

    press("Button4");
    press("Button5");
    EXPECT_FALSE(fs::exists("src/other.txt.idx")) << "nothing saved under the second list's name";

    for (const char* button : {"Button3", "Button4", "Button5"}) press(button);
    EXPECT_TRUE(rows_host.errors.empty()) << rows_host.errors.front();
    EXPECT_EQ(testing::read_file("src/other.txt.idx"), other_idx) << "the second list's own points";
  }
}

// The error report's text is fixed; beside it the source view shows the line where the command
// stopped, selected, and a box says what is wrong there when the command could tell.
TEST_F(MainWindowBehaviourTest, AFailedCommandShowsItsLineAndWhatIsWrongThere) {
  struct Row {
    const char* why;
    bool coordinates;
    std::string source;
    const char* command;  // pressed after «Упорядочить» when it succeeded
    std::string shown;    // the source view after the failure
    std::size_t selected;  // its line, from 0
    std::vector<std::string> messages;
    std::string plan_note;
  };
  const std::string trailing = testing::crlf_lines({"", "", "1.5 2.5", ""});
  // Read whole by «Упорядочить», written back with 15 digits: beyond the range when read again.
  const std::string huge = testing::crlf_lines({"     2", "a 1.5 2.5 0", "b 1.7976931348623157e308 4.5 0"});
  const Row rows[] = {
      {"a coordinate list ending in a blank line", true, trailing, nullptr, trailing, 3,
       {"Строка 4: после последней строки с координатами стоит пустая строка или пробелы; удалите их: список "
        "кончается строкой с координатами."},
       "Список неполон: «Упорядочить» остановилось на строке 4: после последней строки с координатами стоит "
       "пустая строка или пробелы; удалите их: список кончается строкой с координатами."},
      {"a decimal comma in a coordinate list", true, broken_coordinate_list, nullptr, broken_coordinate_list, 3,
       {"Строка 4: в «3,5» десятичная запятая; в списке координат дробную часть отделяют точкой: замените "
        "запятые точками."},
       "Список неполон: «Упорядочить» остановилось на строке 4: в «3,5» десятичная запятая; в списке "
       "координат дробную часть отделяют точкой: замените запятые точками."},
      {"a value that overflows when «Подготовить» reads it back", false, huge, "Button4", "", 2, {}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    testing::TempDir fresh;
    const std::string name = row.coordinates ? "list.akt" : "list.txt";
    testing::write_file(name, row.source);
    RecordingMainSurface rows_surface;
    testing::ScriptedHost rows_host;
    ui::MainWindowBehaviour rows_window(rows_surface, rows_host);
    rows_window.start();
    rows_surface.type(row.coordinates ? "FileNameEdit2" : "FileNameEdit1", name);
    rows_window.click(row.coordinates ? "Button2" : "Button1");
    rows_window.click("Button3");
    if (row.command != nullptr) rows_window.click(row.command);

    ASSERT_EQ(rows_host.errors.size(), 1u);
    if (!row.shown.empty()) {
      EXPECT_EQ(rows_surface["Memo1"].text, row.shown);
    }
    ASSERT_TRUE(rows_surface.selected_line.contains("Memo1"));
    EXPECT_EQ(rows_surface.selected_line.at("Memo1"), row.selected);
    EXPECT_EQ(rows_host.messages, row.messages);
    EXPECT_TRUE(rows_surface["PlanButton"].enabled);
    rows_window.click("PlanButton");
    EXPECT_EQ(rows_surface.plan_note, row.plan_note);
  }
}

TEST_F(MainWindowBehaviourTest, ResultViewStartsAsOneEmptyLineAndAFailedFirstPrepareShowsTheIdxBelowIt) {
  EXPECT_EQ(surface["Memo1"].text, "");
  // A lone CR LF is one empty line, while the source view starts with no line at all. The expected
  // text further down has to begin with it.
  EXPECT_EQ(surface["Memo2"].text, "\r\n");

  load("FileNameEdit1", "Button1", "src/good.txt");
  window.click("Button3");
  // Button3 has succeeded by now and enabled Button4. Replacing its 00.txt moves the failure into
  // the preparing step, which reads the file again.
  testing::write_file("00.txt", list_with_bad_third_point);
  window.click("Button4");

  ASSERT_EQ(host.errors, std::vector<std::string>{"Invalid input"});
  std::string expected = "\r\n";
  for (const std::string_view line : idx::header) expected += std::string(line) + "\r\n";
  // The first two numbers change places: "a 1.0 2.0 3.0" becomes 2.000, 1.000, 3.000. Entries a
  // and b are complete and c is absent, because its comma stops the work before its line is added.
  expected += testing::crlf_lines({
      "200000, \"   a      \",         2.000,         1.000,   3.000, \"\",  , FIX;",
      "200000, \"   b      \",         5.000,         4.000,   6.000, \"\",  , FIX;",
  });
  EXPECT_EQ(surface["Memo2"].text, expected);
  // The window's own state is compared as well as the pane, so that the two cannot drift apart
  // unnoticed.
  EXPECT_EQ(window.state().result_view.whole_text(), expected);
}

TEST_F(MainWindowBehaviourTest, PanesAreUpToDateWhenABoxOpens) {
  load("FileNameEdit1", "Button1", "src/bad.txt");
  // The load itself accepts the list and shows it as it is in the file. The comma matters only
  // once Button3 reads the numbers.
  ASSERT_EQ(surface["Memo1"].text, broken_point_list);

  window.click("Button3");

  // The layout stage stopped at the third entry; the view shows the partial "00.txt" by the
  // time the error report asks the user whether to go on.
  ASSERT_EQ(host.errors.size(), 1u);
  ASSERT_EQ(host.source_view_at_box.size(), 1u);
  // The count line still says 3 although two entries follow, since it is written before the third
  // is reached.
  const std::string partial = testing::crlf_lines({"     3", "a               1.000             2.000    3.000",
                                                   "b               4.000             5.000    6.000"});
  EXPECT_EQ(host.source_view_at_box[0], partial);
  EXPECT_EQ(surface["Memo1"].text, partial);
}

TEST_F(MainWindowBehaviourTest, NamesThatWouldMisleadAreWarnedOfOnceTheListIsShown) {
  testing::write_file("src/clash.txt", testing::crlf_lines({"     2", "P10012 1.0 2.0 3.0", "P10013 4.0 5.0 6.0"}));
  load("FileNameEdit1", "Button1", "src/clash.txt");
  window.click("Button3");

  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_EQ(host.warnings[0],
            "Список упорядочен. Проверьте его перед загрузкой в прибор:\n\n"
            "Имена, которые совпадают после обрезки до пяти знаков: 1\n"
            "    «P1001»: «P10012» (строка 2), «P10013» (строка 3)\n\n"
            "Все замечания с номерами строк — в окне «План точек».");
  // Behind the box the window is as without it: the normalised list, «Подготовить» enabled.
  ASSERT_EQ(host.source_view_at_box.size(), 1u);
  EXPECT_EQ(host.source_view_at_box[0], window.state().source_view.whole_text());
  EXPECT_EQ(enabled_controls(surface), "Button1 Button3 Button4 PlanButton FileNameEdit1");
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(host.errors.empty());

  // «Подготовить» writes the IDX as ever; a failed «Упорядочить» warns of nothing.
  window.click("Button4");
  EXPECT_TRUE(window.state().enabled.save);
  load("FileNameEdit1", "Button1", "src/bad.txt");
  window.click("Button3");
  // The host's list grows over the whole test, so the one entry is still the warning about the
  // clash.
  EXPECT_EQ(host.warnings.size(), 1u);
  // The plan shows the entries it got to, and says where it stopped.
  window.click("PlanButton");
  EXPECT_EQ(surface.plan_names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(surface.plan_note, "Список неполон: «Упорядочить» остановилось на строке 4.");
}

TEST_F(MainWindowBehaviourTest, TheWarningBoxBreaksItsLinesBetweenEntries) {
  // Three names that clash after the cut, on lines 2, 70 and 71: their entries make a line
  // longer than a box is wide, which the box would break at any space.
  std::vector<std::string> lines{"    70", "Northern1 1.0 2.0 3.0"};
  for (int line = 3; line <= 69; ++line) lines.push_back("p" + std::to_string(line) + " 1.0 2.0 3.0");
  lines.push_back("Northern2 1.0 2.0 3.0");
  lines.push_back("Northern3 1.0 2.0 3.0");
  testing::write_file("src/long.txt", testing::crlf_lines(lines));
  load("FileNameEdit1", "Button1", "src/long.txt");
  window.click("Button3");
  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_NE(host.warnings[0].find("\n    «North»: «Northern1» (строка 2), «Northern2» (строка 70),\n"
                                  "        «Northern3» (строка 71)\n"),
            std::string::npos)
      << host.warnings[0];
}

TEST_F(MainWindowBehaviourTest, OutputFieldTakesTheSourceNameAndSaveReportsIt) {
  const std::string source = (dir.path() / "src" / "good.txt").string();
  load("FileNameEdit1", "Button1", source);
  EXPECT_EQ(surface["FileNameEdit3"].text, source + ".idx");
  EXPECT_FALSE(surface["FileNameEdit3"].enabled);

  for (const char* button : {"Button3", "Button4", "Button5"}) window.click(button);

  ASSERT_TRUE(host.errors.empty()) << host.errors.front();
  // The sample's names are all fine; only Orlan lies far from the rest.
  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_NE(host.warnings[0].find("«Orlan» (строка 2)"), std::string::npos) << host.warnings[0];
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. в файле" + source + ".idx"});
  EXPECT_EQ(testing::read_file(source + ".idx"), testing::guide_text("sample_idx.txt"));
  EXPECT_EQ(surface["Memo2"].text, testing::guide_text("sample_idx.txt"));
}

// A list named like a working file is refused with a box that names it; the window stays as it
// was, down to the field's text and the focus.
TEST_F(MainWindowBehaviourTest, AWorkingFileAsTheListIsRefusedWithABoxAndNothingElse) {
  // Between them the two rows cover both load buttons, a bare name and a whole path, and a window
  // with and without a list already shown.
  const struct {
    const char* field;
    const char* button;
    const char* file;  // made in the working folder
    bool absolute;     // typed with the whole path, or as the bare name
    bool list_loaded_before;
  } rows[] = {
      {"FileNameEdit1", "Button1", "00.txt", false, true},
      {"FileNameEdit2", "Button2", "00.akt", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    testing::TempDir fresh;
    fs::create_directory("src");
    fs::copy_file(dir.path() / "src" / "good.txt", fresh.path() / "src" / "good.txt");
    // This is the same text as src/good.txt, which loads without trouble, so in the first row only
    // the name can be the reason for the refusal.
    testing::write_file(row.file, testing::guide_text("sample_points.txt"));
    RecordingMainSurface rows_surface;
    testing::ScriptedHost rows_host;
    ui::MainWindowBehaviour rows_window(rows_surface, rows_host);
    rows_window.start();
    if (row.list_loaded_before) {
      rows_surface.type("FileNameEdit1", "src/good.txt");
      rows_window.click("Button1");
      ASSERT_EQ(rows_surface["Memo1"].text, testing::guide_text("sample_points.txt"));
    }
    const std::string typed = row.absolute ? (fresh.path() / row.file).string() : row.file;
    rows_surface.type(row.field, typed);
    // A copy, taken after the typing, so the typed name belongs to the state that must survive the
    // click.
    const auto before = rows_surface.controls;
    const std::string focus_before = rows_surface.focus;

    rows_window.click(row.button);

    EXPECT_EQ(rows_host.messages,
              std::vector<std::string>{"Файл \"" + typed +
                                       "\" — рабочий файл программы: Korvani перезаписывает и удаляет его. "
                                       "Переименуйте список или перенесите его в другую папку."});
    EXPECT_TRUE(rows_host.errors.empty());
    for (const auto& [name, control] : before) {
      SCOPED_TRACE(name);
      EXPECT_EQ(rows_surface[name].text, control.text);
      EXPECT_EQ(rows_surface[name].enabled, control.enabled);
      EXPECT_EQ(rows_surface[name].visible, control.visible);
      EXPECT_EQ(rows_surface[name].place, control.place);
    }
    EXPECT_EQ(rows_surface.focus, focus_before);
    // The refusal must also leave the user's file alone, since a working file is one the program
    // overwrites and deletes.
    EXPECT_EQ(testing::read_file(row.file), testing::guide_text("sample_points.txt"));
  }
}

TEST_F(MainWindowBehaviourTest, PlanShowsTheListOfTheLastNormalisationWithItsFindings) {
  load("FileNameEdit1", "Button1", "src/good.txt");
  window.click("Button3");
  window.click("PlanButton");
  ASSERT_EQ(surface.plan_shown, 1);
  EXPECT_EQ(surface.plan_note, "");
  // The plan gives the names in list order and uncut: BazaQMT0 keeps its eight characters. The
  // marks below run parallel to these names, so the first one is Orlan's.
  EXPECT_EQ(surface.plan_names,
            (std::vector<std::string>{"Orlan", "BazaQMT0", "pp1111", "pp2222", "pp3333", "pp4444", "pp5555"}));
  EXPECT_EQ(surface.plan_marked, (std::vector<bool>{true, false, false, false, false, false, false}))
      << "Orlan lies far from the rest";

  // A new load empties the list; the button stays enabled, and the plan is empty.
  load("FileNameEdit1", "Button1", "src/good.txt");
  ASSERT_TRUE(surface["PlanButton"].enabled);
  window.click("PlanButton");
  // The counter runs over the whole test; 2 means that the plan opened again, though with nothing
  // in it.
  EXPECT_EQ(surface.plan_shown, 2);
  EXPECT_TRUE(surface.plan_names.empty());
  EXPECT_TRUE(host.messages.empty() && host.errors.empty());
}

// A list of no points is refused after «Упорядочить», which then enables nothing; what the
// reading of a line did other than meant is in the box after «Упорядочить», with its line.
TEST_F(MainWindowBehaviourTest, AListOfNoPointsIsRefusedAndReadingFindingsAreInTheBox) {
  testing::write_file("src/empty.txt", "     0\r\n");
  load("FileNameEdit1", "Button1", "src/empty.txt");
  window.click("Button3");
  EXPECT_EQ(host.messages, (std::vector<std::string>{"В списке нет ни одной точки: после первой строки (числа "
                                                     "точек) должны идти строки «имя X Y H», по одной на точку; "
                                                     "добавьте их и загрузите список снова"}));
  EXPECT_TRUE(host.warnings.empty());
  EXPECT_FALSE(surface["Button4"].enabled);

  testing::write_file("src/tab.txt", "     2\r\nOrlan 588240.000\t2254100.000 325.000\r\n"
                                     "Baza 593500.000 2325500.000 215.700\r\n");
  load("FileNameEdit1", "Button1", "src/tab.txt");
  window.click("Button3");
  ASSERT_EQ(host.warnings.size(), 1u);
  EXPECT_NE(host.warnings[0].find("\nСтроки с табуляцией между полями: числа прочитаны не на своих местах: 1\n"
                                  "    строка 2\n    Замените табуляции пробелами."),
            std::string::npos)
      << host.warnings[0];
  EXPECT_TRUE(surface["Button4"].enabled);

  // After a list that was prepared, the refusal leaves «Подготовить» disabled all the same.
  load("FileNameEdit1", "Button1", "src/empty.txt");
  window.click("Button3");
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_FALSE(surface["Button4"].enabled);
  EXPECT_TRUE(host.errors.empty());
}

TEST_F(MainWindowBehaviourTest, HelpShowsTheGuideAndExitClosesTheWindow) {
  window.click("Button6");
  // The second click shows that the guide can be opened again, and that opening it does not close
  // the window.
  window.click("Button6");
  EXPECT_EQ(surface.guide_shown, 2);
  EXPECT_EQ(surface.closed, 0);
  window.click("BitBtn1");
  EXPECT_EQ(surface.closed, 1);
  EXPECT_TRUE(host.messages.empty() && host.errors.empty());
}

}  // namespace
}  // namespace korvani
