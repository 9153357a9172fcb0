#include "pipeline/commands/working_folder.h"

#include "pipeline/files/file_system.h"

namespace korvani {

bool hold_working_folder(MainState& state, Host& host) {
  if (state.folder_lock.hold()) return true;
  host.refuse("В папке «" + file_system().current_directory() +
              "» уже работает другая копия Korvani или korvani-convert, и её рабочие файлы лежат здесь. "
              "Дождитесь, пока она сохранит результат или будет закрыта, либо запустите Korvani из другой папки.");
  return false;
}

}  // namespace korvani
