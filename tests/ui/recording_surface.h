#pragma once
// A window surface with no toolkit behind it: it keeps what the window layer told it, so a test
// can read the windows as a user would see them.

#include <map>
#include <optional>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/design.h"
#include "ui/table_import_behaviour.h"
#include "ui/window_surface.h"

namespace korvani::testing {

struct ControlState {
  std::string text;  // a field's text, or the text a pane shows
  bool enabled = true;
  ui::Rect place;
  bool visible = true;
};

template <typename Surface>
class RecordingSurface : public Surface {
 public:
  explicit RecordingSurface(const ui::WindowDesign& design) {
    for (const ui::ControlDesign& c : design.controls) {
      controls[std::string(c.name)] = {"", true, c.place, c.initially_visible};  // enabled, as a toolkit makes it
    }
  }

  std::map<std::string, ControlState, std::less<>> controls;
  std::string focus;                 // the control that took the focus last
  std::vector<std::string> raised;  // panes brought to the front, in turn
  std::map<std::string, std::size_t, std::less<>> selected_line;  // the line each pane was told to select last

  const ControlState& operator[](std::string_view name) const { return find(name); }
  void type(std::string_view name, const std::string& text) { find(name).text = text; }

  std::string text(std::string_view name) const override { return find(name).text; }
  void set_text(std::string_view name, const std::string& text) override { find(name).text = text; }
  void set_enabled(std::string_view name, bool enabled) override { find(name).enabled = enabled; }
  void set_focus(std::string_view name) override {
    find(name);  // the control must exist
    focus = std::string(name);
  }
  void show_pane(std::string_view name, const PaneText& text) override { find(name).text = text.whole_text(); }
  void select_line(std::string_view name, std::size_t line) override {
    find(name);
    selected_line[std::string(name)] = line;
  }
  void place(std::string_view name, const ui::Rect& place, bool visible) override {
    find(name).place = place;
    find(name).visible = visible;
  }
  void raise(std::string_view name) override {
    find(name);
    raised.push_back(std::string(name));
  }

 protected:
  // A name the window does not have is a fault of the layer, not a control to invent.
  ControlState& find(std::string_view name) {
    return const_cast<ControlState&>(std::as_const(*this).find(name));
  }
  const ControlState& find(std::string_view name) const {
    const auto found = controls.find(name);
    if (found == controls.end()) throw std::out_of_range("no control " + std::string(name));
    return found->second;
  }
};

class RecordingImportSurface : public RecordingSurface<ui::TableImportSurface> {
 public:
  RecordingImportSurface() : RecordingSurface(ui::table_import_design()) {}
  std::map<std::string, std::pair<std::vector<std::string>, int>, std::less<>> choices;
  std::optional<bool> converted;  // set when the window closed

  void set_choices(std::string_view name, const std::vector<std::string>& options, int chosen) override {
    find(name);  // the control must exist
    choices[std::string(name)] = {options, chosen};
  }
  void close_window(bool converted_table) override { converted = converted_table; }
};

class RecordingMainSurface : public RecordingSurface<ui::MainWindowSurface> {
 public:
  RecordingMainSurface() : RecordingSurface(ui::main_window_design()) {}
  int guide_shown = 0;
  int closed = 0;
  // What the plan was last shown with, and how often.
  int plan_shown = 0;
  std::vector<std::string> plan_names;
  std::vector<bool> plan_marked;
  std::string plan_note;
  void show_guide() override { ++guide_shown; }
  void show_plan(const PointList& points, const Findings& findings, const std::string& note) override {
    ++plan_shown;
    plan_note = note;
    plan_names.clear();
    for (std::size_t i = 0; i < points.size(); ++i) plan_names.push_back(points.source_name(i));
    plan_marked = findings.marked_points(points.size());
  }
  void close_window() override { ++closed; }

  // The import window: the surveyor's part is played by import_answer, on the window's own
  // recording surface; without one, the import is cancelled.
  std::function<void(ui::TableImportBehaviour&, RecordingImportSurface&)> import_answer;
  int imports_shown = 0;
  bool import_table(ui::TableImportBehaviour& import) override {
    ++imports_shown;
    RecordingImportSurface window;
    import.start(window);
    if (import_answer) import_answer(import, window);
    return window.converted.value_or(false);
  }
};

class RecordingGuideSurface : public RecordingSurface<ui::GuideWindowSurface> {
 public:
  RecordingGuideSurface() : RecordingSurface(ui::guide_window_design()) {}
  int hidden = 0;
  void hide_window() override { ++hidden; }
};

}  // namespace korvani::testing
