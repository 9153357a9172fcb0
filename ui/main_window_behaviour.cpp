#include "ui/main_window_behaviour.h"

#include <array>
#include <utility>

#include "pipeline/checks/finding_texts.h"
#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/load_source.h"
#include "pipeline/commands/normalise.h"
#include "ui/box_lines.h"
#include "ui/click_table.h"
#include "ui/control_enabling.h"
#include "ui/design.h"
#include "ui/table_import_behaviour.h"

namespace korvani::ui {

namespace {

// The command each control runs.
constexpr std::array<std::pair<std::string_view, void (MainWindowBehaviour::*)()>, 8> command_of_control = {{
    {"Button1", &MainWindowBehaviour::Button1Click},
    {"Button2", &MainWindowBehaviour::Button2Click},
    {"Button3", &MainWindowBehaviour::Button3Click},
    {"Button4", &MainWindowBehaviour::Button4Click},
    {"Button5", &MainWindowBehaviour::Button5Click},
    {"Button6", &MainWindowBehaviour::Button6Click},
    {"PlanButton", &MainWindowBehaviour::PlanButtonClick},
    {"BitBtn1", &MainWindowBehaviour::BitBtn1Click},
}};

constexpr std::string_view source_view = "Memo1";
constexpr std::string_view result_view = "Memo2";
constexpr std::string_view output_field = "FileNameEdit3";

}  // namespace

// The callback gives host_ a way to redraw both panes from state_ without a full show_state(). It
// captures this, so the object must stay at its address for as long as host_ may call it.
MainWindowBehaviour::MainWindowBehaviour(MainWindowSurface& surface, Host& boxes)
    : surface_(surface), host_(boxes, [this] { show_panes(); }) {}

void MainWindowBehaviour::start() {
  // The controls no command changes; show_state() sets the others.
  for (const ControlDesign& control : main_window_design().controls) {
    if (control.enabled != Enabled::by_commands) surface_.set_enabled(control.name, enabled_at_start(control));
  }
  show_state();
}

void MainWindowBehaviour::click(std::string_view control) {
  // A click message can reach a disabled button (BM_CLICK under Wine does): it runs nothing, so
  // «Подготовить» and «Сохранить» stay out of reach after a load however they are pressed.
  for (const ControlDesign& design : main_window_design().controls) {
    if (design.name == control && !control_enabled(state_.enabled, design)) return;
  }
  run_click<MainWindowBehaviour>(command_of_control, *this, control);
}

// FileNameEdit3 is not read: its text goes the other way, from state_.file_name3 to the surface in
// show_state().
void MainWindowBehaviour::read_fields() {
  state_.file_name1 = surface_.text("FileNameEdit1");
  state_.file_name2 = surface_.text("FileNameEdit2");
}

void MainWindowBehaviour::show_panes() {
  surface_.show_pane(source_view, state_.source_view);
  surface_.show_pane(result_view, state_.result_view);
}

void MainWindowBehaviour::show_state() {
  show_panes();
  for (const ControlDesign& control : main_window_design().controls) {
    if (control.enabled == Enabled::by_commands) {
      surface_.set_enabled(control.name, control_enabled(state_.enabled, control));
    }
  }
  surface_.set_text(output_field, state_.file_name3);
}

template <typename Command>
void MainWindowBehaviour::run(Command command) {
  read_fields();
  const bool completed = run_command(host_, command);
  show_state();
  if (!completed) show_failed_line();
}

void MainWindowBehaviour::show_failed_line() {
  // The error report's text is fixed: the line and what is wrong there are shown beside it.
  if (state_.failed_line == 0) return;
  const std::uint64_t view_line = state_.view_line_of(state_.failed_line);
  if (view_line != 0) surface_.select_line(source_view, static_cast<std::size_t>(view_line - 1));
  if (!state_.failure_hint.empty()) {
    host_.show_message("Строка " + std::to_string(state_.failed_line) + ": " + state_.failure_hint + ".");
  }
}

void MainWindowBehaviour::Button1Click() {
  run([this] {
    const LoadResult loaded = load_point_list(state_, host_);
    if (loaded == LoadResult::field_empty) surface_.set_focus("FileNameEdit1");
    // The import runs inside the command, so its outcome is settled before run() shows the state.
    if (loaded == LoadResult::table) import_table();
  });
}

void MainWindowBehaviour::import_table() {
  // The import window holds the only reference to the bytes while it is open.
  PendingTable& table = *state_.pending_table;
  TableImportBehaviour import(table.bytes, table.recognised, std::exchange(table.proposed, std::nullopt), &table.sheets,
                              table.sheet);
  if (surface_.import_table(import) && import.can_convert()) {
    settle_pending_table(state_);  // the window converts only once its doubts are settled
    take_pending_conversion(state_, import.take_conversion());  // the window has converted it already
  } else {
    cancel_pending_table(state_);
  }
}

void MainWindowBehaviour::Button2Click() {
  run([this] {
    if (load_coordinate_list(state_, host_) == LoadResult::field_empty) surface_.set_focus("FileNameEdit2");
  });
}

void MainWindowBehaviour::Button3Click() {
  run([this] {
    state_.findings = {};  // a run that stops before the normalisation finds nothing
    normalise_source(state_, host_);
  });
  // After the window shows the normalised list, so the user sees it behind the box.
  // The box breaks its lines itself at any space: broken here first, between entries.
  if (state_.findings.any_warning()) host_.show_warning(break_box_lines(warning_box_text(state_.points, state_.findings)));
}

void MainWindowBehaviour::Button4Click() {
  run([this] { prepare_idx(state_, host_); });
}

void MainWindowBehaviour::Button5Click() {
  run([this] { save_result(state_, host_); });
}

void MainWindowBehaviour::Button6Click() { surface_.show_guide(); }

std::string incomplete_list_note(const MainState& state) {
  if (state.points_complete) return {};
  if (state.failed_line == 0) return "Список неполон: «Упорядочить» остановилось, не дойдя до конца.";
  const std::string where = "Список неполон: «Упорядочить» остановилось на строке " + std::to_string(state.failed_line);
  return state.failure_hint.empty() ? where + "." : where + ": " + state.failure_hint + ".";
}

// Runs no pipeline command and does not read the fields: the plan gets the points and findings as
// the last commands left them.
void MainWindowBehaviour::PlanButtonClick() {
  surface_.show_plan(state_.points, state_.findings, incomplete_list_note(state_));
}

void MainWindowBehaviour::BitBtn1Click() { surface_.close_window(); }

}  // namespace korvani::ui
