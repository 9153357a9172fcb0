/*
 * Builds a window's native controls from its design table and keeps them placed and lettered as
 * the DPI changes. The constructor makes the controls in tab order, and a control's index in
 * controls_ is also the base of its command id, which is how WM_COMMAND ids are turned back into
 * design names. Places are kept in design pixels and pass through fit_ each time they are applied,
 * so apply_dpi can redo the layout from them. Calls by name go through find, which throws for a
 * name the design does not have.
 */
#include "app/win32/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/win32/dpi.h"
#include "app/win32/glyphs.h"
#include "app/win32/panes.h"
#include "app/win32/window_fit.h"
#include "pipeline/files/windows_text.h"
#include "ui/pane_font.h"

namespace korvani::win32 {

namespace {

using ui::ControlKind;

// An id is one of these bases plus the control's index: the field at index 2 has id 102 and its
// browse button 302. The two ranges stay apart as long as a window has no more than 200 controls.
constexpr int first_control_id = 100;
constexpr int first_browse_id = 300;

std::optional<Glyph> glyph_of(ControlKind kind) {
  if (kind == ControlKind::close_button) return Glyph::close;
  if (kind == ControlKind::ok_button) return Glyph::ok;
  return std::nullopt;
}

std::wstring caption_of(const ui::ControlDesign& design) {
  // The standard OK button carries the platform's own caption.
  return design.kind == ControlKind::ok_button ? std::wstring(L"OK") : widen(design.caption);
}

// Controls are made with no size or position; apply_dpi gives them both once all of them exist.
// The id is passed in the menu argument, as Windows expects for child windows.
HWND create_control(HWND window, const ui::ControlDesign& design, int id) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  const HMENU menu_id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
  const DWORD visible = design.initially_visible ? WS_VISIBLE : 0;
  const std::wstring caption = caption_of(design);
  switch (design.kind) {
    case ControlKind::button:
    case ControlKind::close_button:
      return CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | visible | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0,
                             0, window, menu_id, instance, nullptr);
    case ControlKind::ok_button:
      return CreateWindowExW(0, L"BUTTON", caption.c_str(), WS_CHILD | visible | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0,
                             0, 0, window, menu_id, instance, nullptr);
    case ControlKind::label:
      return CreateWindowExW(0, L"STATIC", caption.c_str(), WS_CHILD | visible | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                             window, menu_id, instance, nullptr);
    case ControlKind::file_name_field:
    case ControlKind::folder_field:
      return CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | visible | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0,
                             0, window, menu_id, instance, nullptr);
    case ControlKind::pane:
      return create_pane(window, id, design.wraps, design.initially_visible);
    case ControlKind::choice:
      return CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | visible | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                             0, 0, 0, window, menu_id, instance, nullptr);
  }
  throw std::logic_error("a control of an unknown kind");
}

