#pragma once
// The read-only text pane: a control of our own that draws only the visible rows of the pane
// text, with its own scrolling and selection, so a list of a million lines shows at once.
// Text is selected with the mouse (Shift extends) and copied with Ctrl+C; Ctrl+A selects all.

#include "pipeline/pane_text.h"
#include "ui/pane_view_model.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

void register_pane_class(HINSTANCE instance);

HWND create_pane(HWND parent, int id, bool wraps, bool visible);

// Shows the text, which must outlive the pane; does little when the text has not changed
// since the last call.
void show_pane_text(HWND pane, const PaneText& text);

void set_pane_font(HWND pane, HFONT font);

// What the pane shows, for tests; null before any text was shown.
const ui::PaneViewModel* pane_model(HWND pane);
std::size_t pane_first_row(HWND pane);

}  // namespace korvani::win32
