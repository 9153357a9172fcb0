#include "ui/application_title.h"

namespace korvani::ui {

std::string application_title(const std::string& executable_path) {
  const std::size_t folder_end = executable_path.find_last_of("/\\");
  std::string name = folder_end == std::string::npos ? executable_path : executable_path.substr(folder_end + 1);
  // A leading dot starts a hidden name, not an extension.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace korvani::ui
