#pragma once

#include "text_file.h"

namespace korvani {

// Closes a file a failed command still holds. The failure that stopped the command is the
// one reported, so a second failure while closing is not.
inline void close_after_failure(TextFile& file) noexcept {
  if (!file.is_open()) return;
  try {
    file.close_file();
  } catch (...) {
  }
}

}  // namespace korvani
