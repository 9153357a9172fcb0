#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace korvani {
namespace {

using testing::read_file;
using testing::ScriptedHost;
using testing::TempDir;

using Files = std::set<std::string>;

// The files of a folder, by name.
Files listing_of(const std::filesystem::path& folder) {
  Files names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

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

// Another program reading the earlier output holds it: the new IDX cannot take its place, the
// earlier one stays, and nothing is left beside it; once it is let go, the save goes through.
TEST_F(Save, AnOutputAnotherProgramHoldsStaysAsItWas) {
  testing::write_file("src/LeicaIdx.txt.idx", "an earlier IDX");
  Handle held = 0;
  ASSERT_EQ(platform_file_system().open_read("src/LeicaIdx.txt.idx", held), 0);

  EXPECT_FALSE(press());
  ASSERT_EQ(platform_file_system().close(held), 0);

  // The message names the folder and says that the file is held.
  EXPECT_EQ(host.errors, std::vector<std::string>{
                             "Unable to create file \"src/LeicaIdx.txt.idx\": в папку «src» нельзя записать — она "
                             "только для чтения, файл занят другой программой или на его месте папка. Выберите "
                             "папку, в которую можно писать, или закройте программу, которая держит файл"});
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), "an earlier IDX");
  EXPECT_EQ(listing_of("src"), (Files{"LeicaIdx.txt", "LeicaIdx.txt.idx"}));
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt", "01.idx"}));

  ASSERT_TRUE(press()) << host.errors.back();
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
}

// A file of the name the save writes first, left by something else, is not touched: the save
// writes beside it under another name.
TEST_F(Save, AFileWhereTheSaveWritesFirstIsLeftAlone) {
  testing::write_file("src/LeicaIdx.txt.idx.tmp", "not ours");
  ASSERT_TRUE(press()) << host.errors.front();
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx.tmp"), "not ours");
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
  EXPECT_EQ(listing_of("src"), (Files{"LeicaIdx.txt", "LeicaIdx.txt.idx", "LeicaIdx.txt.idx.tmp"}));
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


// A generated list whose IDX spans many of the save's blocks.
std::string long_point_list(int points) {
  std::string text = "     " + std::to_string(points) + "\r\n";
  for (int i = 1; i <= points; ++i) text += "pt" + std::to_string(i) + " 593718.950 2324953.470 225.123\r\n";
  return text;
}

// The save replaces the output whole or not at all: every file-system call of «Сохранить» is made
// to fail in turn. Up to the moment the new IDX takes the output's place the earlier output stays
// byte for byte (or stays absent), and nothing else is left beside it; after it, the output is the
// new IDX whole. The output's name is never opened for writing, so a program killed part-way can
// leave no cut file under it.
TEST(SaveFaults, TheOutputIsTheEarlierOneOrTheNewOneWhole) {
  const struct {
    bool earlier_output;
    const char* why;
  } rows[] = {
      {true, "an earlier IDX is there"},
      {false, "no output yet"},
  };
  const std::string earlier = "an earlier good IDX\r\n";
  const std::string output = "src/LeicaIdx.txt.idx";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    int failures_seen = 0;
    for (int k = 1;; ++k) {
      SCOPED_TRACE("call " + std::to_string(k));
      ASSERT_LT(k, 1000) << "the save never stops calling";
      TempDir dir;
      MainState state = testing::loaded_point_list(long_point_list(2000));
      ScriptedHost setup;
      normalise_source(state, setup);
      prepare_idx(state, setup);
      const std::string idx = state.result_view.whole_text();
      if (row.earlier_output) testing::write_file(output, earlier);
      const Files beside = listing_of("src");

      ScriptedHost host;
      testing::FailingFileSystem failing(k, 150);
      testing::RecordingFileSystem recording(failing);
      bool completed = false;
      {
        FileSystemOverride use(recording);
        completed = run_command(host, [&] { save_result(state, host); });
      }
      EXPECT_EQ(failing.open_handles(), 0);
      EXPECT_EQ(recording.count("open_write", output), 0) << "the output is written only under another name";
      Files expected_beside = beside;
      expected_beside.insert("LeicaIdx.txt.idx");
      if (!failing.failed()) {
        EXPECT_TRUE(completed) << (host.errors.empty() ? "" : host.errors.front());
        EXPECT_EQ(testing::read_file(output), idx);
        EXPECT_EQ(listing_of("src"), expected_beside) << "nothing left beside the output";
        if (k > failing.calls()) break;
        continue;
      }
      ++failures_seen;
      const testing::Call& failed = recording.calls.at(static_cast<std::size_t>(k - 1));
      SCOPED_TRACE(failed.operation + " " + failed.name);
      EXPECT_FALSE(completed);
      EXPECT_EQ(host.errors.size(), 1u);
      const bool replaced = host.messages.size() == 1;  // «См. в файле» comes once the output is in place
      if (replaced) {
        EXPECT_EQ(testing::read_file(output), idx) << "a failure after the output took its place";
      } else if (row.earlier_output) {
        EXPECT_EQ(testing::read_file(output), earlier) << "the earlier output stays";
      } else {
        expected_beside.erase("LeicaIdx.txt.idx");
        EXPECT_FALSE(std::filesystem::exists(output));
      }
      EXPECT_EQ(listing_of("src"), expected_beside) << "nothing left beside the output";
    }
    EXPECT_GT(failures_seen, 5);
  }
}

