#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::read_file;
using testing::ScriptedHost;
using testing::TempDir;

using Files = std::set<std::string>;

// A main window after the sample point list was loaded, normalised and prepared.
class Save : public ::testing::Test {
 protected:
  void SetUp() override {
    state = testing::loaded_point_list(testing::guide_text("sample_points.txt"));
    ScriptedHost setup;
    normalise_source(state, setup);
    prepare_idx(state, setup);
    ASSERT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt", "01.idx"}));
    enabled_before = state.enabled;
  }

  bool press() {
    return run_command(host, [&] { save_result(state, host); });
  }

  TempDir dir;
  ScriptedHost host;
  MainState state;
  Enabling enabled_before;
};

TEST_F(Save, WritesTheResultViewShowsWhereAndRemovesTheWorkingFiles) {
  // Files of an earlier run that this command does not own stay.
  testing::write_file("00v.txt", "earlier\r\n");
  testing::write_file("00.akt", "earlier\r\n");

  ASSERT_TRUE(press()) << host.errors.front();

  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), state.result_view.whole_text());
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. в файлеsrc/LeicaIdx.txt.idx"});
  EXPECT_EQ(testing::working_files_present(), (Files{"00.akt", "00v.txt"}));
  EXPECT_EQ(state.enabled, enabled_before);
  EXPECT_EQ(state.result_view.whole_text(), testing::guide_text("sample_idx.txt"));
}

TEST_F(Save, ExistingOutputIsOverwrittenWithoutAQuestion) {
  testing::write_file("src/LeicaIdx.txt.idx", std::string(10000, 'x'));
  ASSERT_TRUE(press());
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
  EXPECT_TRUE(host.questions.empty());
}

TEST_F(Save, SecondPressWritesAgainAndMissesNoFile) {
  ASSERT_TRUE(press());
  std::filesystem::remove("src/LeicaIdx.txt.idx");
  ASSERT_TRUE(press());
  EXPECT_TRUE(host.errors.empty());
  EXPECT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
}

TEST_F(Save, PrepareAfterSaveFindsNoListAndEndsTheProgram) {
  ASSERT_TRUE(press());
  host.messages.clear();
  EXPECT_THROW(run_command(host, [&] { prepare_idx(state, host); }), testing::ProgramEnded);
  EXPECT_EQ(host.messages, std::vector<std::string>{"В каталоге нет файла 00.txt"});
}

TEST_F(Save, CyrillicOutputNameIsShownAsTheFieldHoldsIt) {
  state.file_name3 = "src/Точки.txt.idx";
  ASSERT_TRUE(press());
  // The name is UTF-8 text: read the file back by that name on every system.
  EXPECT_EQ(read_file(std::filesystem::path(u8"src/Точки.txt.idx")), testing::guide_text("sample_idx.txt"));
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. в файлеsrc/Точки.txt.idx"});
}

TEST_F(Save, OutputFolderMissingReportsItAndDeletesNothing) {
  state.file_name3 = "absent/LeicaIdx.txt.idx";

  EXPECT_FALSE(press());

  EXPECT_EQ(host.errors, std::vector<std::string>{"Unable to create file \"absent/LeicaIdx.txt.idx\""});
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt", "01.idx"}));
}

TEST_F(Save, HeldWorkingFileStopsTheDeletionThere) {
  // Another program holding "00.txt" open; the platform's lock keeps it from being deleted.
  Handle held = 0;
  ASSERT_EQ(platform_file_system().open_read("00.txt", held), 0);

  EXPECT_FALSE(press());
  ASSERT_EQ(platform_file_system().close(held), 0);

  EXPECT_EQ(host.errors, std::vector<std::string>{"Access denied"});
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. в файлеsrc/LeicaIdx.txt.idx"});
  EXPECT_EQ(testing::working_files_present(), (Files{"00.txt", "01.idx"}));
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
}

}  // namespace
}  // namespace korvani
