// Korvani for Windows: start-up. The main window, then the hidden guide, then the message loop
// until the main window is closed.

#include "app/win32/win32.h"

#include <commctrl.h>
#include <objbase.h>

#include "app/win32/dialog_keys.h"
#include "app/win32/dpi.h"
#include "app/win32/guide_window.h"
#include "app/win32/main_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  korvani::win32::become_dpi_aware();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The folder picker is a shell dialog, which wants a single-threaded apartment.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  korvani::win32::MainWindow fMain;
  korvani::win32::GuideWindow Guide(fMain.handle());
  fMain.set_guide(&Guide);
  fMain.show(show);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    korvani::win32::dispatch_message(message, {Guide.handle(), fMain.handle()});
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}
