#include "pipeline/load_source.h"

#include "pipeline/working_set.h"

namespace korvani {

namespace {

struct SourceRoles {
  const std::string& (*field)(const MainState&);
  const char* empty_message;
  void (Enabling::*loaded)();
  const std::string& kind;
};

const std::string& point_field(const MainState& s) { return s.file_name1; }
const std::string& coordinate_field(const MainState& s) { return s.file_name2; }

const SourceRoles point_roles{point_field, "Необходимо выбрать файл LeicaIdx.txt",
                              &Enabling::point_list_loaded, SourceKind::point_list};
const SourceRoles coordinate_roles{coordinate_field, "Необходимо выбрать файл LeicaIdx.akt",
                                   &Enabling::coordinate_list_loaded, SourceKind::coordinate_list};

std::string working_file_refusal(const std::string& name) {
  return "Файл \"" + name +
         "\" — рабочий файл программы: Korvani перезаписывает и удаляет его. "
         "Переименуйте список или перенесите его в другую папку.";
}

LoadResult load(MainState& state, Host& host, const SourceRoles& roles) {
  const std::string name = roles.field(state);
  if (name.empty()) {
    host.show_message(roles.empty_message);
    return LoadResult::field_empty;
  }
  if (is_working_file(name)) {
    host.refuse(working_file_refusal(name));
    return LoadResult::working_file;
  }
  // The view's text is replaced only once the whole file has been read: a load that fails
  // leaves the window, the kept entries and the plan's list as they were.
  state.source_view.load_from_file(name, FileOrigin::chosen_by_user);
  state.replaced_lines = state.source_view.replaced_lines();
  state.source_lines.clear();  // the view holds the file's own lines
  state.points.clear();
  state.findings = {};
  state.points_complete = true;
  (state.enabled.*roles.loaded)();
  state.file_name3 = name + ".idx";
  state.source_kind.set(roles.kind);
  return LoadResult::loaded;
}

}  // namespace

LoadResult load_point_list(MainState& state, Host& host) { return load(state, host, point_roles); }

LoadResult load_coordinate_list(MainState& state, Host& host) {
  return load(state, host, coordinate_roles);
}

}  // namespace korvani
