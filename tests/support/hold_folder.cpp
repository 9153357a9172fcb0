// Another Korvani for the Windows tests: at work in its current folder as a window is after
// «Упорядочить», holding the folder's lock.
//   hold_folder READY RELEASE
// Takes the lock, signals the named event READY, and keeps it until the named event RELEASE is
// signalled (a minute at most, so a failed test leaves nothing running). Exit code 0 when it held
// the lock, 1 when another program held it, 2 when called wrongly, 3 when the lock failed.

#include <windows.h>
#include <shellapi.h>

#include "pipeline/files/file_error.h"
#include "pipeline/files/working_set.h"

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) return 2;
  const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, arguments[1]);
  const HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, arguments[2]);
  if (ready == nullptr || release == nullptr) return 2;
  korvani::FolderLock lock;
  try {
    if (!lock.hold()) return 1;
  } catch (const korvani::FileError&) {
    return 3;
  }
  SetEvent(ready);
  WaitForSingleObject(release, 60 * 1000);
  return 0;
}
