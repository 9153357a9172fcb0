// The browse buttons open the system's dialogs, owned by the window; what is chosen lands in
// the field, a cancel leaves the field alone, and the working folder stays where it was.

#include <gtest/gtest.h>

// The dialogs' headers want the Windows types first.
#include "app/win32/win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <objbase.h>

#include <filesystem>
#include <string>

#include "app/win32/guide_window.h"
#include "app/win32/main_window.h"
#include "tests/support/test_support.h"
#include "tests/win32/test_support.h"

namespace korvani {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedHost;
using testing::TempDir;
using namespace testing::win32;

class BrowseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the program does: the folder picker is a shell dialog.
    com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    fs::create_directories(dir.path() / "lists");
    testing::write_file(dir.path() / "lists" / u8"Съёмка.txt", testing::guide_text("sample_points.txt"));
  }
  void TearDown() override {
    if (SUCCEEDED(com_)) CoUninitialize();
    drop_pending_quit();
  }

  // Clicks the field's browse button while a helper thread handles the dialog with act; gives
  // what the helper saw.
  SeenBox browse(const win32::Win32Controls& controls, const char* field, BoxAnswerer::Act act) {
    BoxAnswerer answerer(L"", std::move(act));
    SendMessageW(controls.browse_button(field), BM_CLICK, 0, 0);
    const SeenBox seen = answerer.seen();
    EXPECT_TRUE(seen.found) << "no dialog opened";
    EXPECT_TRUE(!seen.found || seen.pressed) << "the dialog could not be answered";
    return seen;
  }

  TempDir dir;  // the working folder
  ScriptedHost host;
  HRESULT com_ = E_FAIL;
};

TEST_F(BrowseTest, FileDialogPutsTheChosenFileInTheField) {
  struct Row {
    const char* why;
    bool choose;
  };
  const Row rows[] = {
      {"a chosen file's full name replaces the field's text", true},
      {"a cancel keeps what was typed", false},
  };
  const fs::path chosen = dir.path() / "lists" / u8"Съёмка.txt";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    win32::MainWindow window(&host);
    window.show(SW_SHOWNORMAL);
    const HWND field = window.controls().handle("FileNameEdit1");
    ASSERT_TRUE(set_window_text(field, L"typed.txt"));
    const SeenBox seen = browse(window.controls(), "FileNameEdit1", [&](HWND dialog) {
      if (!row.choose) return press_button(dialog, IDCANCEL);
      // The Explorer-style dialog's file name box, as documented for CDM_SETCONTROLTEXT.
      const std::wstring name = chosen.wstring();
      SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(name.c_str()));
      return press_button(dialog, IDOK);
    });
    EXPECT_EQ(seen.owner, window.handle());
    EXPECT_EQ(window_text(field), row.choose ? chosen.wstring() : L"typed.txt");
    EXPECT_EQ(fs::current_path(), dir.path()) << "the working files live in the current directory";
  }
}

// The name of the folder the folder dialog's tree has selected; empty before it has one.
std::wstring selected_folder(HWND dialog) {
  for (HWND child : children_of(dialog)) {
    if (_wcsicmp(class_name(child).c_str(), L"SysTreeView32") != 0) continue;
    const auto item = reinterpret_cast<HTREEITEM>(SendMessageW(child, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item) return L"";
    wchar_t text[MAX_PATH] = {};
    TVITEMW shown{};
    shown.mask = TVIF_TEXT;
    shown.hItem = item;
    shown.pszText = text;
    shown.cchTextMax = MAX_PATH;
    SendMessageW(child, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&shown));
    return text;
  }
  return L"";
}

TEST_F(BrowseTest, FolderDialogStartsAtTheTypedFolderAndPutsTheChosenOneInTheField) {
  struct Row {
    const char* why;
    int press;
  };
  const Row rows[] = {
      {"OK at once takes the folder it started at, the typed one, named as the system names it", IDOK},
      {"a cancel keeps what was typed", IDCANCEL},
  };
  const fs::path folder = dir.path() / "lists";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    win32::GuideWindow guide(nullptr, &host);
    guide.show_in_front();
    const HWND field = guide.controls().handle("DirectoryEdit1");
    const std::wstring typed = folder.wstring() + L"\\";
    ASSERT_TRUE(set_window_text(field, typed));
    std::wstring selected;
    const SeenBox seen = browse(guide.controls(), "DirectoryEdit1", [&](HWND dialog) {
      // The dialog selects the typed folder once it has started: OK before that takes whatever
      // it showed first. The first folder dialog in a fresh Wine prefix starts the shell's
      // namespace too, which takes as long as a program's start.
      if (row.press == IDOK) {
        wait_until([&] { return (selected = selected_folder(dialog)) == L"lists"; }, start_wait_ms);
      }
      return press_button(dialog, row.press);
    });
    if (row.press == IDOK) {
      EXPECT_EQ(selected, L"lists") << "the folder the dialog had selected when OK was pressed";
    }
    EXPECT_EQ(seen.owner, guide.handle());
    EXPECT_EQ(window_text(field), row.press == IDOK ? folder.wstring() : typed);
    EXPECT_EQ(fs::current_path(), dir.path());
  }
}

}  // namespace
}  // namespace korvani
