#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/load_source.h"
#include "pipeline/commands/normalise.h"
#include "pipeline/pane_text.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::crlf_lines;
using testing::ScriptedHost;
using testing::TempDir;

// The two load commands differ only in their roles; one row each.
struct LoadKind {
  const char* name;
  std::string MainState::*field;
  LoadResult (*load)(MainState&, Host&);
  const char* empty_message;
  const char* kind;
  Enabling enabled_after;
};

void PrintTo(const LoadKind& k, std::ostream* out) { *out << k.name; }

Enabling after_point_list() {
  Enabling e;
  e.point_list_loaded();
  return e;
}

Enabling after_coordinate_list() {
  Enabling e;
  e.coordinate_list_loaded();
  return e;
}

const LoadKind point_list{"point_list", &MainState::file_name1, load_point_list,
                          "Необходимо выбрать файл LeicaIdx.txt", "txt", after_point_list()};
const LoadKind coordinate_list{"coordinate_list", &MainState::file_name2, load_coordinate_list,
                               "Необходимо выбрать файл LeicaIdx.akt", "akt",
                               after_coordinate_list()};

class LoadCommand : public ::testing::TestWithParam<LoadKind> {
 protected:
  TempDir dir;
  ScriptedHost host;
  MainState state;
};

TEST_P(LoadCommand, EmptyFieldShowsTheMessageAndChangesNothing) {
  const LoadKind& k = GetParam();
  state.source_view.append_line("earlier text");
  state.file_name3 = "earlier.idx";
  const std::string before = state.source_view.whole_text();

  EXPECT_EQ(k.load(state, host), LoadResult::field_empty);

  EXPECT_EQ(host.messages, std::vector<std::string>{k.empty_message});
  EXPECT_EQ(state.source_view.whole_text(), before);
  EXPECT_EQ(state.file_name3, "earlier.idx");
  EXPECT_EQ(state.enabled, Enabling{});
  EXPECT_EQ(state.source_kind.value(), "");
}

TEST_P(LoadCommand, FieldOfBlanksIsNotEmptyAndFailsToOpen) {
  const LoadKind& k = GetParam();
  state.*k.field = " ";
  EXPECT_FALSE(run_command(host, [&] { k.load(state, host); }));
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.errors, std::vector<std::string>{"Unable to open file \" \""});
}

TEST_P(LoadCommand, MissingFileReportsItAndKeepsTheEarlierState) {
  const LoadKind& k = GetParam();
  state.source_view.append_line("earlier text");
  state.points.add("p1", 1, 2, 3, 2);  // what the plan shows
  state.file_name3 = "earlier.idx";
  state.*k.field = "src/absent.txt";

  EXPECT_FALSE(run_command(host, [&] { k.load(state, host); }));

  EXPECT_EQ(host.errors, std::vector<std::string>{"Unable to open file \"src/absent.txt\""});
  EXPECT_EQ(state.source_view.whole_text(), "earlier text\r\n") << "the view is replaced only by a whole file";
  EXPECT_EQ(state.points.size(), 1u);
  EXPECT_EQ(state.enabled, Enabling{});
  EXPECT_EQ(state.file_name3, "earlier.idx");
  EXPECT_EQ(state.source_kind.value(), "");
}

TEST_P(LoadCommand, LoadFillsTheViewSetsKindOutputNameAndEnabling) {
  const LoadKind& k = GetParam();
  state.*k.field = testing::write_source("list", "a\nb\rc\r\nd");

  EXPECT_EQ(k.load(state, host), LoadResult::loaded);

  EXPECT_EQ(state.source_view.whole_text(), "a\r\nb\r\nc\r\nd") << "line ends made CR LF, none added";
  EXPECT_EQ(state.source_kind.value(), k.kind);
  EXPECT_EQ(state.file_name3, "src/list.idx");
  EXPECT_EQ(state.enabled, k.enabled_after);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(testing::working_files_present().empty()) << "a load touches no working file";
}