// A field's edit box takes F4 and Alt+Down as Windows' own file fields do: its browse button's
// command goes to the window, and the focus stays in the field.
LRESULT CALLBACK field_keys(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR browse) {
  // With Alt held down Windows sends WM_SYSKEYDOWN instead of WM_KEYDOWN, so the two keys are
  // looked for in different messages.
  const bool f4 = message == WM_KEYDOWN && wparam == VK_F4;
  const bool alt_down = message == WM_SYSKEYDOWN && wparam == VK_DOWN;
  if (f4 || alt_down) {
    const auto button = reinterpret_cast<HWND>(browse);
    // A disabled browse button gets no command, but the key is still swallowed, so F4 and Alt+Down
    // never reach the edit box itself.
    if (IsWindowEnabled(button)) {
      SendMessageW(GetParent(edit), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    }
    return 0;
  }
  // WM_NCDESTROY is the last message a window gets, and a subclass has to be taken off before its
  // window is gone.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, field_keys, 0);
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

LOGFONTW fixed_pitch_font(int pixel_height) {
  LOGFONTW font{};
  font.lfHeight = -pixel_height;  // the character's height, not the cell's
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = RUSSIAN_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DRAFT_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // The face name field holds 32 characters with its zero, so the pane font's name may have at
  // most 31.
  wcscpy_s(font.lfFaceName, widen(ui::pane_font_face).c_str());
  return font;
}

// The design is held by reference and each control points into it, so the table must outlive this
// object.
Win32Controls::Win32Controls(HWND window, const ui::WindowDesign& design, DWORD style)
    : window_(window), design_(design), style_(style), dpi_(dpi_of(window)) {
  // Windows walks the tab sequence in the order the controls were made.
  const std::vector<const ui::ControlDesign*> in_tab_order = ui::controls_in_tab_order(design);
  controls_.reserve(in_tab_order.size());
  for (const ui::ControlDesign* design_of_control : in_tab_order) {
    Control control{design_of_control, nullptr, nullptr, design_of_control->place, nullptr};
    // The index taken here must be the place push_back gives the control below, since
    // control_of_command and field_of_command use the id to index controls_.
    const int index = static_cast<int>(controls_.size());
    control.handle = create_control(window, *design_of_control, first_control_id + index);
    if (ui::is_field(design_of_control->kind)) {
      const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
      // Made right after its field, the browse button is the next stop of the tab sequence.
      control.browse = CreateWindowExW(0, L"BUTTON", L"...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0,
                                       0, 0, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(first_browse_id + index)),
                                       instance, nullptr);
      // The browse button's handle travels as the subclass's reference data, so the button has to
      // exist before the field is subclassed.
      SetWindowSubclass(control.handle, field_keys, 0, reinterpret_cast<DWORD_PTR>(control.browse));
    }
    controls_.push_back(control);
  }
  apply_dpi(dpi_);
}

// Frees only the icons and fonts made here. The control windows are children of window_, and
// Windows destroys them with it.
Win32Controls::~Win32Controls() {
  for (Control& control : controls_) {
    if (control.glyph) DestroyIcon(control.glyph);
  }
  if (interface_font_) DeleteObject(interface_font_);
  if (pane_font_) DeleteObject(pane_font_);
}

Win32Controls::Control& Win32Controls::find(std::string_view name) {
  return const_cast<Control&>(std::as_const(*this).find(name));
}

const Win32Controls::Control& Win32Controls::find(std::string_view name) const {
  for (const Control& control : controls_) {
    if (control.design->name == name) return control;
  }
  throw std::out_of_range("no control " + std::string(name));
}

HWND Win32Controls::handle(std::string_view name) const { return find(name).handle; }

HWND Win32Controls::browse_button(std::string_view name) const { return find(name).browse; }

// Id 302 gives index 2 with browse set, and id 102 gives index 2 without. Dialog ids such as IDOK,
// which is 1, fall below the range and give an empty name. Browse is set for any id from 300 up,
// even when no control answers, so the name has to be looked at as well. Labels, panes and edit
// boxes do not answer here.
std::string_view Win32Controls::control_of_command(int id, bool& browse) const {
  browse = id >= first_browse_id;
  const int index = id - (browse ? first_browse_id : first_control_id);
  if (index < 0 || index >= static_cast<int>(controls_.size())) return {};
  const Control& control = controls_[static_cast<std::size_t>(index)];
  const bool answers = ui::is_button(control.design->kind) || control.design->kind == ControlKind::choice;
  // A browse id counts only when the control at that index has a browse button; any other id
  // counts only for a button or a choice.
  if (browse ? !control.browse : !answers) return {};
  return control.design->name;
}

std::string_view Win32Controls::field_of_command(int id) const {
  const int index = id - first_control_id;
  if (index < 0 || index >= static_cast<int>(controls_.size())) return {};
  const Control& control = controls_[static_cast<std::size_t>(index)];
  return ui::is_field(control.design->kind) ? control.design->name : std::string_view();
}

int Win32Controls::command_id(std::string_view name) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].design->name == name) return first_control_id + static_cast<int>(i);
  }
  throw std::out_of_range("no control " + std::string(name));
}

// Only the controls' own handles are compared, so the result is empty while a field's browse
// button has the focus.
std::string_view Win32Controls::focused_control() const {
  const HWND focus = GetFocus();
  for (const Control& control : controls_) {
    if (control.handle == focus) return control.design->name;
  }
  return {};
}

LOGFONTW Win32Controls::pane_font() const {
  return fixed_pitch_font(fit_.length(11));  // a character height of 11 design pixels
}

