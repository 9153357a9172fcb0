// From the source file to the instrument file, command after command, as the user goes.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

namespace korvani {
namespace {

using testing::crlf_lines;
using testing::read_file;
using testing::ScriptedHost;
using testing::TempDir;

using Files = std::set<std::string>;

// Runs one command as its button does; fails the test when the command reports an error.
void press(ScriptedHost& host, const std::function<void()>& command) {
  // A failed ASSERT here ends only press, not the test that called it, so the later steps still
  // run. The text after << is evaluated only on failure, which is why errors.front() is not
  // reached while the list is empty.
  ASSERT_TRUE(run_command(host, command)) << host.errors.front();
}

TEST(WholeRoad, SamplePointListReachesTheInstrumentFile) {
  TempDir dir;
  ScriptedHost host;
  MainState state;
  state.file_name1 = testing::write_source("LeicaIdx.txt", testing::guide_text("sample_points.txt"));

  // Loading alone writes no working file. They appear step by step: 00.bak and 00.txt with the
  // normalising, 01.idx with the preparing, and the save takes all three away again.
  press(host, [&] { load_point_list(state, host); });
  EXPECT_TRUE(testing::working_files_present().empty());

  press(host, [&] { normalise_source(state, host); });
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"}));

  press(host, [&] { prepare_idx(state, host); });
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt", "01.idx"}));
  EXPECT_EQ(state.result_view.whole_text(), testing::guide_text("sample_idx.txt"));

  // The result goes beside the source, under the source's whole name with ".idx" added, so
  // "LeicaIdx.txt" gives "LeicaIdx.txt.idx" and keeps its old extension.
  press(host, [&] { save_result(state, host); });
  EXPECT_TRUE(testing::working_files_present().empty());
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), testing::guide_text("sample_idx.txt"));
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. в файлеsrc/LeicaIdx.txt.idx"});
  EXPECT_TRUE(host.questions.empty());

  // Replays the three transitions on a fresh Enabling. The save has no transition of its own here,
  // so it must leave what is enabled as the preparing left it.
  Enabling expected;
  expected.point_list_loaded();
  expected.normalised();
  expected.idx_prepared();
  EXPECT_EQ(state.enabled, expected);
}

TEST(WholeRoad, SampleCoordinateListReachesTheInstrumentFile) {
  TempDir dir;
  ScriptedHost host;
  MainState state;
  // A coordinate list travels in file_name2, a point list in file_name1; each load command goes
  // with its own field.
  state.file_name2 =
      testing::write_source("LeicaIdx.akt", testing::guide_text("sample_coordinates.txt"));

  press(host, [&] { load_coordinate_list(state, host); });
  EXPECT_EQ(state.source_kind.value(), "akt");

  // Normalising turns the coordinate list into a point list, so the source kind changes from "akt"
  // to "txt" and the steps after it are the same as for a point list.
  press(host, [&] { normalise_source(state, host); });
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt"}));
  EXPECT_EQ(state.source_kind.value(), "txt");

  press(host, [&] { prepare_idx(state, host); });
  EXPECT_EQ(testing::working_files_present(), (Files{"00.bak", "00.txt", "01.idx"}));

  press(host, [&] { save_result(state, host); });
  EXPECT_TRUE(testing::working_files_present().empty());

  // The name field is ten bytes wide, three spaces and then the name padded to seven, so "10" is
  // followed by one space fewer than "9". Each height comes out as 0.000.
  const std::vector<std::string> expected_points = {
      "200000, \"   1      \",       336.230,    126894.560,   0.000, \"\",  , FIX;",
      "200000, \"   2      \",       491.620,    126835.440,   0.000, \"\",  , FIX;",
      "200000, \"   3      \",       488.330,    126835.630,   0.000, \"\",  , FIX;",
      "200000, \"   4      \",       353.190,    126843.120,   0.000, \"\",  , FIX;",
      "200000, \"   5      \",       331.940,    126881.360,   0.000, \"\",  , FIX;",
      "200000, \"   6      \",       412.820,    126876.880,   0.000, \"\",  , FIX;",
      "200000, \"   7      \",       413.820,    126894.850,   0.000, \"\",  , FIX;",
      "200000, \"   8      \",       332.940,    126899.330,   0.000, \"\",  , FIX;",
      "200000, \"   9      \",       493.690,    126872.370,   0.000, \"\",  , FIX;",
      "200000, \"   10     \",       494.700,    126890.350,   0.000, \"\",  , FIX;",
  };
  // The guide's IDX sample around the points: its first 18 lines and its last 7.
  const std::string sample = testing::guide_text("sample_idx.txt");
  const std::size_t points_start = sample.find("200000,");
  // Searching with the leading space keeps that space in the tail, which substr then joins
  // straight after the CR LF of the tenth point.
  const std::size_t points_end = sample.find(" END POINTS");
  const std::string expected =
      sample.substr(0, points_start) + crlf_lines(expected_points) + sample.substr(points_end);
  EXPECT_EQ(read_file("src/LeicaIdx.akt.idx"), expected);
  EXPECT_EQ(state.result_view.whole_text(), expected);
  EXPECT_EQ(host.messages, std::vector<std::string>{"См. в файлеsrc/LeicaIdx.akt.idx"});
}