TEST_P(LoadCommand, SecondLoadOfTheSameKindReplacesViewAndName) {
  const LoadKind& k = GetParam();
  state.*k.field = testing::write_source("first", "one\r\n");
  ASSERT_EQ(k.load(state, host), LoadResult::loaded);
  state.*k.field = testing::write_source("second", "two\r\n");

  ASSERT_EQ(k.load(state, host), LoadResult::loaded);

  EXPECT_EQ(state.source_view.whole_text(), "two\r\n");
  EXPECT_EQ(state.file_name3, "src/second.idx");
  EXPECT_EQ(state.source_kind.value(), k.kind);
  EXPECT_EQ(state.enabled, k.enabled_after);
}

// What a list named like a working file gets, with the name as typed.
std::string working_file_refusal(const std::string& typed) {
  return "Файл \"" + typed +
         "\" — рабочий файл программы: Korvani перезаписывает и удаляет его. "
         "Переименуйте список или перенесите его в другую папку.";
}

// The commands overwrite the working files and a save deletes them, so a list that is one of
// them is refused before anything is read or written, however its name is given.
TEST_P(LoadCommand, AWorkingFileOfTheFolderIsRefusedAndNothingChanges) {
  const LoadKind& k = GetParam();
  const std::string folder = dir.path().filename().string();
  std::filesystem::create_directory("src");
  const struct {
    const char* file;  // made in the current directory
    std::string typed;
    const char* why;
  } rows[] = {
      {"00.txt", "00.txt", "the bare name"},
      {"00.akt", "./00.akt", "through the current directory"},
      {"00v.txt", (dir.path() / "00v.txt").string(), "an absolute path"},
      {"00.bak", "../" + folder + "/00.bak", "through the parent folder"},
      {"01.idx", "src/../01.idx", "through a folder and back"},
#ifdef _WIN32
      {"00.txt", ".\\00.TXT", "another case, which Windows does not tell apart"},
      {"00.bak", (dir.path() / "00.BAK").string(), "another case in an absolute path"},
#endif
  };
  const std::string list = crlf_lines({"     1", "p 1.0 2.0 3.0"});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    testing::write_file(row.file, list);
    ScriptedHost refused_host;
    MainState earlier;
    earlier.source_view.append_line("earlier text");
    earlier.points.add("p1", 1, 2, 3, 2);
    earlier.file_name3 = "earlier.idx";
    earlier.*k.field = row.typed;
    MainState state = earlier;
    testing::RecordingFileSystem recording;
    LoadResult result = LoadResult::loaded;
    {
      FileSystemOverride use(recording);
      EXPECT_TRUE(run_command(refused_host, [&] { result = k.load(state, refused_host); }));
    }

    EXPECT_EQ(result, LoadResult::working_file);
    EXPECT_EQ(refused_host.messages, std::vector<std::string>{working_file_refusal(row.typed)});
    EXPECT_TRUE(refused_host.errors.empty());
    EXPECT_TRUE(recording.calls.empty()) << "nothing opened, tested or removed";
    EXPECT_EQ(state.source_view.whole_text(), earlier.source_view.whole_text());
    EXPECT_EQ(state.points.size(), 1u);
    EXPECT_EQ(state.file_name3, "earlier.idx");
    EXPECT_EQ(state.enabled, earlier.enabled);
    EXPECT_EQ(state.source_kind.value(), "");
    EXPECT_EQ(testing::read_file(row.file), list);
    std::filesystem::remove(row.file);
  }
}

// What a list gets whose output, its name with ".idx", would be a working file, as typed.
std::string output_refusal(const std::string& typed) {
  return "Список \"" + typed + "\" сохранился бы в \"" + typed +
         ".idx\" — под именем рабочего файла программы, который Korvani удаляет после сохранения. "
         "Переименуйте список или перенесите его в другую папку.";
}

