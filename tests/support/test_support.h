#pragma once
// Shared pieces of the tests: a fresh working folder, a host that answers from a script,
// file systems that fail on a chosen call or record the calls, and file helpers.

#include <compare>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <locale>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "pipeline/files/file_system.h"
#include "pipeline/host.h"
#include "tests/support/utf8_check.h"

namespace korvani::testing {

// Thrown by ScriptedHost::end_program so a test can see the program end.
struct ProgramEnded {};

class ScriptedHost : public Host {
 public:
  std::vector<std::string> messages;
  std::vector<std::string> warnings;
  std::vector<std::string> questions;  // "title|text"
  std::deque<bool> answers;            // next answers to questions; No when empty
  std::vector<std::string> errors;  // messages of the error reports shown
  int ended = 0;

  void show_message(const std::string& text) override { messages.push_back(text); }
  void show_warning(const std::string& text) override { warnings.push_back(text); }
  bool ask_question(const std::string& text, const std::string& title) override {
    questions.push_back(title + "|" + text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  [[noreturn]] void end_program() override {
    ++ended;
    throw ProgramEnded{};
  }
  void report_error(const std::string& message) override { errors.push_back(message); }
};

// Makes a fresh temporary folder the current directory for the test's lifetime.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Passes every call on to another file system, the platform's unless told otherwise, so that a
// test's own file system overrides only the calls it changes.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner = platform_file_system()) : inner_(inner) {}

  int open_read(const std::string& name, Handle& handle) override { return inner_.open_read(name, handle); }
  int open_write(const std::string& name, Handle& handle) override { return inner_.open_write(name, handle); }
  int open_new(const std::string& name, Handle& handle) override { return inner_.open_new(name, handle); }
  int read(Handle handle, char* data, std::size_t size, std::size_t& got) override {
    return inner_.read(handle, data, size, got);
  }
  int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override {
    return inner_.write(handle, data, size, written);
  }
  int flush(Handle handle) override { return inner_.flush(handle); }
  int close(Handle handle) override { return inner_.close(handle); }
  std::uint64_t size_hint(Handle handle) override { return inner_.size_hint(handle); }
  bool is_file(const std::string& name) override { return inner_.is_file(name); }
  int remove(const std::string& name) override { return inner_.remove(name); }
  int replace(const std::string& from, const std::string& to) override { return inner_.replace(from, to); }
  bool same_file(const std::string& a, const std::string& b) override { return inner_.same_file(a, b); }
  bool same_entry(const std::string& a, const std::string& b) override { return inner_.same_entry(a, b); }
  int take_lock(const std::string& name, Handle& handle) override { return inner_.take_lock(name, handle); }
  int release_lock(const std::string& name, Handle handle) override { return inner_.release_lock(name, handle); }
  std::string current_directory() override { return inner_.current_directory(); }

 private:
  FileSystem& inner_;
};

// The platform's file system, except that the call numbered fail_at (from 1) fails with
// the given code. Counts every call and tracks the handles left open.
class FailingFileSystem : public ForwardingFileSystem {
 public:
  explicit FailingFileSystem(int fail_at = 0, int code = 101) : fail_at_(fail_at), code_(code) {}
  int calls() const { return calls_; }
  int open_handles() const { return open_; }
  bool failed() const { return failed_; }

  int open_read(const std::string& name, Handle& handle) override;
  int open_write(const std::string& name, Handle& handle) override;
  int open_new(const std::string& name, Handle& handle) override;
  int read(Handle handle, char* data, std::size_t size, std::size_t& got) override;
  int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
  int flush(Handle handle) override;
  int close(Handle handle) override;
  bool is_file(const std::string& name) override;
  int remove(const std::string& name) override;
  int replace(const std::string& from, const std::string& to) override;
  int take_lock(const std::string& name, Handle& handle) override;
  int release_lock(const std::string& name, Handle handle) override;

