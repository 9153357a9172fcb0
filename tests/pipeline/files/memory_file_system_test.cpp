// The file system held in memory: it shares and refuses files as the platform does, and the whole
// road through it, read a few bytes at a time, gives the bytes it gives on the disk.

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <map>
#include <string>

#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/normalise.h"
#include "pipeline/files/file_error.h"
#include "tests/pipeline/commands/command_steps.h"
#include "tests/support/memory_file_system.h"

namespace korvani {
namespace {

using testing::MemoryFileSystem;
using testing::ScriptedHost;

TEST(MemoryFileSystem, RefusesWhatThePlatformRefuses) {
  const struct {
    const char* held_open;  // "r" or "w": how "a.txt" is held while the call is made; "" not held
    int (*call)(MemoryFileSystem&);
    int code;
    const char* why;
  } rows[] = {
      {"", [](MemoryFileSystem& fs) { Handle h; return fs.open_read("missing.txt", h); }, code::file_not_found,
       "a missing file is not opened for reading"},
      {"", [](MemoryFileSystem& fs) { return fs.remove("missing.txt"); }, code::file_not_found,
       "a missing file is not removed"},
      {"r", [](MemoryFileSystem& fs) { Handle h; return fs.open_read("a.txt", h); }, 0, "readers share a file"},
      {"r", [](MemoryFileSystem& fs) { Handle h; return fs.open_write("a.txt", h); }, code::access_denied,
       "a file being read is not emptied"},
      {"w", [](MemoryFileSystem& fs) { Handle h; return fs.open_read("a.txt", h); }, code::access_denied,
       "a file being written is not read"},
      {"w", [](MemoryFileSystem& fs) { Handle h; return fs.open_write("a.txt", h); }, code::access_denied,
       "a file has one writer"},
      {"r", [](MemoryFileSystem& fs) { return fs.remove("a.txt"); }, code::access_denied,
       "a file held open stays"},
      {"", [](MemoryFileSystem& fs) { return fs.close(42); }, code::invalid_handle, "a handle never given"},
  };
  for (const auto& row : rows) {
    MemoryFileSystem fs;
    fs.files["a.txt"] = "abc";
    Handle held = 0;
    const std::string how = row.held_open;
    if (how == "r") {
      ASSERT_EQ(fs.open_read("a.txt", held), 0) << row.why;
    } else if (how == "w") {
      ASSERT_EQ(fs.open_write("a.txt", held), 0) << row.why;
    }
    EXPECT_EQ(row.call(fs), row.code) << row.why;
  }
}

TEST(MemoryFileSystem, ReadsHandOutAtMostTheChunk) {
  MemoryFileSystem fs;
  fs.files["a.txt"] = "abcdefg";
  fs.read_chunk = 3;
  Handle handle = 0;
  ASSERT_EQ(fs.open_read("a.txt", handle), 0);
  std::string pieces;
  char buffer[16];
  for (std::size_t got = 1; got != 0;) {
    ASSERT_EQ(fs.read(handle, buffer, sizeof buffer, got), 0);
    pieces += std::string(buffer, got) + "|";
  }
  EXPECT_EQ(pieces, "abc|def|g||");
  EXPECT_EQ(fs.close(handle), 0);
  EXPECT_EQ(fs.open_handles(), 0);
}

// Load, Упорядочить, Подготовить and Сохранить as the user presses them, on the file system in use.
void convert(const std::string& source) {
  ScriptedHost host;
  MainState state;
  const bool coordinates = source.ends_with(".akt");
  (coordinates ? state.file_name2 : state.file_name1) = source;
  const bool done = run_command(host, [&] {
    coordinates ? load_coordinate_list(state, host) : load_point_list(state, host);
    normalise_source(state, host);
    prepare_idx(state, host);
    save_result(state, host);
  });
  ASSERT_TRUE(done) << host.errors.front();
}

TEST(MemoryFileSystem, TheWholeRoadGivesTheBytesOfTheDisk) {
  for (const auto& [source, sample] : {std::pair{"LeicaIdx.txt", "sample_points.txt"},
                                       std::pair{"LeicaIdx.akt", "sample_coordinates.txt"}}) {
    const std::string bytes = testing::guide_text(sample);
    std::string on_disk;
    {
      testing::TempDir dir;
      const std::string name = testing::write_source(source, bytes);
      convert(name);
      on_disk = testing::read_file(name + ".idx");
    }
    // Whole reads, reads of one byte, and reads that end inside a CR LF or a number.
    for (const std::size_t chunk : {std::numeric_limits<std::size_t>::max(), std::size_t{1}, std::size_t{7}}) {
      MemoryFileSystem fs;
      fs.read_chunk = chunk;
      fs.files[source] = bytes;
      {
        const FileSystemOverride use(fs);
        convert(source);
      }
      const std::map<std::string, std::string> expected = {{source, bytes}, {source + std::string(".idx"), on_disk}};
      EXPECT_EQ(fs.files, expected) << source << " read " << chunk << " bytes at a time";
      EXPECT_EQ(fs.open_handles(), 0) << "every file is closed";
    }
  }
}

}  // namespace
}  // namespace korvani