// A list named "01" in the working folder would be saved as "01.idx", which the clean-up after
// the save deletes: it is refused before anything is read or written, however its name is given,
// whether or not an "01.idx" is there yet.
TEST_P(LoadCommand, AListWhoseOutputWouldBeAWorkingFileIsRefused) {
  const LoadKind& k = GetParam();
  const std::string folder = dir.path().filename().string();
  std::filesystem::create_directory("src");
#ifndef _WIN32
  std::filesystem::create_directory_symlink(dir.path(), "here");
#endif
  const struct {
    std::string typed;
    bool idx_there;  // an "01.idx" left by an earlier run
    const char* why;
  } rows[] = {
      {"01", false, "the bare name"},
      {"01", true, "the bare name, an 01.idx already there"},
      {"./01", false, "through the current directory"},
      {(dir.path() / "01").string(), false, "an absolute path"},
      {"../" + folder + "/01", false, "through the parent folder"},
      {"src/../01", true, "through a folder and back"},
#ifndef _WIN32
      {"here/01", false, "through a link to the current directory"},
#else
      {".\\01", false, "with a backslash"},
#endif
  };
  const std::string list = crlf_lines({"     1", "p 1.0 2.0 3.0"});
  testing::write_file("01", list);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    std::filesystem::remove("01.idx");
    if (row.idx_there) testing::write_file("01.idx", "earlier IDX");
    ScriptedHost refused_host;
    MainState earlier;
    earlier.source_view.append_line("earlier text");
    earlier.file_name3 = "earlier.idx";
    earlier.*k.field = row.typed;
    MainState state = earlier;
    LoadResult result = LoadResult::loaded;
    EXPECT_TRUE(run_command(refused_host, [&] { result = k.load(state, refused_host); }));

    EXPECT_EQ(result, LoadResult::working_file);
    EXPECT_EQ(refused_host.messages, std::vector<std::string>{output_refusal(row.typed)});
    EXPECT_TRUE(refused_host.errors.empty());
    EXPECT_EQ(state.source_view.whole_text(), earlier.source_view.whole_text());
    EXPECT_EQ(state.file_name3, "earlier.idx");
    EXPECT_EQ(state.enabled, earlier.enabled);
    EXPECT_EQ(state.source_kind.value(), "");
  }
  EXPECT_EQ(testing::read_file("01"), list);
}

// The same name in another folder gives its output there, and loads.
TEST_P(LoadCommand, AListNamedLikeAWorkingFileElsewhereLoads) {
  const LoadKind& k = GetParam();
  const struct {
    const char* typed;
    const char* why;
  } rows[] = {
      {"src/01", "another folder"},
      {"01.txt", "a longer name gives another output"},
      {"1", "a shorter name"},
      {"01.id", "a name that is not one with .idx"},
  };
  std::filesystem::create_directory("src");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    testing::write_file(row.typed, "1\r\n");
    state.*k.field = row.typed;
    EXPECT_EQ(k.load(state, host), LoadResult::loaded);
    EXPECT_EQ(state.file_name3, std::string(row.typed) + ".idx");
  }
  EXPECT_TRUE(host.messages.empty());
}

// Only the working files of the current directory are refused: the same names elsewhere, and
// names that only look like them, load as any list.
TEST_P(LoadCommand, NamesLikeAWorkingFileThatAreNotOneLoad) {
  const LoadKind& k = GetParam();
  testing::write_file("00.txt", "a working file left by a failed run\r\n");
  const struct {
    const char* file;
    const char* why;
  } rows[] = {
      {"src/00.txt", "a working file's name in another folder"},
      {"00.txt.bak", "a longer name"},
      {"0.txt", "a shorter name"},
#ifndef _WIN32
      {"00.TXT", "another case, another file here"},
#endif
  };
  std::filesystem::create_directory("src");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    testing::write_file(row.file, "1\r\n");
    state.*k.field = row.file;
    EXPECT_EQ(k.load(state, host), LoadResult::loaded);
    EXPECT_EQ(state.source_view.whole_text(), "1\r\n");
  }
  EXPECT_TRUE(host.messages.empty());
}

