// Another program for the Windows tests: holds a file open as a spreadsheet holds the list it
// shows, for writing, with reading and writing left to others.
//   hold_file FILE READY RELEASE
// Opens FILE, signals the named event READY, and keeps the file until the named event RELEASE
// is signalled (a minute at most, so a failed test leaves nothing running). Exit code 0 when it
// held the file, 1 when it could not open it, 2 when called wrongly.

#include <windows.h>
#include <shellapi.h>

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 4) return 2;
  const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, arguments[2]);
  const HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, arguments[3]);
  if (ready == nullptr || release == nullptr) return 2;
  const HANDLE file = CreateFileW(arguments[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  SetEvent(ready);
  WaitForSingleObject(release, 60 * 1000);
  CloseHandle(file);
  return 0;
}
