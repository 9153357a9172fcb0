// The Windows half of the file layer against the real system: sharing between programs,
// names beyond the system code page, and the codes of its refusals.
#ifdef _WIN32

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/commands/load_source.h"
#include "pipeline/commands/main_state.h"
#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"
#include "pipeline/files/text_file.h"
#include "pipeline/files/windows_text.h"
#include "pipeline/files/working_set.h"
#include "pipeline/pane_text.h"
#include "tests/support/test_support.h"

namespace korvani {
namespace {

using testing::TempDir;

// "Съёмка.txt" as the program holds it (UTF-8) and as the system names it (UTF-16).
const std::string survey_name = "\xD0\xA1\xD1\x8A\xD1\x91\xD0\xBC\xD0\xBA\xD0\xB0.txt";
const std::wstring survey_wide = L"\u0421\u044A\u0451\u043C\u043A\u0430.txt";

// A handle of "another program": opened here, straight through the system.
class OtherProgramFile {
 public:
  OtherProgramFile(const std::wstring& name, DWORD access, DWORD share, DWORD disposition)
      : handle_(CreateFileW(name.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                            nullptr)),
        error_(handle_ == INVALID_HANDLE_VALUE ? GetLastError() : 0) {}
  ~OtherProgramFile() {
    if (is_open()) CloseHandle(handle_);
  }
  OtherProgramFile(const OtherProgramFile&) = delete;
  OtherProgramFile& operator=(const OtherProgramFile&) = delete;

  bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
  DWORD error() const { return error_; }
  void write(const std::string& bytes) {
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
  }

