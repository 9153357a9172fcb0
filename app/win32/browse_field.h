#pragma once
// The browse buttons of the fields: the system's file-open dialog and folder picker.

#include <string>

#include "app/win32/win32.h"

namespace korvani::win32 {

// The chosen file's full path, or "" when the user cancels. Starts in the folder of the name
// given when that folder exists. The current directory is left where it was: the working
// files live there.
std::string choose_file(HWND owner, const std::string& current_name);

// The folder pickers: the current one (IFileOpenDialog picking folders, Windows Vista and
// later) and the tree of the older systems.
enum class FolderPicker { current, tree };

// The chosen folder's full path, or "" when the user cancels. Starts at the folder given
// when it exists. The current picker where the system has it, else the tree.
std::string choose_folder(HWND owner, const std::string& current_folder, FolderPicker picker = FolderPicker::current);

}  // namespace korvani::win32