// The button is given the new icon before the previous one is destroyed, so it never holds a dead
// handle. At the first call there is no previous icon.
void Win32Controls::letter(Control& control) {
  SendMessageW(control.handle, WM_SETFONT, reinterpret_cast<WPARAM>(interface_font_), TRUE);
  if (control.browse) SendMessageW(control.browse, WM_SETFONT, reinterpret_cast<WPARAM>(interface_font_), TRUE);
  if (const std::optional<Glyph> glyph = glyph_of(control.design->kind)) {
    // Common controls 6 (the program's manifest) show the image beside the caption.
    const HICON previous = control.glyph;
    control.glyph = make_glyph(*glyph, fit_.length(ui::glyph_design_pixels));
    SendMessageW(control.handle, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(control.glyph));
    if (previous) DestroyIcon(previous);
  }
}

// The fit is worked out first because the fonts, the places and the glyphs are all derived from
// it. The old fonts are null on the first run, made by the constructor, and nothing is deleted
// then.
void Win32Controls::apply_dpi(UINT dpi) {
  dpi_ = dpi;
  fit_ = fit_on_monitor(window_, design_, style_, dpi);
  // The fonts go after the controls have taken the new ones.
  const HFONT old_interface = interface_font_;
  const HFONT old_pane = pane_font_;
  interface_font_ = make_interface_font(fit_.font_pixels, dpi);
  const LOGFONTW pane = pane_font();
  pane_font_ = CreateFontIndirectW(&pane);
  for (Control& control : controls_) {
    // Uses the place last set and not the design's, so a control the layer has moved stays moved
    // at the new DPI. Without a visibility, hidden controls stay hidden.
    place_control(control, control.place, std::nullopt);
    if (control.design->kind == ControlKind::pane) {
      set_pane_font(control.handle, pane_font_);
    } else {
      letter(control);
    }
  }
  if (old_interface) DeleteObject(old_interface);
  if (old_pane) DeleteObject(old_pane);
}

void Win32Controls::place_control(Control& control, const ui::Rect& place, std::optional<bool> visible) {
  // Remembered before fitting, in design pixels. If the fitted rectangle were kept instead, the
  // next apply_dpi would scale it a second time.
  control.place = place;
  // The fit takes a whole design row, so a copy carries the new place and the shared table stays
  // as it is.
  ui::ControlDesign placed = *control.design;
  placed.place = place;
  const ui::Rect r = fit_.place(placed);
  // A drop-down list's height is that of its list when open: room for a dozen choices.
  const int list_room = control.design->kind == ControlKind::choice ? fit_.length(12 * 16) : 0;
  SetWindowPos(control.handle, nullptr, r.left, r.top, r.width, r.height + list_room,
               SWP_NOZORDER | SWP_NOACTIVATE | (visible ? (*visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) : 0));
  if (control.browse) {
    // The browse button starts at the field's right edge and has its height, so it follows the
    // field wherever that is placed.
    SetWindowPos(control.browse, nullptr, r.right(), r.top, fit_.length(ui::browse_button_width), r.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

std::string Win32Controls::text(std::string_view name) const {
  const HWND edit = handle(name);
  // The extra character is for the terminating zero. For a text of 3 characters the buffer has 4,
  // GetWindowTextW returns 3, and the resize cuts the zero off. An empty field gives an empty
  // string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  return narrow(text);
}

void Win32Controls::set_text(std::string_view name, const std::string& text) {
  SetWindowTextW(handle(name), widen(text).c_str());
}

// A field and its browse button change together. Disabling the button also stops F4 and Alt+Down,
// because field_keys asks whether it is enabled.
void Win32Controls::set_enabled(std::string_view name, bool enabled) {
  const Control& control = find(name);
  EnableWindow(control.handle, enabled);
  if (control.browse) EnableWindow(control.browse, enabled);
}

void Win32Controls::set_focus(std::string_view name) { SetFocus(handle(name)); }

void Win32Controls::show_pane(std::string_view name, const PaneText& text) { show_pane_text(handle(name), text); }

void Win32Controls::select_line(std::string_view name, std::size_t line) { select_pane_line(handle(name), line); }

void Win32Controls::place(std::string_view name, const ui::Rect& place, bool visible) {
  place_control(find(name), place, visible);
}

void Win32Controls::raise(std::string_view name) {
  // Only the stacking order changes, as the flags keep size, position and activation. The order
  // lasts through later placing, which passes SWP_NOZORDER.
  SetWindowPos(handle(name), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace korvani::win32