// Names of more than two Cyrillic letters, or of two euro signs, are cut after their fifth byte,
// inside a letter. The working files keep those bytes; every pane shows the cut letter as one
// "?", so the panes and the saved IDX file are valid UTF-8.
TEST(WholeRoad, NamesCutInsideALetterShowAsQuestionMarks) {
  TempDir dir;
  ScriptedHost host;
  MainState state;
  const std::string tochka = "\xD0\xA2\xD0\xBE\xD1\x87\xD0\xBA\xD0\xB0";  // Точка
  const std::string euro = "\xE2\x82\xAC";
  // The first name is "Точка1", eleven bytes, so the cut after five drops its digit too. The two
  // euro signs take six bytes and lose just the last one.
  state.file_name1 = testing::write_source("LeicaIdx.txt", crlf_lines({"2", tochka + "1 1 2 3", euro + euro + " 4 5 6"}));

  press(host, [&] { load_point_list(state, host); });
  press(host, [&] { normalise_source(state, host); });

  const std::string cut_tochka = "\xD0\xA2\xD0\xBE\xD1";  // То and half of ч
  const std::string cut_euros = euro + "\xE2\x82";       // one euro sign and two bytes of the next
  const auto normalised = [](const std::string& name, const char* x, const char* y, const char* z) {
    return name + "           " + x + ".000             " + y + ".000    " + z + ".000";
  };
  EXPECT_EQ(read_file("00.txt"),
            crlf_lines({"     2", normalised(cut_tochka, "1", "2", "3"), normalised(cut_euros, "4", "5", "6")}));
  // Each cut letter becomes one "?" whatever its length: the half of ч is one byte for one, while
  // the two bytes left of the euro sign shrink to one. The padding is not adjusted for that.
  EXPECT_EQ(state.source_view.whole_text(),
            crlf_lines({"     2", normalised("\xD0\xA2\xD0\xBE?", "1", "2", "3"),
                        normalised(euro + "?", "4", "5", "6")}));

  press(host, [&] { prepare_idx(state, host); });

  const std::string idx = read_file("01.idx");
  EXPECT_NE(idx.find("\"   " + cut_tochka + "  \""), std::string::npos) << "the working file keeps the bytes";
  EXPECT_NE(idx.find("\"   " + cut_euros + "  \""), std::string::npos);
  // Without this the checks for valid UTF-8 below would prove nothing, as the bytes might have
  // been valid all along.
  EXPECT_FALSE(testing::is_valid_utf8(idx));
  // The expected text is the working file with each cut name replaced once. A second occurrence
  // would keep its broken bytes and fail the comparison.
  std::string shown = idx;
  shown.replace(shown.find(cut_tochka), cut_tochka.size(), "\xD0\xA2\xD0\xBE?");
  shown.replace(shown.find(cut_euros), cut_euros.size(), euro + "?");
  EXPECT_EQ(state.result_view.whole_text(), shown);
  EXPECT_TRUE(testing::is_valid_utf8(state.result_view.whole_text()));

  // The saved file must equal the pane's text with its question marks, not the bytes of 01.idx.
  press(host, [&] { save_result(state, host); });
  EXPECT_EQ(read_file("src/LeicaIdx.txt.idx"), shown);
  EXPECT_TRUE(testing::is_valid_utf8(read_file("src/LeicaIdx.txt.idx")));
}

}  // namespace
}  // namespace korvani
