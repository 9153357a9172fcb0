/*
 * Lets the user pick a file or a folder with the system's own dialogs and returns the path as
 * narrow text. Names come in narrow, are widened for the wide Windows calls and are narrowed again
 * on the way out. A starting folder is used only after is_folder has confirmed it. For folders the
 * item dialog is tried first, and the tree takes over only when that dialog could not be created
 * or set up.
 */
#include "app/win32/browse_field.h"

#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <optional>
#include <vector>

#include "pipeline/files/windows_text.h"
#include "ui/file_filters.h"

namespace korvani::win32 {

namespace {

bool is_folder(const std::wstring& path) {
  // A missing path gives INVALID_FILE_ATTRIBUTES, which has all bits set and would pass the
  // directory test by itself, so it is ruled out first.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring folder_of(const std::wstring& name) {
  // C:\data\a.txt gives C:\data, without the last separator. A bare a.txt gives an empty string,
  // which is_folder then turns down.
  const std::size_t end = name.find_last_of(L"\\/");
  return end == std::wstring::npos ? std::wstring() : name.substr(0, end);
}

int CALLBACK start_in_folder(HWND dialog, UINT message, LPARAM, LPARAM folder) {
  // The tree can take a selection only once it is initialized. TRUE says that the last argument is
  // a path string and not an item list.
  if (message == BFFM_INITIALIZED && folder) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, folder);
  return 0;
}

// The open dialog's kinds of file: each label and its patterns, every one ended by a zero.
std::wstring filter_list() {
  std::wstring list;
  for (const ui::FileFilter& filter : ui::source_file_filters()) {
    list.append(widen(ui::filter_label(filter, ";"))).push_back(L'\0');
    list.append(widen(ui::filter_patterns(filter, ";"))).push_back(L'\0');
  }
  return list;  // the string's own zero ends the list
}

}  // namespace

std::string choose_file(HWND owner, const std::string& current_name) {
  // The zero in the first place tells the dialog that there is no file name to start with. The
  // same buffer receives the chosen path.
  std::vector<wchar_t> chosen(32768, L'\0');
  const std::wstring start = folder_of(widen(current_name));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  // The dialog's structure keeps only pointers, so the filter list and the starting folder are
  // locals that live until GetOpenFileNameW returns.
  const std::wstring filters = filter_list();
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrInitialDir = is_folder(start) ? start.c_str() : nullptr;
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return {};
  return narrow(chosen.data());
}

namespace {

// The tree of the older systems.
std::string choose_folder_in_tree(HWND owner, const std::wstring& start) {
  BROWSEINFOW dialog{};
  dialog.hwndOwner = owner;
  dialog.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  dialog.lpfn = start_in_folder;
  // The callback gets this pointer back as its last argument; start outlives the call, which
  // returns only when the tree is closed. Zero leaves the tree at its default place.
  dialog.lParam = is_folder(start) ? reinterpret_cast<LPARAM>(start.c_str()) : 0;
  PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&dialog);
  if (!item) return {};
  std::vector<wchar_t> path(32768, L'\0');
  const bool got = SHGetPathFromIDListEx(item, path.data(), static_cast<DWORD>(path.size()), 0);
  // The item list belongs to the caller and is freed on both outcomes, after the path has been
  // read from it.
  CoTaskMemFree(item);
  return got ? narrow(path.data()) : std::string();
}

// Releases a COM interface when it goes.
template <typename Interface>
struct Held {
  Interface* pointer = nullptr;
  ~Held() {
    if (pointer) pointer->Release();
  }
  Interface* operator->() const { return pointer; }
};

// The current picker; nothing when the system has none (before Vista) or it cannot be set up.
std::optional<std::string> choose_folder_in_item_dialog(HWND owner, const std::wstring& start) {
  Held<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                              reinterpret_cast<void**>(&dialog.pointer))) ||
      !dialog.pointer) {
    return std::nullopt;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  // The dialog's default options are read first and added to, so that they stay in force.
  if (FAILED(dialog->GetOptions(&options)) ||
      FAILED(dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR))) {
    return std::nullopt;
  }
  if (is_folder(start)) {
    Held<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(start.c_str(), nullptr, IID_IShellItem,
                                              reinterpret_cast<void**>(&folder.pointer)))) {
      dialog->SetFolder(folder.pointer);
    }
  }
  // From here on a failure gives an empty string and not nullopt: the dialog has been up, and
  // nullopt would make choose_folder open the tree as a second picker.
  if (FAILED(dialog->Show(owner))) return std::string();  // cancelled, or closed
  Held<IShellItem> chosen;
  if (FAILED(dialog->GetResult(&chosen.pointer)) || !chosen.pointer) return std::string();
  PWSTR path = nullptr;
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::string();
  const std::string name = narrow(path);
  CoTaskMemFree(path);
  return name;
}

}  // namespace

std::string choose_folder(HWND owner, const std::string& current_folder, FolderPicker picker) {
  const std::wstring start = widen(current_folder);
  if (picker == FolderPicker::current) {
    if (std::optional<std::string> chosen = choose_folder_in_item_dialog(owner, start)) return *chosen;
  }
  return choose_folder_in_tree(owner, start);
}

}  // namespace korvani::win32