 private:
  HANDLE handle_;
  DWORD error_;
};

// Runs the operation and returns the code of the FileError it throws (0 when it throws none).
template <typename Operation>
int code_of(Operation operation) {
  try {
    operation();
  } catch (const FileError& failure) {
    return failure.code();
  }
  return 0;
}

// The names present in the current folder that match the pattern, as the system spells them.
std::vector<std::wstring> names_matching(const wchar_t* pattern) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

TEST(WindowsSharing, FileHeldForWritingByAnotherProgramIsRefusedAndKept) {
  TempDir dir;
  OtherProgramFile other(L"01.idx", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
  ASSERT_TRUE(other.is_open()) << other.error();
  other.write("held");

  TextFile writer("01.idx");
  testing::expect_file_error([&] { writer.open_write(); }, code::access_denied, "Access denied");
  EXPECT_FALSE(writer.is_open());

  TextFile reader("01.idx");
  EXPECT_EQ(code_of([&] { reader.open_read(); }), code::access_denied)
      << "no reading of a file another program writes";

  EXPECT_EQ(code_of([&] { writer.erase_file(); }), code::access_denied);
  EXPECT_EQ(testing::read_file("01.idx"), "held") << "the refused open must not empty the file";
}

TEST(WindowsSharing, FileWeHoldCanBeReadButNotWrittenByOthers) {
  TempDir dir;
  for (const bool writing : {true, false}) {
    SCOPED_TRACE(writing ? "held for writing" : "held for reading");
    if (!writing) testing::write_file("00.txt", "5\r\n");
    TextFile file("00.txt");
    if (writing) file.open_write();
    else file.open_read();

    OtherProgramFile other_writer(L"00.txt", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  OPEN_EXISTING);
    EXPECT_FALSE(other_writer.is_open());
    EXPECT_EQ(other_writer.error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));

    OtherProgramFile other_reader(L"00.txt", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  OPEN_EXISTING);
    EXPECT_TRUE(other_reader.is_open()) << other_reader.error();

    file.close_file();
  }
}

// Another program holding a file as a spreadsheet holds the list it shows: for writing, with
// reading and writing left to others (hold_file.exe), until released or destroyed.
class HeldBySpreadsheet : public testing::OtherProgram {
 public:
  explicit HeldBySpreadsheet(const std::wstring& name) : OtherProgram(KORVANI_HOLD_FILE, L"\"" + name + L"\"") {}
  bool holding() const { return ready(); }
};

TEST(WindowsSharing, AListASpreadsheetHoldsOpenLoads) {
  TempDir dir;
  const std::string list = "1\r\np 1.0 2.0 3.0\r\n";
  testing::write_file("list.txt", list);
  HeldBySpreadsheet spreadsheet(L"list.txt");
  ASSERT_TRUE(spreadsheet.holding());

  MainState state;
  testing::ScriptedHost host;
  state.file_name1 = "list.txt";
  LoadResult result = LoadResult::field_empty;
  EXPECT_TRUE(run_command(host, [&] { result = load_point_list(state, host); }));

  EXPECT_EQ(host.errors, std::vector<std::string>{});
  EXPECT_EQ(result, LoadResult::loaded);
  EXPECT_EQ(state.source_view.whole_text(), list);
  EXPECT_EQ(spreadsheet.release(), 0u) << "the spreadsheet held the list throughout";
}

// The working files keep their own sharing: one that another program holds so is neither
// written nor read, the point list shown after a coordinate list's conversion included.
TEST(WindowsSharing, AWorkingFileASpreadsheetHoldsOpenStaysRefused) {
  TempDir dir;
  testing::write_file("00.txt", "theirs");
  HeldBySpreadsheet spreadsheet(L"00.txt");
  ASSERT_TRUE(spreadsheet.holding());

  TextFile file("00.txt");
  EXPECT_EQ(code_of([&] { file.open_write(); }), code::access_denied);
  EXPECT_EQ(code_of([&] { file.open_read(); }), code::access_denied);
  PaneText pane;
  EXPECT_EQ(code_of([&] { pane.load_from_file("00.txt"); }), code::access_denied);
  EXPECT_EQ(testing::read_file("00.txt"), "theirs");
  EXPECT_EQ(spreadsheet.release(), 0u);
}

// The full name of a file as the system gives it (UTF-8).
std::string full_name(const wchar_t* name) {
  wchar_t full[MAX_PATH];
  const DWORD length = GetFullPathNameW(name, MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? win32::narrow(std::wstring(full, length)) : std::string();
}

// Every way of naming 00.txt that the system opens as that file names a working file, however
// unlike its path it is: the file's identity decides, as device and inode do on POSIX.
TEST(WindowsIdentity, EveryNameOfAWorkingFileIsOne) {
  TempDir dir;  // a folder name longer than 8.3, so its short name differs
  testing::write_file("00.txt", "     1\r\np 1 2 3\r\n");
  testing::write_file("copy.txt", "     1\r\np 1 2 3\r\n");
  ASSERT_TRUE(CreateHardLinkW(L"hard.txt", L"00.txt", nullptr)) << GetLastError();
  const std::string full = full_name(L"00.txt");
  ASSERT_FALSE(full.empty());
  wchar_t short_name[MAX_PATH];
  const DWORD short_length = GetShortPathNameW(win32::widen(full).c_str(), short_name, MAX_PATH);
  ASSERT_GT(short_length, 0u) << GetLastError();
  const std::string short_full = win32::narrow(std::wstring(short_name, short_length));
  ASSERT_NE(short_full, full) << "the folder needs a short name of its own";

  const struct {
    std::string name;
    bool working;
    const char* why;
  } rows[] = {
      {"\\\\?\\" + full, true, "the long-path form"},
      {"\\\\.\\" + full, true, "the device form"},
      {short_full, true, "the 8.3 short name of its folder"},
      {"hard.txt", true, "a hard link"},
      {"copy.txt", false, "a copy is another file"},
      {full + ".bak", false, "no such file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why + (": " + row.name));
    EXPECT_EQ(is_working_file(row.name), row.working);
  }
}

TEST(WindowsIdentity, ASymbolicLinkToAWorkingFileIsOne) {
  TempDir dir;
  testing::write_file("00.txt", "     1\r\np 1 2 3\r\n");
  // Wine answers yes and makes nothing; Windows makes one for an administrator or in developer mode.
  if (!CreateSymbolicLinkW(L"symbolic.txt", L"00.txt", 0) || GetFileAttributesW(L"symbolic.txt") == INVALID_FILE_ATTRIBUTES) {
    GTEST_SKIP() << "this system makes no symbolic link here";
  }
  EXPECT_TRUE(is_working_file("symbolic.txt"));
  EXPECT_FALSE(is_working_file("00.bak"));
}

TEST(WindowsNames, CyrillicSourceLoadsAndSavesUnderItsOwnName) {
  TempDir dir;
  {
    OtherProgramFile source(survey_wide, GENERIC_WRITE, 0, CREATE_NEW);
    ASSERT_TRUE(source.is_open()) << source.error();
    source.write("1\nA1 2.5 3.5 4.5\n");
  }
  ASSERT_TRUE(platform_file_system().is_file(survey_name));

  PaneText pane;
  pane.load_from_file(survey_name);
  EXPECT_EQ(pane.whole_text(), "1\r\nA1 2.5 3.5 4.5\r\n");

  const std::string output = survey_name + ".idx";
  pane.save_to_file(output);
  const std::wstring output_wide = survey_wide + L".idx";
  EXPECT_NE(GetFileAttributesW(output_wide.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(names_matching(L"*.idx"), std::vector<std::wstring>{output_wide});

  TextFile saved(output);
  saved.open_read();
  EXPECT_EQ(saved.read_line(), "1");
  saved.close_file();
  saved.erase_file();
  EXPECT_TRUE(names_matching(L"*.idx").empty());
}

TEST(WindowsNames, NameThatIsNotUtf8IsRefused) {
  TempDir dir;
  TextFile file("\xD0.txt");  // a lead byte with nothing after it
  EXPECT_EQ(code_of([&] { file.open_write(); }), ERROR_NO_UNICODE_TRANSLATION)
      << "the system's own number";
  EXPECT_FALSE(platform_file_system().is_file("\xD0.txt"));
  EXPECT_TRUE(names_matching(L"*.txt").empty()) << "no file under a guessed name";
}

TEST(WindowsRefusals, ReadOnlyFileIsNeitherReplacedNorErased) {
  TempDir dir;
  testing::write_file("00.txt", "kept");
  ASSERT_TRUE(SetFileAttributesW(L"00.txt", FILE_ATTRIBUTE_READONLY));
  {
    // Wine keeps the attribute in the Unix mode bits, which an administrator passes over.
    OtherProgramFile probe(L"00.txt", GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    if (probe.is_open()) {
      EXPECT_TRUE(SetFileAttributesW(L"00.txt", FILE_ATTRIBUTE_NORMAL));
      GTEST_SKIP() << "this system lets the read-only file be written";
    }
  }
  TextFile file("00.txt");
  EXPECT_EQ(code_of([&] { file.open_write(); }), code::access_denied);
  EXPECT_EQ(code_of([&] { file.erase_file(); }), code::access_denied);
  EXPECT_EQ(testing::read_file("00.txt"), "kept");
  ASSERT_TRUE(SetFileAttributesW(L"00.txt", FILE_ATTRIBUTE_NORMAL));  // so the folder can go
}

TEST(WindowsFiles, BytesGoToDiskUnchanged) {
  TempDir dir;
  // Every byte value, CR and LF alone included: no text-mode translation on the way.
  std::string bytes;
  for (int round = 0; round < 300; ++round) {
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  }
  FileSystem& fs = platform_file_system();
  Handle handle = 0;
  ASSERT_EQ(fs.open_write("bytes.bin", handle), 0);
  std::size_t written = 0;
  ASSERT_EQ(fs.write(handle, bytes.data(), bytes.size(), written), 0);
  EXPECT_EQ(written, bytes.size());
  ASSERT_EQ(fs.close(handle), 0);
  EXPECT_EQ(testing::read_file("bytes.bin"), bytes);

  ASSERT_EQ(fs.open_read("bytes.bin", handle), 0);
  std::string back;
  std::vector<char> chunk(4096);
  for (;;) {
    std::size_t got = 0;
    ASSERT_EQ(fs.read(handle, chunk.data(), chunk.size(), got), 0);
    if (got == 0) break;
    back.append(chunk.data(), got);
  }
  ASSERT_EQ(fs.close(handle), 0);
  EXPECT_EQ(back, bytes);

  ASSERT_EQ(fs.open_write("bytes.bin", handle), 0);  // an existing file is emptied
  ASSERT_EQ(fs.close(handle), 0);
  EXPECT_EQ(testing::read_file("bytes.bin"), "");
  EXPECT_EQ(fs.remove("bytes.bin"), 0);
  EXPECT_FALSE(fs.is_file("bytes.bin"));
}

}  // namespace
}  // namespace korvani

#endif
