// Two programs started in one folder share its working files: while one works there, the other
// refuses to, with a box naming the folder, and a program that was killed blocks no one.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/normalise.h"
#include "tests/pipeline/commands/command_steps.h"

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace korvani {
namespace {

using testing::ScriptedHost;
using testing::TempDir;
using Files = std::set<std::string>;

const std::string first_list = testing::crlf_lines({"     2", "A1 1.0 2.0 3.0", "A2 4.0 5.0 6.0"});
const std::string second_list = testing::crlf_lines({"     2", "B1 10.0 20.0 30.0", "B2 40.0 50.0 60.0"});

// What a list gives on its own, in a folder of its own.
std::string idx_alone(const std::string& list) {
  TempDir alone;
  MainState state = testing::loaded_point_list(list);
  ScriptedHost host;
  normalise_source(state, host);
  prepare_idx(state, host);
  save_result(state, host);
  return testing::read_file("src/LeicaIdx.txt.idx");
}

// A program in the current folder: its own state and boxes.
struct Program {
  MainState state;
  ScriptedHost host;
  bool run(void (*command)(MainState&, Host&)) {
    return run_command(host, [&] { command(state, host); });
  }
};

Program program_with(const std::string& file_name, const std::string& list) {
  Program program;
  program.state.file_name1 = testing::write_source(file_name, list);
  EXPECT_EQ(load_point_list(program.state, program.host), LoadResult::loaded);
  return program;
}

std::string refusal_here() {
  return "В папке «" + std::filesystem::current_path().string() +
         "» уже работает другая копия Korvani или korvani-convert, и её рабочие файлы лежат здесь. "
         "Дождитесь, пока она сохранит результат или будет закрыта, либо запустите Korvani из другой папки.";
}

using Command = void (*)(MainState&, Host&);

// The second program, while the first works in the folder, is refused each command that writes
// a working file; the first then saves its own points, and the second may work once it has.
TEST(TwoProgramsInOneFolder, TheSecondIsRefusedWhileTheFirstWorks) {
  const std::string first_idx = idx_alone(first_list);
  const std::string second_idx = idx_alone(second_list);
  const struct {
    const char* why;
    std::vector<Command> first_before;  // what the first has done after its load
  } rows[] = {
      {"the first has run «Упорядочить»", {normalise_source}},
      {"the first has run «Подготовить»", {normalise_source, prepare_idx}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    TempDir dir;
    Program first = program_with("first.txt", first_list);
    Program second = program_with("second.txt", second_list);
    for (const Command command : row.first_before) ASSERT_TRUE(first.run(command));
    const std::string working_list = testing::read_file("00.txt");
    const Enabling second_enabled = second.state.enabled;

    for (const Command command : {normalise_source, prepare_idx, save_result}) {
      EXPECT_TRUE(second.run(command));
    }
    EXPECT_EQ(second.host.messages, std::vector<std::string>(3, refusal_here()));
    EXPECT_TRUE(second.host.errors.empty());
    EXPECT_EQ(second.state.enabled, second_enabled);
    EXPECT_EQ(testing::read_file("00.txt"), working_list) << "the first program's list untouched";
    EXPECT_FALSE(std::filesystem::exists("src/second.txt.idx"));

    first.host.answers = {true};
    for (const Command command : {prepare_idx, save_result}) ASSERT_TRUE(first.run(command));
    EXPECT_EQ(testing::read_file("src/first.txt.idx"), first_idx);

    second.host.messages.clear();
    for (const Command command : {normalise_source, prepare_idx, save_result}) ASSERT_TRUE(second.run(command));
    EXPECT_EQ(second.host.messages, std::vector<std::string>{"См. в файлеsrc/second.txt.idx"});
    EXPECT_EQ(testing::read_file("src/second.txt.idx"), second_idx);
  }
}

// A completed save lets the folder go and leaves nothing of the program's there.
TEST(TwoProgramsInOneFolder, ASaveLeavesTheFolderAsItWas) {
  TempDir dir;
  Program first = program_with("first.txt", first_list);
  const Files before = [] {
    Files names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
  }();
  for (const Command command : {normalise_source, prepare_idx, save_result}) ASSERT_TRUE(first.run(command));
  Files after;
  for (const auto& entry : std::filesystem::directory_iterator(".")) after.insert(entry.path().filename().string());
  EXPECT_EQ(after, before);
}

// A program that ended without letting the folder go (the window closed with its working files
// there, or the program killed) blocks no later one.
TEST(TwoProgramsInOneFolder, AProgramThatEndedBlocksNoOne) {
  TempDir dir;
  {
    Program closed = program_with("first.txt", first_list);
    ASSERT_TRUE(closed.run(normalise_source));
  }
  Program next = program_with("second.txt", second_list);
  for (const Command command : {normalise_source, prepare_idx, save_result}) {
    next.host.answers = {true};
    EXPECT_TRUE(next.run(command));
  }
  EXPECT_TRUE(next.host.errors.empty());
  EXPECT_EQ(next.host.messages, std::vector<std::string>{"См. в файлеsrc/second.txt.idx"});
}

#ifndef _WIN32
TEST(TwoProgramsInOneFolder, AKilledProgramBlocksNoOne) {
  TempDir dir;
  testing::write_source("first.txt", first_list);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The killed program: it works in the folder until it is killed.
    MainState state;
    ScriptedHost host;
    state.file_name1 = "src/first.txt";
    load_point_list(state, host);
    const bool normalised = run_command(host, [&] { normalise_source(state, host); }) && host.messages.empty();
    const char said = normalised ? 'y' : 'n';
    [[maybe_unused]] const auto written = ::write(ready[1], &said, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(said, 'y');
  {
    Program meanwhile = program_with("second.txt", second_list);
    EXPECT_TRUE(meanwhile.run(normalise_source));
    EXPECT_EQ(meanwhile.host.messages, std::vector<std::string>{refusal_here()}) << "refused while it works";
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);

  Program next = program_with("second.txt", second_list);
  for (const Command command : {normalise_source, prepare_idx, save_result}) {
    next.host.answers = {true};
    EXPECT_TRUE(next.run(command));
  }
  EXPECT_TRUE(next.host.errors.empty());
  EXPECT_EQ(next.host.messages, std::vector<std::string>{"См. в файлеsrc/second.txt.idx"});
}
#else
TEST(TwoProgramsInOneFolder, AKilledProgramBlocksNoOne) {
  TempDir dir;
  testing::OtherProgram other(KORVANI_HOLD_FOLDER, L"");
  ASSERT_TRUE(other.ready());
  {
    Program meanwhile = program_with("second.txt", second_list);
    EXPECT_TRUE(meanwhile.run(normalise_source));
    EXPECT_EQ(meanwhile.host.messages, std::vector<std::string>{refusal_here()}) << "refused while it works";
  }
  other.kill();

  Program next = program_with("second.txt", second_list);
  for (const Command command : {normalise_source, prepare_idx, save_result}) {
    next.host.answers = {true};
    EXPECT_TRUE(next.run(command));
  }
  EXPECT_TRUE(next.host.errors.empty());
  EXPECT_EQ(next.host.messages, std::vector<std::string>{"См. в файлеsrc/second.txt.idx"});
}
#endif

}  // namespace
}  // namespace korvani
