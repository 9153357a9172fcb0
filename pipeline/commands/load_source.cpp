#include "pipeline/commands/load_source.h"

#include <algorithm>
#include <stdexcept>

#include "pipeline/files/working_set.h"
#include "pipeline/table/table_conversion.h"
#include "pipeline/workbook/workbook_kind.h"

namespace korvani {

namespace {

struct SourceRoles {
  const std::string& (*field)(const MainState&);
  const char* empty_message;
  void (Enabling::*loaded)();
  const std::string& kind;
  bool may_be_table;  // a spreadsheet's table comes in as a point list
};

const std::string& point_field(const MainState& s) { return s.file_name1; }
const std::string& coordinate_field(const MainState& s) { return s.file_name2; }

const SourceRoles point_roles{point_field, "Необходимо выбрать файл LeicaIdx.txt",
                              &Enabling::point_list_loaded, SourceKind::point_list, true};
const SourceRoles coordinate_roles{coordinate_field, "Необходимо выбрать файл LeicaIdx.akt",
                                   &Enabling::coordinate_list_loaded, SourceKind::coordinate_list, false};

std::string working_file_refusal(const std::string& name) {
  return "Файл \"" + name +
         "\" — рабочий файл программы: Korvani перезаписывает и удаляет его. "
         "Переименуйте список или перенесите его в другую папку.";
}

std::string output_refusal(const std::string& name) {
  return "Список \"" + name + "\" сохранился бы в \"" + name +
         ".idx\" — под именем рабочего файла программы, который Korvani удаляет после сохранения. "
         "Переименуйте список или перенесите его в другую папку.";
}

// What a load changes once the source view holds the source.
void take_loaded_source(MainState& state, const SourceRoles& roles, const std::string& name) {
  state.points.clear();
  state.findings = {};
  state.reading_findings.clear();
  state.points_complete = true;
  (state.enabled.*roles.loaded)();
  state.file_name3 = output_name(name);
  state.source_kind.set(roles.kind);
}

// The same once the source view holds the file's own lines.
void take_loaded_file(MainState& state, const SourceRoles& roles, const std::string& name) {
  state.replaced_lines = state.source_view.replaced_lines();
  state.source_lines.clear();
  take_loaded_source(state, roles, name);
}

// A workbook loaded as a point list: its sheets are read whole, and the first with data waits
// as the table (the bytes of the file are needed no more).
LoadResult load_workbook(MainState& state, Host& host, const std::string& name, const std::string& bytes,
                         const TableChoices* as_table) {
  const WorkbookKind kind = recognise_workbook(bytes);
  if (kind != WorkbookKind::xlsx && kind != WorkbookKind::ods) {
    host.refuse(workbook_refusal(name, kind));
    return LoadResult::refused;
  }
  PendingTable table;
  try {
    table.sheets = read_workbook(bytes, kind);
  } catch (const WorkbookError& e) {
    host.refuse(workbook_unreadable(name, e.what()));
    return LoadResult::refused;
  }
  table.name = name;
  state.pending_table = std::move(table);
  choose_pending_sheet(state, first_sheet_with_data(state.pending_table->sheets), as_table);
  return LoadResult::table;
}

// as_table: the choices under which a point list is read as a table whatever it looks like.
LoadResult load(MainState& state, Host& host, const SourceRoles& roles, const TableChoices* as_table = nullptr) {
  const std::string name = roles.field(state);
  if (name.empty()) {
    host.show_message(roles.empty_message);
    return LoadResult::field_empty;
  }
  if (const std::string refusal = source_refusal(name); !refusal.empty()) {
    host.refuse(refusal);
    return LoadResult::working_file;
  }
  // The view's text is replaced only once the whole file has been read: a load that fails
  // leaves the window, the kept entries and the plan's list as they were.
  // A file that starts as a ZIP archive or an OLE compound file is read whole as bytes and told
  // by them: a workbook is no list of text, whatever its name.
  std::string bytes;
  bool archive = false;
  if (!roles.may_be_table) {
    const auto is_archive = [&](std::string_view start) { return archive = starts_as_archive(start); };
    if (!state.source_view.load_unless(name, FileOrigin::chosen_by_user, archive_signature_size, is_archive, bytes)) {
      host.refuse(workbook_refusal(name, recognise_workbook(bytes)));
      return LoadResult::refused;
    }
  } else {
    // A point list is decoded as it is read; only a table is kept as bytes.
    std::optional<TableRecognition> recognised;
    const auto is_table = [&](std::string_view start) {
      if ((archive = starts_as_archive(start))) return true;
      recognised = as_table ? recognise_table(start, *as_table) : recognise_table(start);
      return recognised.has_value();
    };
    // A table is converted under the settings proposed while its blocks are fresh in memory.
    std::optional<TableConverter> converter;
    std::optional<TableConversion> proposed;
    std::size_t converted = 0;
    const auto convert = [&](std::string_view so_far, std::uint64_t size, bool last) {
      if (archive) return;
      const TableSettings& settings = recognised->settings;
      if (!is_ascii_based(settings.encoding)) return;  // decoded whole, once it is all read
      if (!converter) converter.emplace(settings, std::max<std::size_t>(so_far.size(), size));
      converted += converter->convert(so_far.substr(converted), last);
      if (last) proposed = converter->finish();
    };
    if (!state.source_view.load_unless(name, FileOrigin::chosen_by_user, recognised_from, is_table, bytes, convert)) {
      if (archive) return load_workbook(state, host, name, bytes, as_table);
      state.pending_table = PendingTable{name, std::move(bytes), std::move(*recognised), std::move(proposed), {}, 0};
      return LoadResult::table;
    }
  }
  take_loaded_file(state, roles, name);
  return LoadResult::loaded;
}

}  // namespace

std::string source_refusal(const std::string& name) {
  if (is_working_file(name)) return working_file_refusal(name);
  if (is_working_file_name(output_name(name))) return output_refusal(name);
  return {};
}

void choose_pending_sheet(MainState& state, std::size_t sheet, const TableChoices* given) {
  if (!state.pending_table || state.pending_table->sheets.empty()) throw std::logic_error("no workbook is waiting");
  PendingTable& table = *state.pending_table;
  table.sheet = std::min(sheet, table.sheets.size() - 1);
  table.bytes = table.sheets[table.sheet].text;
  table.recognised = recognise_table(table.bytes, sheet_choices(given ? *given : TableChoices{}));
  table.proposed.reset();
}

LoadResult load_point_list(MainState& state, Host& host) { return load(state, host, point_roles); }

LoadResult load_point_list_as_table(MainState& state, Host& host, const TableChoices& given) {
  return load(state, host, point_roles, &given);
}

LoadResult load_coordinate_list(MainState& state, Host& host) { return load(state, host, coordinate_roles); }

void load_pending_as_it_is(MainState& state) {
  if (!state.pending_table) throw std::logic_error("no table is waiting to be loaded");
  PendingTable table = std::move(*state.pending_table);
  state.pending_table.reset();
  state.source_view.set_from_file_bytes(table.bytes);
  take_loaded_file(state, point_roles, table.name);
}

namespace {

// The pending table, when it may be taken: a reading in doubt needs the surveyor's word first.
PendingTable& table_to_take(MainState& state) {
  if (!state.pending_table) throw std::logic_error("no table is waiting to be converted");
  if (!state.pending_table->recognised.sure()) throw std::logic_error("a table read in doubt was taken unsettled");
  return *state.pending_table;
}

}  // namespace

void settle_pending_table(MainState& state) {
  if (!state.pending_table) throw std::logic_error("no table is waiting to be settled");
  state.pending_table->recognised.doubts.clear();
}

void take_pending_conversion(MainState& state, TableConversion conversion) {
  table_to_take(state);
  if (conversion.error_count > 0) throw std::logic_error("a table with rows that cannot be read was taken");
  const std::string name = std::move(state.pending_table->name);
  state.pending_table.reset();
  state.source_view.set_text(std::move(conversion.point_list));
  state.replaced_lines.clear();
  state.source_lines = std::move(conversion.source_lines);
  take_loaded_source(state, point_roles, name);
}

TableConversion convert_pending_table(MainState& state, const TableSettings& settings) {
  PendingTable& table = table_to_take(state);
  TableConversion conversion = table.proposed && settings == table.recognised.settings ? std::move(*table.proposed)
                                                                           : convert_table(table.bytes, settings);
  table.proposed.reset();
  if (conversion.error_count > 0) return conversion;
  TableConversion counts;
  counts.points = conversion.points;
  take_pending_conversion(state, std::move(conversion));
  return counts;
}

}  // namespace korvani
