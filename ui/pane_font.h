#pragma once
// The panes' font (FontRole::pane): a fixed-pitch face with Cyrillic letters, 11 pixels high at
// 96 DPI. Where the face is not installed the front end takes the system's fixed-pitch font.

namespace korvani::ui {

inline constexpr char pane_font_face[] = "Lucida Console";
inline constexpr int pane_font_pixels = 11;

}  // namespace korvani::ui