#ifdef __linux__
// A small file system of its own, mounted on a folder for the test's lifetime; not mounted where
// the system does not allow it (mounting needs root).
class SmallDisk {
 public:
  SmallDisk(const std::filesystem::path& folder, const char* size) : folder_(folder) {
    std::filesystem::create_directory(folder);
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) error_ = errno;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  std::string why_not() const { return std::strerror(error_); }

  // Fills the disk with a file, then gives back room for this many bytes.
  void fill_leaving(std::size_t room) {
    const std::string filler = (folder_ / "filler").string();
    std::FILE* file = std::fopen(filler.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string block(4096, 'f');
    std::size_t written = 0;
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size() && std::fflush(file) == 0) {
      written += block.size();
    }
    std::fclose(file);
    ASSERT_GT(written, room);
    std::filesystem::resize_file(filler, written - room);
  }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  int error_ = 0;
};

// The disk fills up while «Сохранить» writes: the error is reported, the earlier output stays
// byte for byte, nothing is left beside it and the working files stay, so the user frees room and
// saves again.
TEST(SaveOnAFullDisk, TheEarlierOutputStaysAndNothingIsLeftBeside) {
  TempDir dir;
  SmallDisk disk(dir.path() / "disk", "256k");
  if (!disk.mounted()) GTEST_SKIP() << "a small tmpfs cannot be mounted here (root is needed): " << disk.why_not();
  testing::write_file("disk/list.txt", long_point_list(1000));
  MainState state;
  ScriptedHost host;
  state.file_name1 = "disk/list.txt";
  ASSERT_EQ(load_point_list(state, host), LoadResult::loaded);
  normalise_source(state, host);
  prepare_idx(state, host);
  const std::string idx = state.result_view.whole_text();
  const std::string earlier = "an earlier good IDX\r\n";
  testing::write_file("disk/list.txt.idx", earlier);
  constexpr std::size_t room = 16 * 1024;
  ASSERT_GT(idx.size(), 4 * room) << "the disk must fill up part-way through the IDX";
  disk.fill_leaving(room);

  EXPECT_FALSE(run_command(host, [&] { save_result(state, host); }));

  EXPECT_EQ(host.errors, std::vector<std::string>{"Disk Full"});
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(testing::read_file("disk/list.txt.idx"), earlier);
  EXPECT_EQ(listing_of("disk"), (Files{"filler", "list.txt", "list.txt.idx"}));
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt", "01.idx"}));

  std::filesystem::remove("disk/filler");
  EXPECT_TRUE(run_command(host, [&] { save_result(state, host); }));
  EXPECT_EQ(testing::read_file("disk/list.txt.idx"), idx);
  EXPECT_EQ(listing_of("disk"), (Files{"list.txt", "list.txt.idx"}));
}
#endif

}  // namespace
}  // namespace korvani
