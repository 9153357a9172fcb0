#pragma once
// The read-only text panes that show a PaneText.

#include <QPlainTextEdit>

#include <cstdint>

#include "pane_text.h"

namespace korvani {

// The fixed-pitch pane font: Lucida Console where installed, else the system's fixed font,
// 11 pixels high.
QFont pane_font();

class PaneView : public QPlainTextEdit {
  Q_OBJECT

 public:
  PaneView(const QString& name, bool wrap, QWidget* parent);

  // Shows the text when it has changed since the last call: the widget is refreshed once
  // per command, never once per line.
  void show_text(const PaneText& text);

 private:
  std::uint64_t shown_revision_ = UINT64_MAX;
};

}  // namespace korvani