 private:
  bool fail_now();
  int fail_at_;
  int code_;
  int calls_ = 0;
  int open_ = 0;
  bool failed_ = false;
};

// One call to the file system: the operation, the file's name and how many times this
// operation has been made on this name so far (1 for the first).
struct Call {
  std::string operation;
  std::string name;
  int occurrence = 0;
  auto operator<=>(const Call&) const = default;
};

// Passes every call on and writes down what it was, which files were created and are still
// there as far as the calls tell, and how many bytes were read from each file.
class RecordingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  std::vector<Call> calls;
  std::set<std::string> created;
  std::map<std::string, std::size_t> bytes_read;

  // How many calls of this operation were made on this name.
  int count(const std::string& operation, const std::string& name) const;
  // The number (from 1) of the call; fails the test when there was none.
  int number_of(const Call& wanted) const;

  int open_read(const std::string& name, Handle& handle) override;
  int open_write(const std::string& name, Handle& handle) override;
  int open_new(const std::string& name, Handle& handle) override;
  int read(Handle handle, char* data, std::size_t size, std::size_t& got) override;
  int write(Handle handle, const char* data, std::size_t size, std::size_t& written) override;
  int flush(Handle handle) override;
  int close(Handle handle) override;
  bool is_file(const std::string& name) override;
  int remove(const std::string& name) override;
  int replace(const std::string& from, const std::string& to) override;
  int take_lock(const std::string& name, Handle& handle) override;
  int release_lock(const std::string& name, Handle handle) override;

 private:
  void record(const std::string& operation, const std::string& name);
  std::map<Handle, std::string> names_;
  std::map<std::pair<std::string, std::string>, int> counts_;
};

// Expects the call to throw FileError with exactly this code and this message.
void expect_file_error(const std::function<void()>& call, int code, const std::string& message,
                       const std::string& why = {});

// Puts a locale with a decimal comma in place, for C and C++ alike, for its lifetime, then
// gives back the locales that were in place. Not active when no such locale is installed.
class DecimalCommaLocale {
 public:
  static constexpr const char* missing =
      "no locale with a decimal comma is installed (on Debian: enable ru_RU.UTF-8 in "
      "/etc/locale.gen and run locale-gen)";

  DecimalCommaLocale();
  ~DecimalCommaLocale();
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
  bool active() const { return active_; }

 private:
  void restore();
  std::string previous_c_;
  std::locale previous_cpp_;
  bool active_ = false;
};

#ifndef _WIN32
// A named pipe made in place of a file, and a thread that writes the bytes into it for the
// first reader, then closes it. A reader that opens it again would wait for a writer for ever;
// the thread lets it through to an empty pipe instead, so that such a test fails, not hangs.
class PipeWriter {
 public:
  PipeWriter(std::string name, std::string bytes);
  ~PipeWriter();
  PipeWriter(const PipeWriter&) = delete;
  PipeWriter& operator=(const PipeWriter&) = delete;

 private:
  void run();
  std::string name_;
  std::string bytes_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool done_ = false;
  bool opened_ = false;
  std::thread thread_;
};
#endif

#ifdef _WIN32
// A program built beside the tests, as Windows names it: built on a Unix machine, it is reached
// through Wine's drive Z:.
std::wstring built_program(std::string path);

// Another program built beside the tests, started in the current folder with the arguments and
// then the names of two events: it signals the first once it holds what it holds, and lets it
// go and ends when the second is signalled (or when killed, or a minute at most).
class OtherProgram {
 public:
  OtherProgram(const std::string& program, const std::wstring& arguments);
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // True once it signalled; false when it ended first or never started.
  bool ready() const { return ready_; }
  // Lets it end; its exit code (0 when it held what it holds until now).
  unsigned long release();
  // Ends it at once, as a crash or the task manager does, and waits until it is gone.
  void kill();

 private:
  void* ready_event_ = nullptr;
  void* release_event_ = nullptr;
  void* process_ = nullptr;
  bool ready_ = false;
};
#endif

std::string read_file(const std::filesystem::path& path);
// The bytes of a file the tests keep in tests/data/, by its name there.
std::string test_data(const std::string& name);
std::filesystem::path test_data_path(const std::string& name);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// Lines joined with CR LF after each.
std::string crlf_lines(const std::vector<std::string>& lines);

// A fixed text of the guide (samples), by file name, with CR LF after every line.
std::string guide_text(const std::string& file_name);

}  // namespace korvani::testing
