#include "pipeline/commands/practice_files.h"

#include "pipeline/files/file_system.h"

namespace korvani {

namespace {

#ifdef _WIN32
constexpr char folder_separator = '\\';
#else
constexpr char folder_separator = '/';
#endif

void write_practice_file(const std::string& folder, const std::string& file_name, const PaneText& text,
                         Host& host) {
  // The folder is used as the user typed it: nothing is trimmed, and a separator the user
  // typed at its end stays, so the system sees two.
  const std::string path = folder + folder_separator + file_name;
  if (file_system().is_file(path) && !host.ask_question("Файл " + file_name + " существует. Перезаписать?", "TEST")) {
    return;  // the user keeps the file there
  }
  text.save_to_file(path);
}

}  // namespace

void write_practice_files(const std::string& folder, const PaneText& point_list, const PaneText& coordinate_list,
                          Host& host) {
  write_practice_file(folder, "LeicaIdx.txt", point_list, host);
  write_practice_file(folder, "LeicaIdx.akt", coordinate_list, host);
  host.show_message("См. файлы в папке" + folder);
}

}  // namespace korvani
