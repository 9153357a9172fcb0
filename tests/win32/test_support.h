#pragma once
// Helpers for driving real windows with messages: reading controls, bounded waits, and a
// helper thread that finds a message box, reads it and presses one of its buttons.

#include "app/win32/win32.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "pipeline/files/windows_text.h"

namespace korvani::testing::win32 {

// Every wait is bounded, so a fault fails a test instead of hanging it.
inline constexpr DWORD wait_ms = 5000;
// Starting a program under Wine can take longer than anything else.
inline constexpr DWORD start_wait_ms = 15000;

inline std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::wstring class_name(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The text through WM_GETTEXT, which also reaches a control of another process.
inline std::wstring window_text(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, wait_ms, &length)) return L"<no answer>";
  std::wstring text(length + 1, L'\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      wait_ms, &got);
  text.resize(got);
  return text;
}

inline std::string window_text_utf8(HWND window) { return korvani::win32::narrow(window_text(window)); }

inline bool set_window_text(HWND window, const std::wstring& text) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                             wait_ms, &result) != 0;
}

// A child's place in its parent's client coordinates.
inline RECT place_in_parent(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

inline bool has_style(HWND window, DWORD style) {
  return (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & style) == style;
}

// Polls until the condition holds or the time is up; true when it held.
inline bool wait_until(const std::function<bool()>& condition, DWORD ms = wait_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(10);
  }
}

inline DWORD process_of(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

// The top-level windows of a process, in Z order.
inline std::vector<HWND> top_windows_of(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{process, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (process_of(window) == s->process) s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The direct children of a window, in Z order, which is the order they were made in.
inline std::vector<HWND> children_of(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// A shown dialog box (class #32770) of the process, with this title unless title is null.
inline HWND find_box(DWORD process, const wchar_t* title) {
  for (HWND window : top_windows_of(process)) {
    if (class_name(window) != L"#32770" || !IsWindowVisible(window)) continue;
    if (!title || window_text(window) == title) return window;
  }
  return nullptr;
}

// What a message box showed when it was found.
struct SeenBox {
  bool found = false;
  std::wstring title;
  std::wstring text;         // its static controls' texts, joined by new lines
  std::set<int> buttons;     // which of IDOK, IDCANCEL, IDYES and IDNO it has
  int default_style_id = 0;  // the button drawn as the default one (BS_DEFPUSHBUTTON)
  int focus_id = 0;          // the control with the keyboard focus, which Enter presses
  HWND owner = nullptr;
  bool owner_enabled = false;  // a modal box disables its owner while it is open
  bool pressed = false;
};

inline SeenBox read_box(HWND box) {
  SeenBox seen;
  seen.found = true;
  seen.title = window_text(box);
  seen.owner = GetWindow(box, GW_OWNER);
  seen.owner_enabled = seen.owner && IsWindowEnabled(seen.owner);
  for (HWND child : children_of(box)) {
    if (_wcsicmp(class_name(child).c_str(), L"Static") != 0) continue;
    const std::wstring text = window_text(child);
    if (text.empty()) continue;  // the icon
    seen.text += (seen.text.empty() ? L"" : L"\n") + text;
  }
  for (const int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
    const HWND button = GetDlgItem(box, id);
    if (!button) continue;
    seen.buttons.insert(id);
    if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) seen.default_style_id = id;
  }
  // Not DM_GETDEFID: Wine answers IDOK to it even for a box without an OK button.
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &thread) && thread.hwndFocus &&
      GetParent(thread.hwndFocus) == box) {
    seen.focus_id = GetDlgCtrlID(thread.hwndFocus);
  }
  return seen;
}

// Presses a button of a box by BM_CLICK; true when the box had it and took the message.
inline bool press_button(HWND box, int id) {
  const HWND button = GetDlgItem(box, id);
  if (!button) return false;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, wait_ms, &result) != 0;
}

// Gets rid of a box the test did not expect, by a button that neither ends the program nor
// agrees to anything.
inline void dismiss(HWND box) {
  for (const int id : {IDNO, IDOK}) {
    if (press_button(box, id)) return;
  }
  PostMessageW(box, WM_CLOSE, 0, 0);
}

// A helper thread that waits for a box of this process with the title (any title when it
// is empty), reads it and acts on it: presses one of its buttons, or more. A box with another
// title is read, recorded and dismissed, so the call that opened it returns and the test
// fails rather than hangs.
class BoxAnswerer {
 public:
  using Act = std::function<bool(HWND box)>;
  BoxAnswerer(std::wstring title, Act act) : title_(std::move(title)), act_(std::move(act)) {
    thread_ = std::thread([this] { run(); });
  }
  BoxAnswerer(std::wstring title, int press)
      : BoxAnswerer(std::move(title), [press](HWND box) { return press_button(box, press); }) {}
  ~BoxAnswerer() {
    if (thread_.joinable()) thread_.join();
  }
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  // Waits for the thread; what the box showed, or found false with other_title set when only
  // a box of another title was there. pressed tells whether the act succeeded.
  const SeenBox& seen() {
    if (thread_.joinable()) thread_.join();
    return seen_;
  }
  const std::wstring& other_title() {
    seen();
    return other_title_;
  }

 private:
  void run() {
    const DWORD self = GetCurrentProcessId();
    const wchar_t* title = title_.empty() ? nullptr : title_.c_str();
    HWND box = nullptr;
    wait_until([&] { return (box = find_box(self, title)) != nullptr; });
    if (box) {
      seen_ = read_box(box);
      seen_.pressed = act_(box);
      return;
    }
    if (HWND other = find_box(self, nullptr)) {
      other_title_ = window_text(other);
      dismiss(other);
    }
  }

  std::wstring title_;
  Act act_;
  SeenBox seen_;
  std::wstring other_title_;
  std::thread thread_;
};

// A closed main window leaves WM_QUIT in the thread's queue, which would end the next
// modal loop (a message box) of the thread at once.
inline void drop_pending_quit() {
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// What the clipboard holds as Unicode text, or a note of why there is none.
inline std::wstring clipboard_text() {
  std::wstring text = L"<no text on the clipboard>";
  if (!OpenClipboard(nullptr)) return L"<the clipboard could not be opened>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

inline void empty_clipboard() {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  CloseClipboard();
}

// A key pressed on the control with Ctrl held, as the thread's key state tells it.
// A key typed with the modifier keys held, as GetKeyState sees them.
inline void press_with(HWND control, WPARAM key, std::initializer_list<int> held) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  BYTE before[256];
  std::copy(std::begin(keys), std::end(keys), std::begin(before));
  for (const int modifier : held) keys[modifier] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(control, WM_KEYDOWN, key, 1);
  SendMessageW(control, WM_KEYUP, key, 0xC0000001);
  SetKeyboardState(before);
}

inline void press_with_ctrl(HWND control, WPARAM key) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  const BYTE before = keys[VK_CONTROL];
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  SendMessageW(control, WM_KEYDOWN, key, 1);
  SendMessageW(control, WM_KEYUP, key, 0xC0000001);
  keys[VK_CONTROL] = before;
  SetKeyboardState(keys);
}

}  // namespace korvani::testing::win32
