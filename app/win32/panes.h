#pragma once
// The read-only text pane: a control of our own that paints only the runs of the visible rows
// that its ui::PaneInteraction hands back, so a list of a million lines shows at once. The
// window measures the font, passes the messages on and paints; what they do is the
// interaction's.

#include "pipeline/pane_text.h"
#include "ui/pane_interaction.h"
#include "app/win32/win32.h"

namespace korvani::win32 {

void register_pane_class(HINSTANCE instance);

HWND create_pane(HWND parent, int id, bool wraps, bool visible);

// Shows the text, which must outlive the pane; does little when the text has not changed
// since the last call.
void show_pane_text(HWND pane, const PaneText& text);

// Selects the line (from 0) and scrolls it into view.
void select_pane_line(HWND pane, std::size_t line);

void set_pane_font(HWND pane, HFONT font);

// What the pane shows and where it stands, for tests; null for a window that is no pane.
const ui::PaneInteraction* pane_interaction(HWND pane);

}  // namespace korvani::win32
