// The browse buttons open the system's dialogs, owned by the window; what is chosen lands in
// the field, a cancel leaves the field alone, and the working folder stays where it was.

#include <gtest/gtest.h>

// The dialogs' headers want the Windows types first.
#include "app/win32/win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <objbase.h>
#include <shlobj.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/win32/browse_field.h"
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
    std::vector<std::wstring> offered;
    const SeenBox seen = browse(window.controls(), "FileNameEdit1", [&](HWND dialog) {
      // The kinds of file, in the Explorer-style dialog's file type box.
      const HWND types = GetDlgItem(dialog, cmb1);
      const LRESULT count = SendMessageW(types, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(types, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(SendMessageW(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        offered.push_back(item);
      }
      if (!row.choose) return press_button(dialog, IDCANCEL);
      // The Explorer-style dialog's file name box, as documented for CDM_SETCONTROLTEXT.
      const std::wstring name = chosen.wstring();
      SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(name.c_str()));
      return press_button(dialog, IDOK);
    });
    EXPECT_EQ(seen.owner, window.handle());
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"Списки точек (*.txt)", L"Списки координат (*.akt)",
                                                  L"Таблицы (*.csv;*.txt;*.xlsx;*.ods)", L"Все файлы (*.*)"}));
    EXPECT_EQ(window_text(field), row.choose ? chosen.wstring() : L"typed.txt");
    EXPECT_EQ(fs::current_path(), dir.path()) << "the working files live in the current directory";
  }
}

