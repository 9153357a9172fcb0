#include "pipeline/commands/export.h"

#include "pipeline/commands/working_folder.h"
#include "pipeline/files/text_file.h"
#include "pipeline/files/working_set.h"

namespace korvani {

void save_result(MainState& state, Host& host) {
  if (!hold_working_folder(state, host)) return;
  const std::string name = state.file_name3;
  // Whole or not at all: a full disk or a program ended part-way keeps the earlier output.
  state.result_view.save_replacing(name);
  host.show_message("См. в файле" + name);
  for (const std::string& working : {working_file::backup, working_file::point_list, working_file::idx}) {
    if (file_exists(working)) TextFile(working).erase_file();
  }
  // The working files this program made are gone: another program may work here now.
  state.folder_lock.release();
}

}  // namespace korvani
