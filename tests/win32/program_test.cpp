// The real Korvani.exe, started as a user starts it and driven from outside through its
// windows: type a list's name, click through the commands, answer the box, close it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/control_enabling.h"
#include "ui/design.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using namespace testing::win32;
using win32::narrow;

std::wstring program_path() { return testing::built_program(KORVANI_PROGRAM_PATH); }

// The program as a running process; one still running when the test ends is killed, so a
// failed test leaves nothing behind.
class RunningProgram {
 public:
  explicit RunningProgram(const fs::path& working_folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command_line = L"\"" + program_path() + L"\"";
    started_ = CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              working_folder.wstring().c_str(), &startup, &info_);
    if (started_) CloseHandle(info_.hThread);
  }
  ~RunningProgram() {
    if (!started_) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(info_.hProcess, 99);
      WaitForSingleObject(info_.hProcess, wait_ms);
    }
    CloseHandle(info_.hProcess);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool started() const { return started_; }
  DWORD id() const { return info_.dwProcessId; }
  // The exit code, or -1 when the program has not ended within the wait.
  long long exit_code(DWORD ms) const {
    if (WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

HWND find_main_window(DWORD process) {
  for (HWND window : top_windows_of(process)) {
    if (class_name(window) == L"KorvaniWindow" && IsWindowVisible(window) &&
        window_text(window).find(L"Подготовка") != std::wstring::npos) {
      return window;
    }
  }
  return nullptr;
}

std::vector<HWND> direct_children(HWND parent) {
  struct Search {
    HWND parent;
    std::vector<HWND> found;
  } search{parent, {}};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetParent(child) == s->parent) s->found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The main window's edit boxes, panes and buttons by design name, known by their class and
// their order: they are made in the design's tab order, a field's browse button right after it.
std::map<std::string, HWND> controls_of(HWND window) {
  std::vector<const ui::ControlDesign*> in_tab_order;
  for (const ui::ControlDesign& c : ui::main_window_design().controls) {
    if (c.tab >= 0) in_tab_order.push_back(&c);
  }
  std::sort(in_tab_order.begin(), in_tab_order.end(), [](auto* a, auto* b) { return a->tab < b->tab; });
  std::vector<std::pair<std::string, const wchar_t*>> expected;  // name and class
  for (const auto* c : in_tab_order) {
    if (c->kind == ui::ControlKind::file_name_field) {
      expected.emplace_back(c->name, L"Edit");
      expected.emplace_back(ui::browse_button_name(c->name), L"Button");
    } else if (c->kind == ui::ControlKind::pane) {
      expected.emplace_back(c->name, L"KorvaniPane");
    } else {
      expected.emplace_back(c->name, L"Button");
    }
  }
  std::vector<HWND> made;  // the labels aside
  for (HWND child : direct_children(window)) {
    if (_wcsicmp(class_name(child).c_str(), L"Static") != 0) made.push_back(child);
  }
  std::map<std::string, HWND> found;
  if (made.size() != expected.size()) return {};
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (_wcsicmp(class_name(made[i]).c_str(), expected[i].second) != 0) return {};
    found[expected[i].first] = made[i];
  }
  return found;
}

class ProgramTest : public ::testing::Test {
 protected:
  // Starts the program in the working folder and finds its main window and controls.
  void start(const fs::path& working) {
    program_ = std::make_unique<RunningProgram>(working);
    ASSERT_TRUE(program_->started()) << "cannot start " << narrow(program_path()) << ", error " << GetLastError();
    ASSERT_TRUE(wait_until([&] { return (window_ = find_main_window(program_->id())) != nullptr; }, start_wait_ms))
        << "the main window did not appear";
    controls_ = controls_of(window_);
    ASSERT_FALSE(controls_.empty()) << "the main window's controls are not those of the design";
    for (const char* name : {"BitBtn1", "Button1", "Button3", "Button4", "Button5", "Button6"}) {
      ASSERT_EQ(window_text_utf8(control(name)), ui::main_window_design().control(name).caption) << name;
    }
  }

  // Closes the program as the user does and gives its exit code; -1 when it did not end.
  long long close() {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    return program_->exit_code(wait_ms);
  }

  HWND control(const std::string& name) const { return controls_.at(name); }

  // Clicks a button of the program and waits until the click has been handled. A box that
  // opens instead fails the test with its text and is dismissed.
  void click(const char* name) {
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(control(name), BM_CLICK, 0, 0, SMTO_NORMAL, wait_ms, &result)) return;
    const HWND box = find_box(program_->id(), nullptr);
    ADD_FAILURE() << name << " did not finish"
                  << (box ? ": a box says " + narrow(read_box(box).text) : std::string(" within the wait"));
    if (box) dismiss(box);
  }

  HWND focus() const {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &thread)) return nullptr;
    return thread.hwndFocus;
  }

  std::string name_of(HWND window) const {
    for (const auto& [name, handle] : controls_) {
      if (handle == window) return name;
    }
    return window == window_ ? "the main window" : "another window";
  }

  TempDir dir;
  std::unique_ptr<RunningProgram> program_;
  HWND window_ = nullptr;
  std::map<std::string, HWND> controls_;
};