// As in Windows' own file fields, F4 and Alt+Down in a field's edit box open its dialog.
TEST_F(BrowseTest, F4AndAltDownInAFieldOpenItsDialog) {
  struct Row {
    const char* why;
    bool guide;
    const char* field;
    UINT message;
    WPARAM key;
    LPARAM flags;
  };
  constexpr LPARAM alt_held = 1 << 29;
  const Row rows[] = {
      {"F4 in a file-name field", false, "FileNameEdit1", WM_KEYDOWN, VK_F4, 0x003E0001},
      {"Alt+Down in a file-name field, a key of the system", false, "FileNameEdit2", WM_SYSKEYDOWN, VK_DOWN,
       0x01500001 | alt_held},
      {"F4 in the guide's folder field", true, "DirectoryEdit1", WM_KEYDOWN, VK_F4, 0x003E0001},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    win32::MainWindow window(&host);
    win32::GuideWindow guide(nullptr, &host);
    const win32::Win32Controls& controls = row.guide ? guide.controls() : window.controls();
    if (row.guide) {
      guide.show_in_front();
    } else {
      window.show(SW_SHOWNORMAL);
      SetActiveWindow(window.handle());
    }
    const HWND field = controls.handle(row.field);
    SetFocus(field);
    BoxAnswerer answerer(L"", IDCANCEL);
    SendMessageW(field, row.message, row.key, row.flags);
    const SeenBox seen = answerer.seen();
    EXPECT_TRUE(seen.found) << "no dialog opened";
    EXPECT_EQ(seen.owner, row.guide ? guide.handle() : window.handle());
    EXPECT_EQ(GetFocus(), field) << "the focus stays in the field";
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

// The folders this thread's folder dialogs are asked to select (BFFM_SETSELECTIONW with a path),
// in order, seen by a hook on the messages this thread receives while the object lives.
class SelectionRequests {
 public:
  SelectionRequests() {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &seen, nullptr, GetCurrentThreadId());
  }
  ~SelectionRequests() {
    if (hook_) UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  SelectionRequests(const SelectionRequests&) = delete;
  SelectionRequests& operator=(const SelectionRequests&) = delete;
  bool hooked() const { return hook_ != nullptr; }
  std::vector<std::wstring> paths() const {
    const std::lock_guard lock(mutex_);
    return paths_;
  }

 private:
  static LRESULT CALLBACK seen(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && current_ && message->message == BFFM_SETSELECTIONW && message->wParam && message->lParam) {
      const std::lock_guard lock(current_->mutex_);
      current_->paths_.emplace_back(reinterpret_cast<const wchar_t*>(message->lParam));
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }
  static inline SelectionRequests* current_ = nullptr;
  HHOOK hook_ = nullptr;
  mutable std::mutex mutex_;  // the dialog's thread adds, the answering thread reads
  std::vector<std::wstring> paths_;
};

// The current folder picker (IFileOpenDialog picking folders): the folder typed in its name box
// is taken; a cancel keeps what was typed.
TEST_F(BrowseTest, FolderPickerPutsTheChosenFolderInTheField) {
  struct Row {
    const char* why;
    bool choose;
  };
  const Row rows[] = {
      {"a folder named in the picker lands in the field", true},
      {"a cancel keeps what was typed", false},
  };
  const fs::path folder = dir.path() / "lists";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    win32::GuideWindow guide(nullptr, &host);
    guide.show_in_front();
    const HWND field = guide.controls().handle("DirectoryEdit1");
    ASSERT_TRUE(set_window_text(field, L"typed"));
    std::wstring dialog_class;
    const SeenBox seen = browse(guide.controls(), "DirectoryEdit1", [&](HWND dialog) {
      if (!row.choose) return press_button(dialog, IDCANCEL);
      // Its name box: the first edit box of the dialog.
      HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
      for (HWND combo = FindWindowExW(dialog, nullptr, L"ComboBox", nullptr); !edit && combo;
           combo = FindWindowExW(dialog, combo, L"ComboBox", nullptr)) {
        edit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
      }
      if (!edit) return false;
      const std::wstring name = folder.wstring();
      SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
      return press_button(dialog, IDOK);
    });
    EXPECT_EQ(seen.owner, guide.handle());
    EXPECT_EQ(window_text(field), row.choose ? folder.wstring() : L"typed");
    EXPECT_EQ(fs::current_path(), dir.path());
  }
}

// The tree of the systems before Vista, where the current picker is missing.
TEST_F(BrowseTest, FolderTreeStartsAtTheTypedFolderAndGivesTheChosenOne) {
  struct Row {
    const char* why;
    int press;
  };
  const Row rows[] = {
      {"OK takes the folder chosen, named as the system names it", IDOK},
      {"a cancel keeps what was typed", IDCANCEL},
  };
  const fs::path folder = dir.path() / "lists";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    win32::GuideWindow guide(nullptr, &host);
    guide.show_in_front();
    const std::wstring typed = folder.wstring() + L"\\";
    const SelectionRequests requests;
    ASSERT_TRUE(requests.hooked());
    std::wstring selected;
    std::string chosen_folder;
    BoxAnswerer answerer(L"", [&](HWND dialog) {
      // The window asks the dialog for the typed folder as the dialog starts, which in a fresh
      // Wine prefix also starts the shell's namespace. Whether the tree then shows it is the
      // system's affair (a fresh prefix does not always); the user's choice is made as the
      // window made its own: the folder asked for.
      wait_until([&] { return !requests.paths().empty(); }, start_wait_ms);
      if (row.press == IDOK) {
        const std::wstring chosen = folder.wstring();
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(chosen.c_str()));
        wait_until([&] { return (selected = selected_folder(dialog)) == L"lists"; });
      }
      return press_button(dialog, row.press);
    });
    chosen_folder = win32::choose_folder(guide.handle(), win32::narrow(typed), win32::FolderPicker::tree);
    const SeenBox seen = answerer.seen();
    ASSERT_TRUE(seen.found) << "no dialog opened";
    const std::vector<std::wstring> asked = requests.paths();
    ASSERT_FALSE(asked.empty()) << "the dialog was not asked to start at a folder";
    EXPECT_EQ(asked.front(), typed) << "the dialog starts at the typed folder";
    if (row.press == IDOK) {
      EXPECT_EQ(selected, L"lists") << "the folder the dialog had selected when OK was pressed";
    }
    EXPECT_EQ(seen.owner, guide.handle());
    EXPECT_EQ(chosen_folder, row.press == IDOK ? win32::narrow(folder.wstring()) : std::string());
    EXPECT_EQ(fs::current_path(), dir.path());
  }
}

}  // namespace
}  // namespace korvani
