#pragma once
// Shared pieces of the tests that drive the main window's commands headless: a source file beside
// the working files, loading it as the user would, and which working files are present.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "pipeline/commands/load_source.h"
#include "pipeline/commands/main_state.h"
#include "pipeline/commands/normalise.h"
#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"
#include "pipeline/files/working_set.h"
#include "pipeline/host.h"
#include "tests/support/test_support.h"

namespace korvani::testing {

// The source lives in a folder of its own, so the current directory holds only working files.
inline std::string write_source(const std::string& file_name, const std::string& bytes) {
  std::filesystem::create_directories("src");
  const std::string name = "src/" + file_name;
  write_file(name, bytes);
  return name;
}

// A main window after "Читать из файла LeicaIdx.txt" on a file holding these bytes, loaded as
// they are even where they read as a table (as the command line does without --table).
inline MainState loaded_point_list(const std::string& bytes) {
  MainState state;
  ScriptedHost host;
  state.file_name1 = write_source("LeicaIdx.txt", bytes);
  const LoadResult loaded = load_point_list(state, host);
  if (loaded == LoadResult::table) load_pending_as_it_is(state);
  if (loaded != LoadResult::loaded && loaded != LoadResult::table) ADD_FAILURE() << "point list not loaded";
  return state;
}

// The same after "Читать из файла LeicaIdx.akt".
inline MainState loaded_coordinate_list(const std::string& bytes) {
  MainState state;
  ScriptedHost host;
  state.file_name2 = write_source("LeicaIdx.akt", bytes);
  if (load_coordinate_list(state, host) != LoadResult::loaded) {
    ADD_FAILURE() << "coordinate list not loaded";
  }
  return state;
}

// Which of the five working files exist in the current directory.
inline std::set<std::string> working_files_present() {
  std::set<std::string> present;
  for (const std::string& name :
       {working_file::coordinate_copy, working_file::intermediate, working_file::backup,
        working_file::point_list, working_file::idx}) {
    if (std::filesystem::exists(name)) present.insert(name);
  }
  return present;
}

// The platform's file system, except that some names are not seen by the existence test
// and some cannot be removed (as when another program or a virus scanner holds them).
class RefusingFileSystem : public ForwardingFileSystem {
 public:
  std::set<std::string> hidden;
  std::set<std::string> undeletable;

  bool is_file(const std::string& name) override {
    return !hidden.contains(name) && ForwardingFileSystem::is_file(name);
  }
  int remove(const std::string& name) override {
    if (undeletable.contains(name)) return code::access_denied;
    return ForwardingFileSystem::remove(name);
  }
};

// A test of «Упорядочить» in a folder of its own, boxes answered by the host.
class NormaliseTest : public ::testing::Test {
 protected:
  // Presses «Упорядочить»; true when the command ran to its end.
  bool press(MainState& state) {
    return run_command(host, [&] { normalise_source(state, host); });
  }

  TempDir dir;
  ScriptedHost host;
};

}  // namespace korvani::testing
