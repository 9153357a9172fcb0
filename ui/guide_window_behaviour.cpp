/*
 * Keeps the text, rectangle and visibility of the guide's panes in two arrays and passes them to
 * the surface. The constructor only fills the arrays, so start() has to run before the surface
 * receives anything. Later a click is looked up by control name and runs its handler; the pane
 * buttons share one routine that reads its moves from the design's table. The remaining handlers
 * write the practice files and hide the window.
 */
#include "ui/guide_window_behaviour.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "pipeline/commands/practice_files.h"
#include "ui/click_table.h"
#include "ui/control_enabling.h"
#include "ui/design.h"
#include "ui/fixed_texts.h"

namespace korvani::ui {

namespace {

std::string pane_name(int number) { return "Memo" + std::to_string(number); }

Rect home_place(int number) { return guide_window_design().control(pane_name(number)).place; }

// Keep the array's size equal to the number of entries: a larger size leaves a blank name with a
// null handler, a smaller one does not compile.
constexpr std::array<std::pair<std::string_view, void (GuideWindowBehaviour::*)()>, 7> command_of_control = {{
    {"Button1", &GuideWindowBehaviour::Button1Click},
    {"Button2", &GuideWindowBehaviour::Button2Click},
    {"Button3", &GuideWindowBehaviour::Button3Click},
    {"Button4", &GuideWindowBehaviour::Button4Click},
    {"Button5", &GuideWindowBehaviour::Button5Click},
    {"Button6", &GuideWindowBehaviour::Button6Click},
    {"BitBtn1", &GuideWindowBehaviour::BitBtn1Click},
}};

// Pane numbers start at 1 and array positions at 0, so pane 5 gives 4, while 0 and 6 throw before
// an array is touched.
std::size_t index(int number) {
  if (number < 1 || number > GuideWindowBehaviour::pane_count) {
    throw std::out_of_range("the guide has no pane " + pane_name(number));
  }
  return static_cast<std::size_t>(number - 1);
}

}  // namespace

GuideWindowBehaviour::GuideWindowBehaviour(GuideWindowSurface& surface, Host& boxes)
    : surface_(surface), host_(boxes) {
  // The order here decides the pane: the second text becomes Memo2, and Button6Click relies on
  // that.
  const std::string_view texts[pane_count] = {fixed_text::manual(), fixed_text::sample_point_list(),
                                              fixed_text::sample_coordinate_list(),
                                              fixed_text::sample_normalised_list(), fixed_text::sample_idx()};
  for (int number = 1; number <= pane_count; ++number) {
    texts_[index(number)].set_text(std::string(texts[number - 1]));
    places_[index(number)] = {home_place(number), false};
  }
}

void GuideWindowBehaviour::start() {
  for (const ControlDesign& control : guide_window_design().controls) {
    surface_.set_enabled(control.name, enabled_at_start(control));
  }
  for (int number = 1; number <= pane_count; ++number) {
    surface_.show_pane(pane_name(number), texts_[index(number)]);
    surface_.place(pane_name(number), places_[index(number)].place, places_[index(number)].visible);
  }
}

void GuideWindowBehaviour::click(std::string_view control) {
  run_click<GuideWindowBehaviour>(command_of_control, *this, control);
}

const PaneText& GuideWindowBehaviour::pane_text(int number) const { return texts_[index(number)]; }

const PanePlace& GuideWindowBehaviour::pane_place(int number) const { return places_[index(number)]; }

// The index is checked first, so a bad number throws with both the record and the surface
// unchanged.
void GuideWindowBehaviour::set_place(int number, const PanePlace& place) {
  places_[index(number)] = place;
  surface_.place(pane_name(number), place.place, place.visible);
}

void GuideWindowBehaviour::bring_into_view(int number, const Rect& place) {
  set_place(number, {place, true});
  // Where two panes in view overlap, the one brought last is drawn on top.
  surface_.raise(pane_name(number));
}

// The rectangle comes from the design again, so wherever a button had moved the pane is forgotten.
void GuideWindowBehaviour::send_home(int number) { set_place(number, {home_place(number), false}); }

void GuideWindowBehaviour::press_pane_button(std::string_view button) {
  for (const PaneButtonDesign& design : guide_pane_buttons()) {
    if (design.button != button) continue;
    bring_into_view(design.pane, design.place);
    // Sending home comes last, so a pane listed here ends hidden even if it was the one just
    // brought.
    for (const int number : design.sent_home) send_home(number);
  }
}

void GuideWindowBehaviour::Button1Click() { press_pane_button("Button1"); }
void GuideWindowBehaviour::Button2Click() { press_pane_button("Button2"); }
void GuideWindowBehaviour::Button3Click() { press_pane_button("Button3"); }
void GuideWindowBehaviour::Button4Click() { press_pane_button("Button4"); }
void GuideWindowBehaviour::Button5Click() { press_pane_button("Button5"); }

void GuideWindowBehaviour::Button6Click() {
  const std::string folder = surface_.text("DirectoryEdit1");
  if (folder.empty()) {
    host_.show_message("В окне слева от этой кнопки необходимо выбрать папку для файлов TEST");
    surface_.set_focus("DirectoryEdit1");
    return;
  }
  // The two samples come from the stored pane texts, the same ones start() shows.
  run_command(host_, [&] { write_practice_files(folder, pane_text(2), pane_text(3), host_); });
}

void GuideWindowBehaviour::BitBtn1Click() { surface_.hide_window(); }

// Hiding leaves the stored places alone, so the arrangement of panes is kept.
void GuideWindowBehaviour::dismiss() { BitBtn1Click(); }

}  // namespace korvani::ui
