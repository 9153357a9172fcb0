// Every file-system call a command makes is made to fail once, one run per call: the command
// must report exactly that failure, hold no file open afterwards, enable nothing new and keep
// the files it had written.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/normalise.h"
#include "pipeline/files/file_error.h"
#include "pipeline/files/text_file.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::Call;
using testing::FailingFileSystem;
using testing::RecordingFileSystem;
using testing::ScriptedHost;
using testing::TempDir;

// A code no real failure in a temporary folder gives, so the report can only come from it.
constexpr int injected_code = 150;

// The opens that a pane makes (load from file, save to file), and the step of a replacing save
// that puts the file it wrote in place: their failure has a text of its own naming the file (for
// a replacing save, the output, not the file it writes beside it).
using PaneOpens = std::set<Call>;

std::string expected_report(const Call& failed, const PaneOpens& pane_opens) {
  if (pane_opens.contains(failed)) {
    const std::string named =
        failed.operation == "open_new" ? failed.name.substr(0, failed.name.size() - 4) : failed.name;
    return (failed.operation == "open_read" ? "Unable to open file \"" : "Unable to create file \"") + named +
           "\"";
  }
  // A refused or short hand-over of written bytes is a full disk, whatever the system said.
  if (failed.operation == "write") return "Disk Full";
  return message_for_code(injected_code);
}

struct FaultCase {
  const char* name;
  std::function<MainState()> prepare;  // runs on the real file system in a fresh folder
  std::function<void(MainState&, Host&)> command;
  PaneOpens pane_opens;
  // A failure leaves the window as it was: the source view, its lines, the output name, no table
  // waiting (a load's promise: nothing half-changed).
  bool nothing_changes = false;
};

// A generated list big enough to need several buffers in every file it passes through.
std::string point_list(int points) {
  std::string text = "     " + std::to_string(points) + "\r\n";
  for (int i = 1; i <= points; ++i) {
    text += "  pt" + std::to_string(i) + " 593718.950 2324953.470   225.123\r\n";
  }
  return text;
}

std::string coordinate_list(int points) {
  std::string text = "\r\n\r\n";
  for (int i = 1; i <= points; ++i) text += "   126894.56      336.23\r\n";
  return text;
}

constexpr int points = 3000;

MainState normalised_list() {
  MainState state = testing::loaded_point_list(point_list(points));
  ScriptedHost host;
  normalise_source(state, host);
  return state;
}

MainState prepared_list() {
  MainState state = normalised_list();
  ScriptedHost host;
  prepare_idx(state, host);
  return state;
}

// A spreadsheet's table of that many points in Windows-1251 (";", decimal commas, a header),
// read a line at a time by the converter that follows the load's blocks, or the same as UTF-16,
// which is decoded whole once it is read. Both span several of the load's blocks beyond the
// start it recognises the table from.
std::string spreadsheet_table(int rows) {
  std::string text = "\xC8\xEC\xFF;X;Y;H\r\n";
  // Appended piece by piece: GCC 12 warns of a literal put before a string.
  for (int i = 1; i <= rows; ++i) {
    text.append("\xD2").append(std::to_string(i)).append(";593718,950;2324953,470;225,123\r\n");
  }
  return text;
}

