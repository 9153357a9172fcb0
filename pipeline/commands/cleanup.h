#pragma once
// How a command ends a stage, whether the stage failed or not: what the stage wrote is shown,
// the files it holds are closed, and the failure that stopped it is the one reported.

#include <exception>
#include <initializer_list>
#include <utility>

#include "pipeline/files/text_file.h"

namespace korvani {

// Runs the stage; then show, the step that shows what the stage wrote, also after a failure of
// the stage; then closes each of the files that is still open. Rethrows the first failure of
// all these: a failure of show or of a close is reported only when nothing failed before it.
template <typename Stage, typename Show>
void run_stage(Stage&& stage, Show&& show, std::initializer_list<TextFile*> files) {
  std::exception_ptr failure;
  const auto keep_first = [&failure](auto&& step) {
    try {
      step();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  };
  keep_first(std::forward<Stage>(stage));
  keep_first(std::forward<Show>(show));
  for (TextFile* file : files) {
    if (file->is_open()) keep_first([file] { file->close_file(); });
  }
  if (failure) std::rethrow_exception(failure);
}

// The same for a stage with nothing to show.
template <typename Stage>
void run_stage(Stage&& stage, std::initializer_list<TextFile*> files) {
  run_stage(std::forward<Stage>(stage), [] {}, files);
}

}  // namespace korvani
