#pragma once
// The native controls of a window, built from the window layer's design table, placed and
// lettered for the window's DPI, and found by their design names.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/design.h"
#include "ui/window_fit.h"
#include "pipeline/pane_text.h"
#include "app/win32/win32.h"
#include "ui/controls_surface.h"
#include "ui/window_surface.h"

namespace korvani::win32 {

// The fixed-pitch face (ui::FontRole::pane), the character pixel_height pixels high.
LOGFONTW fixed_pitch_font(int pixel_height);

class Win32Controls {
 public:
  // Creates the controls of design in window, in the order of the tab sequence; style is the
  // window's, whose frame the fit to its monitor counts.
  Win32Controls(HWND window, const ui::WindowDesign& design, DWORD style);
  ~Win32Controls();
  Win32Controls(const Win32Controls&) = delete;
  Win32Controls& operator=(const Win32Controls&) = delete;

  HWND handle(std::string_view name) const;
  // The browse button of a field; null for other controls.
  HWND browse_button(std::string_view name) const;
  // The control whose button sent WM_COMMAND with this id, or "" for none; browse is set
  // when it was a field's browse button.
  std::string_view control_of_command(int id, bool& browse) const;
  // The field whose edit box sent WM_COMMAND with this id (a notification), or "" for none.
  std::string_view field_of_command(int id) const;
  // The id the control's notifications carry.
  int command_id(std::string_view name) const;
  // The control that has the keyboard focus, or "" when it is none of these.
  std::string_view focused_control() const;
  const ui::WindowDesign& design() const { return design_; }
  UINT dpi() const { return dpi_; }
  // Where the controls stand and the font they are lettered in, fitted to the monitor.
  const ui::WindowFit& fit() const { return fit_; }

  // Fits the window to its monitor at the DPI, then places and letters every control and draws
  // the buttons' glyphs (at start and when the window moves to a monitor with another DPI).
  void apply_dpi(UINT dpi);
  // The font the panes ask for at the current DPI.
  LOGFONTW pane_font() const;

  std::string text(std::string_view name) const;
  void set_text(std::string_view name, const std::string& text);
  void set_enabled(std::string_view name, bool enabled);
  void set_focus(std::string_view name);
  void show_pane(std::string_view name, const PaneText& text);
  void select_line(std::string_view name, std::size_t line);
  void place(std::string_view name, const ui::Rect& place, bool visible);
  void raise(std::string_view name);

 private:
  struct Control {
    const ui::ControlDesign* design;
    HWND handle = nullptr;
    HWND browse = nullptr;  // fields only
    ui::Rect place;         // where the layer last put it, in design pixels
    HICON glyph = nullptr;  // the close and OK buttons' glyph at the current DPI
  };
  Control& find(std::string_view name);
  const Control& find(std::string_view name) const;
  void letter(Control& control);
  // Shows or hides it as visible says; keeps it as it is without.
  void place_control(Control& control, const ui::Rect& place, std::optional<bool> visible);

  HWND window_;
  const ui::WindowDesign& design_;
  DWORD style_;
  UINT dpi_;
  ui::WindowFit fit_;
  std::vector<Control> controls_;
  HFONT interface_font_ = nullptr;  // every control's but the panes'
  HFONT pane_font_ = nullptr;
};

// A window layer surface drawn with these controls.
template <typename Surface>
using Win32Surface = ui::ControlsSurface<Surface, Win32Controls>;

}  // namespace korvani::win32