TEST_F(ProgramTest, SavesThePointListsIdxByClickingThroughTheRealProgram) {
  struct Row {
    const char* why;
    fs::path name;
  };
  const Row rows[] = {
      {"the sample's own name", "LeicaIdx.txt"},
      {"a Cyrillic name, typed as wide text and saved beside the source", u8"Съёмка.txt"},
  };
  const std::string idx = testing::guide_text("sample_idx.txt");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    const fs::path working = dir.path() / ("working " + std::to_string(&row - rows));
    const fs::path lists = dir.path() / ("lists " + std::to_string(&row - rows));
    fs::create_directories(working);
    fs::create_directories(lists);
    const fs::path source = lists / row.name;
    testing::write_file(source, testing::guide_text("sample_points.txt"));

    start(working);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(set_window_text(control("FileNameEdit1"), source.wstring()));
    ASSERT_TRUE(IsWindowEnabled(control("Button1")));
    click("Button1");
    // «Упорядочить» ends with the box of the sample's one finding, Orlan far from the rest,
    // which waits for its OK: the click is posted, not sent.
    ASSERT_TRUE(IsWindowEnabled(control("Button3"))) << "Button3 is not enabled";
    PostMessageW(control("Button3"), BM_CLICK, 0, 0);
    HWND warning = nullptr;
    ASSERT_TRUE(wait_until([&] { return (warning = find_box(program_->id(), nullptr)) != nullptr; }))
        << "no box after Упорядочить";
    EXPECT_NE(read_box(warning).text.find(L"«Orlan» (строка 2)"), std::wstring::npos) << narrow(read_box(warning).text);
    ASSERT_TRUE(press_button(warning, IDOK));
    ASSERT_TRUE(wait_until([&] { return !IsWindow(warning) && IsWindowEnabled(control("Button4")); }))
        << "«Подготовить» is not enabled after the box";
    click("Button4");
    EXPECT_EQ(window_text(control("FileNameEdit3")), source.wstring() + L".idx");

    // Сохранить ends with a box, which waits for its OK: the click is posted, not sent.
    ASSERT_TRUE(IsWindowEnabled(control("Button5")));
    PostMessageW(control("Button5"), BM_CLICK, 0, 0);
    HWND box = nullptr;
    ASSERT_TRUE(wait_until([&] { return (box = find_box(program_->id(), nullptr)) != nullptr; }))
        << "no box after Сохранить";
    const SeenBox seen = read_box(box);
    EXPECT_EQ(seen.title, L"Korvani") << "the program's file name";
    EXPECT_EQ(seen.text, L"См. в файле" + source.wstring() + L".idx");
    EXPECT_EQ(seen.buttons, std::set<int>{IDOK});
    EXPECT_EQ(seen.owner, window_);
    ASSERT_TRUE(press_button(box, IDOK));
    EXPECT_TRUE(wait_until([&] { return !IsWindow(box); })) << "the box stays after OK";

    EXPECT_EQ(close(), 0) << "-1: the program did not end after WM_CLOSE";
    EXPECT_EQ(testing::read_file(fs::path(source) += ".idx"), idx);
    EXPECT_TRUE(fs::is_empty(working)) << "a completed save removes the working files";
  }
}

TEST_F(ProgramTest, TabWalksTheUsableControlsInTheDesignsOrder) {
  start(dir.path());
  if (HasFatalFailure()) return;
  // The design's tab column without what is disabled at start, each field's «...» right after
  // it: the first has the focus at start, and Tab walks the rest, round to the first again.
  std::vector<const ui::ControlDesign*> stops;
  for (const ui::ControlDesign& c : ui::main_window_design().controls) {
    if (c.tab >= 0 && ui::enabled_at_start(c)) stops.push_back(&c);
  }
  std::sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->tab < b->tab; });
  std::vector<std::string> expected;
  for (const auto* c : stops) {
    expected.emplace_back(c->name);
    if (ui::is_field(c->kind)) expected.push_back(ui::browse_button_name(c->name));
  }
  ASSERT_TRUE(wait_until([&] { return name_of(focus()) == expected.front(); }))
      << "the focus starts at " << name_of(focus()) << ", typing would go elsewhere";
  expected.push_back(expected.front());
  expected.erase(expected.begin());

  std::vector<std::string> visited;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    HWND from = focus();
    if (!from) from = window_;
    // The program's message loop turns Tab into a move of the focus, as a dialog does.
    PostMessageW(from, WM_KEYDOWN, VK_TAB, 0x000F0001);
    PostMessageW(from, WM_KEYUP, VK_TAB, 0xC00F0001);
    wait_until([&] { return focus() != from; });
    visited.push_back(name_of(focus()));
  }
  EXPECT_EQ(visited, expected);
  EXPECT_EQ(close(), 0);
}

// The icon of the program's windows and of its file in Explorer: an image with alpha for each
// size Windows asks for from 100 % to 200 % (16 to 32 and 32 to 64 pixels) and for large icons.
TEST(ProgramIcon, CarriesAnImageWithAlphaForEverySizeFrom16To256) {
  const HMODULE program = LoadLibraryExW(program_path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr);
  const HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(program, group)));
  ASSERT_NE(directory, nullptr);
  // A GRPICONDIR: reserved, type and count (three WORDs), then 14-byte entries: width, height
  // (0 for 256), colours, reserved, planes and bit count (WORDs), size (DWORD) and id (WORD).
  const WORD count = *reinterpret_cast<const WORD*>(directory + 4);
  std::vector<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = directory + 6 + 14 * i;
    const int width = entry[0] == 0 ? 256 : entry[0];
    const WORD bits = *reinterpret_cast<const WORD*>(entry + 6);
    EXPECT_EQ(bits, 32) << width << " pixels: with an alpha channel";
    sizes.push_back(width);
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256}));
  FreeLibrary(program);
}

}  // namespace
}  // namespace korvani