// A spreadsheet keeps the list it shows open for writing. The list loads all the same, as in a
// text editor; the same file read the working files' way is still refused.
TEST_P(LoadCommand, AListAnotherProgramHoldsOpenForWritingLoads) {
  const LoadKind& k = GetParam();
  state.*k.field = testing::write_source("held.txt", "");
  FileSystem& platform = platform_file_system();
  Handle held = 0;
  ASSERT_EQ(platform.open_write(state.*k.field, held), 0);
  const std::string bytes = "1\r\np 1 2 3\r\n";
  std::size_t written = 0;
  ASSERT_EQ(platform.write(held, bytes.data(), bytes.size(), written), 0);

  LoadResult result = LoadResult::field_empty;
  EXPECT_TRUE(run_command(host, [&] { result = k.load(state, host); }));
  EXPECT_EQ(host.errors, std::vector<std::string>{});
  EXPECT_EQ(result, LoadResult::loaded);
  EXPECT_EQ(state.source_view.whole_text(), bytes);

  PaneText working;
  testing::expect_file_error([&] { working.load_from_file(state.*k.field); }, code::access_denied,
                             "Unable to open file \"" + state.*k.field + "\"", "read as a working file");
  EXPECT_EQ(platform.close(held), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadCommand, ::testing::Values(point_list, coordinate_list),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is read in blocks of 64 KiB; a line end or a UTF-8 letter may be cut by a block's
// end at any byte and must come out as if the file were read in one piece.
struct BoundaryCase {
  std::string tail;      // put right at the end of the first block, give or take a few bytes
  std::string expected;  // what the tail becomes in the view
  const char* why;
};

TEST(LoadAcrossBlocks, CutLineEndsAndLettersComeOutWhole) {
  const BoundaryCase cases[] = {
      {"\r\nb", "\r\nb", "CR LF"},
      {"\rb", "\r\nb", "a lone CR"},
      {"\nb", "\r\nb", "a lone LF"},
      {"\r", "\r\n", "a CR that ends the file"},
      {"\xD0\x96" "b", "\xD0\x96" "b", "a two-byte letter"},
      {"\xF0\x9F\x98\x80" "b", "\xF0\x9F\x98\x80" "b", "a four-byte character"},
      {"\xD0" "b", "?b", "a lead byte without its continuation"},
      {"\xE2\x82", "?", "a sequence cut by the end of the file: one ? for its two bytes"},
      {"\xE2\x82" "A", "?A", "a sequence cut short by a letter: one ? for its two bytes"},
      {"\xF0\x9F\x92" "A", "?A", "three bytes of four, then a letter"},
      {"\xF0\x9F\x92\xE2\x82\xAC", "?\xE2\x82\xAC", "three bytes of four, then a whole letter"},
      {"\xED\xA0\x80", "???", "a surrogate: ED cannot go on with A0, so each byte alone"},
      {"\xD0\r\nb", "?\r\nb", "a lead byte cut by CR LF"},
      {"\r\rb", "\r\n\r\nb", "two CRs are two line ends"},
  };
  constexpr std::size_t block = 64 * 1024;
  TempDir dir;
  ScriptedHost host;
  for (const BoundaryCase& c : cases) {
    for (std::size_t before = block - c.tail.size(); before <= block + 1; ++before) {
      SCOPED_TRACE(std::string(c.why) + ", " + std::to_string(before) + " bytes before it");
      const std::string plain(before, 'a');
      MainState state;
      state.file_name1 = testing::write_source("blocks.txt", plain + c.tail);
      ASSERT_EQ(load_point_list(state, host), LoadResult::loaded);
      EXPECT_TRUE(state.source_view.whole_text() == plain + c.expected);
    }
  }
}

TEST(LoadAcrossBlocks, LfLinesOverManyBlocksAllBecomeCrLf) {
  TempDir dir;
  ScriptedHost host;
  std::string file, expected;
  for (int i = 0; i < 100000; ++i) {
    file += "line " + std::to_string(i) + "\n";
    expected += "line " + std::to_string(i) + "\r\n";
  }
  MainState state;
  state.file_name1 = testing::write_source("lf.txt", file);
  ASSERT_EQ(load_point_list(state, host), LoadResult::loaded);
  EXPECT_TRUE(state.source_view.whole_text() == expected);
}

// A table is converted block by block as it is read; what the load hands on must be what the
// table converted whole gives, and the first conversion under its settings takes it.
TEST(LoadOfATable, ItsConversionAsReadIsTheConversionOfTheWhole) {
  TempDir dir;
  ScriptedHost host;
  std::string file = "\xC8\xEC\xFF;X;Y;H\r\n";  // Имя;X;Y;H in Windows-1251
  for (int i = 0; i < 40000; ++i) {
    const std::string number = std::to_string(i);
    file.append("\xCF").append(number).append(";").append(number).append(",5;2 000,25;");
    file.append(i % 9973 == 5 ? "x\r\n" : "3\r\n");
  }
  MainState state;
  state.file_name1 = testing::write_source("table.csv", file);
  ASSERT_EQ(load_point_list(state, host), LoadResult::table);
  ASSERT_GT(file.size(), 4 * recognised_from);
  PendingTable& table = *state.pending_table;
  ASSERT_TRUE(table.proposed.has_value());
  const TableConversion whole = convert_table(table.bytes, table.recognised.settings);
  EXPECT_EQ(whole.error_count, 5u);
  EXPECT_EQ(whole.errors[1].line, 9973u + 5 + 2);
  EXPECT_TRUE(table.proposed->point_list == whole.point_list);
  EXPECT_EQ(table.proposed->source_lines, whole.source_lines);
  EXPECT_EQ(table.proposed->error_count, whole.error_count);
  EXPECT_EQ(table.proposed->errors.back().line, whole.errors.back().line);

  TableSettings other = table.recognised.settings;
  other.columns.h = TableColumns::none;
  // The «x» among the first rows leaves H in doubt: the surveyor's choice of «нет» settles it.
  ASSERT_FALSE(table.recognised.sure());
  EXPECT_THROW(convert_pending_table(state, other), std::logic_error) << "a reading in doubt is not taken unsettled";
  ASSERT_TRUE(state.pending_table) << "and it stays pending";
  settle_pending_table(state);
  EXPECT_EQ(convert_pending_table(state, other).error_count, 0u) << "other settings convert anew";
  EXPECT_EQ(state.source_lines.size(), 40001u);
}

// «Подготовить» and «Сохранить» would write the earlier list under the new one's name: they wait
// for «Упорядочить» on the new list.
TEST(LoadAfterPrepare, NewPointListWaitsForItsNormalisation) {
  TempDir dir;
  ScriptedHost host;
  MainState state = testing::loaded_point_list(testing::guide_text("sample_points.txt"));
  normalise_source(state, host);
  prepare_idx(state, host);
  ASSERT_TRUE(state.enabled.prepare && state.enabled.save);
  state.file_name1 = testing::write_source("Other.txt", crlf_lines({"1", "p 1 2 3"}));

  ASSERT_EQ(load_point_list(state, host), LoadResult::loaded);

  EXPECT_EQ(state.source_view.whole_text(), crlf_lines({"1", "p 1 2 3"}));
  EXPECT_EQ(state.file_name3, "src/Other.txt.idx");
  EXPECT_EQ(state.source_kind.value(), "txt");
  EXPECT_TRUE(state.enabled.normalise);
  EXPECT_FALSE(state.enabled.prepare);
  EXPECT_FALSE(state.enabled.save);
  EXPECT_FALSE(state.enabled.load_coordinate_list);
  EXPECT_FALSE(state.enabled.coordinate_list_field);
}

// The source is opened and read once, so a source that gives its bytes only once, such as a
// named pipe, loads whole.
TEST(LoadInOnePass, TheSourceIsOpenedAndReadOnce) {
  TempDir dir;
  ScriptedHost host;
  std::string file;
  std::string text;
  while (file.size() < 3 * 64 * 1024) {
    file += "  pt 593718.950 2324953.470   225.123\n";
    text += "  pt 593718.950 2324953.470   225.123\r\n";
  }
  MainState state;
  state.file_name1 = testing::write_source("LeicaIdx.txt", file);
  testing::RecordingFileSystem recording;
  {
    FileSystemOverride use(recording);
    ASSERT_EQ(load_point_list(state, host), LoadResult::loaded);
  }
  EXPECT_EQ(recording.count("open_read", state.file_name1), 1);
  EXPECT_EQ(recording.bytes_read[state.file_name1], file.size()) << "every byte read once";
  EXPECT_TRUE(state.source_view.whole_text() == text);
}

#ifndef _WIN32
TEST(LoadInOnePass, ANamedPipeLoadsAsAFileWould) {
  TempDir dir;
  ScriptedHost host;
  const std::string sample = testing::guide_text("sample_points.txt");
  testing::PipeWriter pipe("LeicaIdx.txt", sample);
  MainState state;
  state.file_name1 = "LeicaIdx.txt";

  ASSERT_EQ(load_point_list(state, host), LoadResult::loaded);

  EXPECT_EQ(state.source_view.whole_text(), sample);
  EXPECT_EQ(state.file_name3, "LeicaIdx.txt.idx");
}
#endif

}  // namespace
}  // namespace korvani
