#pragma once
// Everything the main window holds that the commands read or change: the two panes, the
// three file-name fields, the kind of the loaded source and which controls are enabled.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/checks/findings.h"
#include "pipeline/files/working_set.h"
#include "pipeline/pane_text.h"
#include "pipeline/point_list.h"
#include "pipeline/table/table_import.h"
#include "pipeline/workbook/workbook.h"

namespace korvani {

// What the user may do, named after what it allows; the window layer maps it onto the
// controls. Only a command that reaches its end changes it, and only a load disables: the other
// kind of source, and «Подготовить» and «Сохранить» until «Упорядочить» has run on the list it
// loaded, so no IDX is ever written from the list before it.
struct Enabling {
  bool load_point_list = true;
  bool load_coordinate_list = true;
  bool normalise = false;
  bool prepare = false;  // the IDX text
  bool save = false;
  // The plan of what the last «Упорядочить» made of the loaded list: it writes nothing, so a load
  // leaves it enabled, and after one that stopped part-way it shows how far it got.
  bool plan = false;
  bool point_list_field = true;
  bool coordinate_list_field = true;

  void point_list_loaded() {
    load_coordinate_list = false;
    coordinate_list_field = false;
    source_loaded();
  }
  void coordinate_list_loaded() {
    load_point_list = false;
    point_list_field = false;
    source_loaded();
  }
  void normalised() {
    plan = true;
    prepare = true;
  }
  // An «Упорядочить» that stopped on a line it could not read: the plan says where.
  void normalise_stopped() { plan = true; }
  void idx_prepared() { save = true; }

  bool operator==(const Enabling&) const = default;

 private:
  void source_loaded() {
    normalise = true;
    prepare = false;
    save = false;
  }
};

// The result view's text at start: a single empty line.
inline PaneText single_empty_line() {
  PaneText text;
  text.set_text("\r\n");
  return text;
}

// A point list that the load found to be a table: the file's bytes and the settings it was
// recognised with, kept until the surveyor converts it or cancels (load_source.h).
struct PendingTable {
  std::string name;
  std::string bytes;
  // How it reads: the settings proposed and whether they are sure.
  TableRecognition recognised;
  // The table converted under the settings proposed as it was read, when it could be: taken by the first
  // conversion under them.
  std::optional<TableConversion> proposed;
  // A workbook's sheets, when the table is one of them (bytes then hold its text): sheet.
  std::vector<WorkbookSheet> sheets;
  std::size_t sheet = 0;
};

struct MainState {
  PaneText source_view;  // left pane
  PaneText result_view = single_empty_line();  // right pane
  std::string file_name1;  // point list, as the field holds it
  std::string file_name2;  // coordinate list
  std::string file_name3;  // output name
  SourceKind source_kind;
  Enabling enabled;
  // For every line of the source view, the line of the loaded file it came from (its first
  // line being 1); empty while the view holds the loaded file's own lines.
  std::vector<std::uint32_t> source_lines;
  // The entries of the last successful «Упорядочить» and what the checks found in them; empty
  // before, and after a load or a failed «Упорядочить».
  PointList points;
  Findings findings;
  // False while the entries are those of an «Упорядочить» that stopped part-way.
  bool points_complete = true;
  // What the conversion of a coordinate list found as it read the list (lines it skipped or
  // read otherwise than they look); kept with the converted list until the next load.
  std::vector<Finding> reading_findings;
  // The first line of the normalised point list (the count line) as the loaded file has it, and
  // its line there: what the checks need beside the entries.
  std::string count_line;
  std::uint32_t count_line_number = 0;
  // What the last «Упорядочить» met on the entries' lines, in order, and the loaded file's line
  // of an end mark that left lines of text unread, with how many (0: none).
  std::vector<EntryNote> entry_notes;
  std::uint32_t end_mark_line = 0;
  std::uint64_t lines_after_end_mark = 0;
  // Set by a run that checks the list itself, after «Упорядочить» (the command line checks it
  // while «Подготовить» runs): «Упорядочить» then leaves the findings empty.
  bool checked_by_caller = false;
  // The loaded file's line at which the last command stopped on an entry it could not read;
  // 0 when it did not stop on one.
  std::uint32_t failed_line = 0;
  // What is wrong at failed_line and how to mend it, where the command could tell; else empty.
  std::string failure_hint;
  // The loaded file's lines in which bytes that are not UTF-8 show as "?", in order.
  std::vector<std::uint32_t> replaced_lines;
  // Set by a load that found a table; nothing else has changed yet.
  std::optional<PendingTable> pending_table;
  // Held while this program's working files are in the folder (working_set.h).
  FolderLock folder_lock;

  // The loaded file's line of a line of the source view (0 where none is known).
  std::uint32_t source_line(std::uint64_t view_line) const {
    if (source_lines.empty()) return static_cast<std::uint32_t>(view_line);
    return view_line >= 1 && view_line <= source_lines.size() ? source_lines[view_line - 1] : 0;
  }
  // The line of the source view (from 1) that shows that line of the loaded file; 0 where none does.
  std::uint64_t view_line_of(std::uint32_t line) const {
    if (source_lines.empty()) return line;
    const auto found = std::find(source_lines.begin(), source_lines.end(), line);
    return found == source_lines.end() ? 0 : static_cast<std::uint64_t>(found - source_lines.begin()) + 1;
  }
};

}  // namespace korvani