std::string unicode_table(int rows) {
  std::string bytes = "\xFF\xFE";
  std::string text = "Name\tX\tY\tH\r\n";
  for (int i = 1; i <= rows; ++i) {
    text.append("p").append(std::to_string(i)).append("\t593718,950\t2324953,470\t225,123\r\n");
  }
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

constexpr int table_rows = 12000;

// A point list loaded before, then the table named: the load that recognises it and reads it
// through (load_unless, read_rest, the converter following the blocks), then «Преобразовать»
// under the settings proposed, all one command.
MainState table_named(const std::string& bytes) {
  MainState state = testing::loaded_point_list(point_list(10));
  state.file_name1 = testing::write_source("table.csv", bytes);
  return state;
}

void load_and_convert_table(MainState& state, Host& host) {
  if (load_point_list(state, host) != LoadResult::table) throw std::logic_error("the table was not taken for one");
  const TableSettings settings = state.pending_table->recognised.settings;
  if (convert_pending_table(state, settings).points != table_rows) throw std::logic_error("not every row converted");
}

const std::string point_source = "src/LeicaIdx.txt";
const std::string coordinate_source = "src/LeicaIdx.akt";

const FaultCase fault_cases[] = {
    {"load_point_list",
     [] {
       MainState state;
       state.file_name1 = testing::write_source("LeicaIdx.txt", point_list(points));
       return state;
     },
     [](MainState& s, Host& h) { load_point_list(s, h); },
     {{"open_read", point_source, 1}}},
    {"load_coordinate_list",
     [] {
       MainState state;
       state.file_name2 = testing::write_source("LeicaIdx.akt", coordinate_list(points));
       return state;
     },
     [](MainState& s, Host& h) { load_coordinate_list(s, h); },
     {{"open_read", coordinate_source, 1}}},
    {"normalise_point_list", [] { return testing::loaded_point_list(point_list(points)); },
     normalise_source, {{"open_write", "00.txt", 1}}},
    {"normalise_coordinate_list",
     [] { return testing::loaded_coordinate_list(coordinate_list(points)); }, normalise_source,
     // the view saved as "00.akt"; "00.txt" loaded into it; the view saved as "00.txt"
     {{"open_write", "00.akt", 1}, {"open_read", "00.txt", 1}, {"open_write", "00.txt", 2}}},
    {"prepare", normalised_list, prepare_idx, {}},
    {"save", prepared_list, save_result,
     // written beside the output (".tmp" after its name), then put in its place
     {{"open_new", "src/LeicaIdx.txt.idx.tmp", 1}, {"replace", "src/LeicaIdx.txt.idx", 1}}},
    {"load_table_windows1251", [] { return table_named(spreadsheet_table(table_rows)); }, load_and_convert_table,
     {{"open_read", "src/table.csv", 1}}, true},
    {"load_table_utf16", [] { return table_named(unicode_table(table_rows)); }, load_and_convert_table,
     {{"open_read", "src/table.csv", 1}}, true},
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class CommandFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CommandFaults, EveryFailingCallIsReportedAndCleanedUp) {
  const FaultCase& c = GetParam();
  int failures_seen = 0;
  for (int k = 1;; ++k) {
    SCOPED_TRACE("call " + std::to_string(k));
    ASSERT_LT(k, 10000) << "the command never stops calling";
    TempDir dir;
    MainState state = c.prepare();
    const Enabling enabled_before = state.enabled;
    const std::string text_before = state.source_view.whole_text();
    const std::vector<std::uint32_t> lines_before = state.source_lines;
    const std::string output_before = state.file_name3;
    ScriptedHost host;
    FailingFileSystem failing(k, injected_code);
    RecordingFileSystem recording(failing);
    bool completed = false;
    {
      FileSystemOverride use(recording);
      completed = run_command(host, [&] { c.command(state, host); });
    }

    EXPECT_EQ(failing.open_handles(), 0);
    if (!failing.failed()) {
      // Past the last call, or an existence test (which cannot fail): the command completes.
      EXPECT_TRUE(completed) << (host.errors.empty() ? "" : host.errors.front());
      EXPECT_TRUE(host.errors.empty());
      if (k > failing.calls()) break;
      continue;
    }
    ++failures_seen;
    const Call& failed = recording.calls.at(static_cast<std::size_t>(k - 1));
    SCOPED_TRACE(failed.operation + " " + failed.name + " #" + std::to_string(failed.occurrence));
    EXPECT_FALSE(completed);
    EXPECT_EQ(host.errors, std::vector<std::string>{expected_report(failed, c.pane_opens)});
    EXPECT_EQ(state.enabled, enabled_before);
    if (c.nothing_changes) {
      EXPECT_TRUE(state.source_view.whole_text() == text_before) << "the source view changed";
      EXPECT_EQ(state.source_lines, lines_before);
      EXPECT_EQ(state.file_name3, output_before);
      EXPECT_FALSE(state.pending_table) << "a table left waiting";
    }
    for (const std::string& name : recording.created) {
      EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name << " was written and must stay";
    }
  }
  EXPECT_GT(failures_seen, 3);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandFaults, ::testing::ValuesIn(fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tables of the fault cases reach the load's every path: the start the table is recognised
// from, then several blocks of read_rest, each followed by the converter (or decoded whole).
TEST(CommandFaultsTables, EachTableIsReadInSeveralBlocksAfterItsStart) {
  for (const std::string& bytes : {spreadsheet_table(table_rows), unicode_table(table_rows)}) {
    TempDir dir;
    MainState state = table_named(bytes);
    ScriptedHost host;
    RecordingFileSystem recording;
    {
      FileSystemOverride use(recording);
      ASSERT_TRUE(run_command(host, [&] { load_and_convert_table(state, host); }));
    }
    EXPECT_GT(bytes.size(), recognised_from + 2 * TextFile::buffer_size);
    EXPECT_EQ(recording.bytes_read["src/table.csv"], bytes.size());
    EXPECT_GE(recording.count("read", "src/table.csv"), 7);
    EXPECT_EQ(state.source_lines.size(), static_cast<std::size_t>(table_rows) + 1);
  }
}

// A read that fails in the middle of the copy stage: the lines copied before it reach the
// disk, not only the buffers already handed over.
TEST(CommandFaultsMidStream, LinesCopiedBeforeTheFailureReachTheBackup) {
  std::string full_backup;
  int second_read = 0;
  {
    TempDir dir;
    MainState state = testing::loaded_point_list(point_list(points));
    ScriptedHost host;
    FailingFileSystem counting;
    RecordingFileSystem recording(counting);
    FileSystemOverride use(recording);
    normalise_source(state, host);
    second_read = recording.number_of({"read", "00.txt", 2});
    full_backup = testing::read_file("00.bak");
  }
  ASSERT_GT(full_backup.size(), TextFile::buffer_size + 1000) << "the list must span several buffers";

  TempDir dir;
  MainState state = testing::loaded_point_list(point_list(points));
  ScriptedHost host;
  FailingFileSystem failing(second_read, injected_code);
  {
    FileSystemOverride use(failing);
    EXPECT_FALSE(run_command(host, [&] { normalise_source(state, host); }));
  }

  EXPECT_EQ(host.errors, std::vector<std::string>{message_for_code(injected_code)});
  const std::string backup = testing::read_file("00.bak");
  EXPECT_GT(backup.size(), TextFile::buffer_size);
  EXPECT_TRUE(backup.ends_with("\r\n")) << "whole lines, the last one included";
  EXPECT_TRUE(full_backup.starts_with(backup));
}

// The layout stage of the normalisation clears the source view, and at its end erases "00v.txt"
// and shows "00.txt", only once both of its files are open. A failing open ends the command
// there: "00v.txt" stays and the view keeps what the reversal stage showed. A failure inside the
// loop still ends with the partial "00.txt" shown and "00v.txt" erased.
TEST(NormaliseLayoutFaults, TheViewIsRefilledOnlyAfterBothOpens) {
  const struct {
    Call call;
    bool opened;  // both files of the layout stage were open when the call failed
    const char* why;
  } rows[] = {
      {{"open_read", "00v.txt", 1}, false, "opening 00v.txt for reading"},
      {{"open_write", "00.txt", 2}, false, "creating 00.txt (the first creation is the save of the view)"},
      {{"read", "00v.txt", 2}, true, "a read of 00v.txt inside the loop"},
  };
  const std::string source = point_list(points);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    int k = 0;
    {
      TempDir dir;
      MainState state = testing::loaded_point_list(source);
      ScriptedHost host;
      RecordingFileSystem recording;
      FileSystemOverride use(recording);
      normalise_source(state, host);
      k = recording.number_of(row.call);
    }
    TempDir dir;
    MainState state = testing::loaded_point_list(source);
    const Enabling enabled_before = state.enabled;
    ScriptedHost host;
    FailingFileSystem failing(k, injected_code);
    {
      FileSystemOverride use(failing);
      EXPECT_FALSE(run_command(host, [&] { normalise_source(state, host); }));
    }

    EXPECT_EQ(host.errors, std::vector<std::string>{message_for_code(injected_code)});
    EXPECT_EQ(failing.open_handles(), 0);
    EXPECT_EQ(state.enabled, enabled_before);
    if (row.opened) {
      EXPECT_FALSE(std::filesystem::exists("00v.txt"));
      const std::string partial = testing::read_file("00.txt");
      EXPECT_TRUE(partial.starts_with("     " + std::to_string(points) + "\r\n") && partial.size() < source.size())
          << "the count and the lines written before the failure";
      EXPECT_EQ(state.source_view.whole_text(), partial);
    } else {
      const bool kept = std::filesystem::exists("00v.txt");
      EXPECT_TRUE(kept) << "00v.txt stays";
      if (kept) {
        const std::string reversed = testing::read_file("00v.txt");
        EXPECT_EQ(reversed.size(), source.size() + 5 + 1 + points) << "whole: the header got six spaces, each entry one";
        EXPECT_EQ(state.source_view.whole_text(), reversed.substr(5)) << "the view as the reversal stage left it";
      }
      EXPECT_EQ(testing::read_file("00.txt"), source) << "the saved view, untouched";
    }
  }
}

}  // namespace
}  // namespace korvani
