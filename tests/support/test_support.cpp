/*
 * Gives tests a controlled surrounding and puts it back afterwards: the working folder, the
 * locales, a pipe or a second process are set up in constructors and undone in destructors. Two
 * file system wrappers number the same operations in the same way, so a run can first be recorded
 * and then repeated with one chosen call failing. The pipe writer shares two flags with its thread
 * under a mutex, and the second process is steered through two named events. The remaining helpers
 * read, write and locate files.
 */
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "pipeline/files/file_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace korvani::testing {

namespace fs = std::filesystem;

TempDir::TempDir() : previous_(fs::current_path()) {
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    path_ = base / ("korvani-test-" + std::to_string(random()));
    // False means the name is already taken, so another number is tried; other errors throw.
    if (fs::create_directory(path_)) break;
  }
  fs::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The folder is left before it is removed, since Windows refuses to delete a current directory.
  // The error_code overloads keep these steps from throwing out of a destructor.
  fs::current_path(previous_, ignored);
  // A test may have taken rights away from the folder, and without them its entries could not be
  // deleted.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

bool FailingFileSystem::fail_now() {
  ++calls_;
  // Calls are numbered from 1, so the default fail_at of 0 makes nothing fail. With fail_at 3,
  // calls 1 and 2 pass, 3 fails and 4 passes again.
  if (calls_ == fail_at_) {
    failed_ = true;
    return true;
  }
  return false;
}

int FailingFileSystem::open_read(const std::string& name, Handle& handle) {
  if (fail_now()) return code_;
  const int result = ForwardingFileSystem::open_read(name, handle);
  if (result == 0) ++open_;
  return result;
}

int FailingFileSystem::open_write(const std::string& name, Handle& handle) {
  if (fail_now()) return code_;
  const int result = ForwardingFileSystem::open_write(name, handle);
  if (result == 0) ++open_;
  return result;
}

int FailingFileSystem::open_new(const std::string& name, Handle& handle) {
  if (fail_now()) return code_;
  const int result = ForwardingFileSystem::open_new(name, handle);
  if (result == 0) ++open_;
  return result;
}

int FailingFileSystem::flush(Handle handle) {
  if (fail_now()) return code_;
  return ForwardingFileSystem::flush(handle);
}

int FailingFileSystem::replace(const std::string& from, const std::string& to) {
  if (fail_now()) return code_;
  return ForwardingFileSystem::replace(from, to);
}

// The lock of the working folder outlives a command: its handle is not counted among those a
// command must close.
int FailingFileSystem::take_lock(const std::string& name, Handle& handle) {
  if (fail_now()) return code_;
  return ForwardingFileSystem::take_lock(name, handle);
}

int FailingFileSystem::release_lock(const std::string& name, Handle handle) {
  // The handle is let go even when the release is made to fail, as a real system does.
  const bool fail = fail_now();
  const int result = ForwardingFileSystem::release_lock(name, handle);
  return fail ? code_ : result;
}

int FailingFileSystem::read(Handle handle, char* data, std::size_t size, std::size_t& got) {
  if (fail_now()) return code_;
  return ForwardingFileSystem::read(handle, data, size, got);
}

int FailingFileSystem::write(Handle handle, const char* data, std::size_t size, std::size_t& written) {
  if (fail_now()) {
    written = 0;
    return code_;
  }
  return ForwardingFileSystem::write(handle, data, size, written);
}

int FailingFileSystem::close(Handle handle) {
  // The handle is released even when the close is made to fail, as a real system does.
  const bool fail = fail_now();
  const int result = ForwardingFileSystem::close(handle);
  --open_;
  return fail ? code_ : result;
}

bool FailingFileSystem::is_file(const std::string& name) {
  ++calls_;  // an existence test cannot fail, but it counts
  return ForwardingFileSystem::is_file(name);
}

int FailingFileSystem::remove(const std::string& name) {
  if (fail_now()) return code_;
  return ForwardingFileSystem::remove(name);
}

void RecordingFileSystem::record(const std::string& operation, const std::string& name) {
  // Written down before the call is passed on, so calls that fail are counted too. The third read
  // of one file gets occurrence 3.
  calls.push_back({operation, name, ++counts_[{operation, name}]});
}

int RecordingFileSystem::count(const std::string& operation, const std::string& name) const {
  const auto found = counts_.find({operation, name});
  return found == counts_.end() ? 0 : found->second;
}

int RecordingFileSystem::number_of(const Call& wanted) const {
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // All three fields must match. The position found, plus 1, can serve as fail_at for
    // FailingFileSystem when the same run is repeated.
    if (calls[i] == wanted) return static_cast<int>(i) + 1;
  }
  ADD_FAILURE() << "no call " << wanted.operation << " " << wanted.name << " #" << wanted.occurrence;
  return 0;
}

int RecordingFileSystem::open_read(const std::string& name, Handle& handle) {
  record("open_read", name);
  const int result = ForwardingFileSystem::open_read(name, handle);
  // Later calls have only the handle, so its name is kept here. Entries stay after a close, and a
  // handle number given out again takes the new name.
  if (result == 0) names_[handle] = name;
  return result;
}

int RecordingFileSystem::open_write(const std::string& name, Handle& handle) {
  record("open_write", name);
  const int result = ForwardingFileSystem::open_write(name, handle);
  if (result == 0) {
    names_[handle] = name;
    created.insert(name);
  }
  return result;
}

int RecordingFileSystem::open_new(const std::string& name, Handle& handle) {
  record("open_new", name);
  const int result = ForwardingFileSystem::open_new(name, handle);
  if (result == 0) {
    names_[handle] = name;
    created.insert(name);
  }
  return result;
}

int RecordingFileSystem::flush(Handle handle) {
  record("flush", names_[handle]);
  return ForwardingFileSystem::flush(handle);
}

int RecordingFileSystem::replace(const std::string& from, const std::string& to) {
  record("replace", to);
  const int result = ForwardingFileSystem::replace(from, to);
  if (result == 0) {
    // Erased first and inserted second, so a file replaced by itself still counts as created.
    created.erase(from);
    created.insert(to);
  }
  return result;
}

int RecordingFileSystem::take_lock(const std::string& name, Handle& handle) {
  record("take_lock", name);
  return ForwardingFileSystem::take_lock(name, handle);
}

int RecordingFileSystem::release_lock(const std::string& name, Handle handle) {
  record("release_lock", name);
  return ForwardingFileSystem::release_lock(name, handle);
}

int RecordingFileSystem::read(Handle handle, char* data, std::size_t size, std::size_t& got) {
  const std::string& name = names_[handle];
  record("read", name);
  const int result = ForwardingFileSystem::read(handle, data, size, got);
  // Several opens of one file add up under its name; a failed read adds nothing.
  if (result == 0) bytes_read[name] += got;
  return result;
}

int RecordingFileSystem::write(Handle handle, const char* data, std::size_t size, std::size_t& written) {
  record("write", names_[handle]);
  return ForwardingFileSystem::write(handle, data, size, written);
}

int RecordingFileSystem::close(Handle handle) {
  record("close", names_[handle]);
  return ForwardingFileSystem::close(handle);
}

bool RecordingFileSystem::is_file(const std::string& name) {
  record("is_file", name);
  return ForwardingFileSystem::is_file(name);
}

int RecordingFileSystem::remove(const std::string& name) {
  record("remove", name);
  const int result = ForwardingFileSystem::remove(name);
  if (result == 0) created.erase(name);
  return result;
}

void expect_file_error(const std::function<void()>& call, int code, const std::string& message,
                       const std::string& why) {
  try {
    call();
    // Reached only when the call returns normally. An exception of another type is not caught here
    // and goes on to the test.
    ADD_FAILURE() << why << (why.empty() ? "" : ": ") << "no failure, expected " << code << " \"" << message
                  << "\"";
  } catch (const FileError& e) {
    EXPECT_EQ(e.code(), code) << why;
    EXPECT_EQ(std::string(e.what()), message) << why;
  }
}

// A null name only asks for the current locale. The answer is copied into a string because later
// setlocale calls may overwrite it.
DecimalCommaLocale::DecimalCommaLocale() : previous_c_(std::setlocale(LC_ALL, nullptr)) {
  for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "Russian_Russia.1251", "ru-RU"}) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    try {
      std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
      // This C++ library knows no named locales; the C locale alone still counts.
    }
    // A name being accepted is not enough: the object becomes active only once the C library
    // really reports a comma.
    if (std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      active_ = true;
      return;
    }
  }
  restore();
}

DecimalCommaLocale::~DecimalCommaLocale() { restore(); }

void DecimalCommaLocale::restore() {
  // Setting the global C++ locale can change the C locale as well, so the C one is put back last.
  std::locale::global(previous_cpp_);
  std::setlocale(LC_ALL, previous_c_.c_str());
}

#ifndef _WIN32
PipeWriter::PipeWriter(std::string name, std::string bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {
  std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early must fail the test, not end it
  // The pipe is made before the thread starts, so it exists for both sides once the constructor
  // returns. If this throws, there is no thread to join.
  if (::mkfifo(name_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + name_);
  thread_ = std::thread([this] { run(); });
}

void PipeWriter::run() {
  const int fd = ::open(name_.c_str(), O_WRONLY);  // waits for a reader
  {
    const std::lock_guard lock(mutex_);
    // Set whatever the open returned, because the destructor may be waiting for this flag.
    opened_ = true;
  }
  finished_.notify_all();
  if (fd >= 0) {
    // A write may take only part of the bytes, and waits while the pipe is full. It fails once the
    // reader has gone, which ends the loop.
    for (std::size_t written = 0; written < bytes_.size();) {
      const ssize_t n = ::write(fd, bytes_.data() + written, bytes_.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  std::unique_lock lock(mutex_);
  // Wakes every 200 ms until the destructor sets done_, each time looking for a reader stuck in
  // its open.
  while (!finished_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; })) {
    // Succeeds only while a reader waits in its open, and releases it to an empty pipe.
    const int again = ::open(name_.c_str(), O_WRONLY | O_NONBLOCK);
    if (again >= 0) ::close(again);
  }
}

PipeWriter::~PipeWriter() {
  bool opened = false;
  {
    const std::lock_guard lock(mutex_);
    done_ = true;
    opened = opened_;
  }
  finished_.notify_all();
  if (!opened) {
    // Nobody read the pipe: read it here, so that the thread gets past its open and its writes.
    const int fd = ::open(name_.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd >= 0) {
      {
        std::unique_lock lock(mutex_);
        // Without a writer a read would report the end at once and the loop below would stop too
        // early, so the thread's open is awaited first.
        finished_.wait(lock, [this] { return opened_; });
      }
      ::fcntl(fd, F_SETFL, 0);  // from here on a read waits for the writer
      char sink[4096];
      // Emptied up to the writer's close; a thread blocked on a full pipe would keep the join from
      // returning.
      while (::read(fd, sink, sizeof sink) > 0) {
      }
      ::close(fd);
    }
  }
  // Joined while the members are still alive; destroying a thread that is still joinable would end
  // the program.
  thread_.join();
  ::unlink(name_.c_str());
}
#endif

#ifdef _WIN32
std::wstring built_program(std::string path) {
  // For example, /build/tests/holder.exe becomes Z:\build\tests\holder.exe. A path that does not
  // begin with a slash gets no drive.
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  std::replace(path.begin(), path.end(), '/', '\\');
  // Going through u8string has the bytes read as UTF-8 and not in the system's code page.
  return fs::path(std::u8string(path.begin(), path.end())).wstring();
}

OtherProgram::OtherProgram(const std::string& program, const std::wstring& arguments) {
  static int count = 0;
  // The process id keeps test programs running side by side apart, and the counter does so for
  // several objects within one.
  const std::wstring tag = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++count);
  const std::wstring ready_name = L"korvani-held-" + tag;
  const std::wstring release_name = L"korvani-release-" + tag;
  // Both events are manual-reset and start unsignalled, so a signal stays set even if it comes
  // before the other side waits.
  ready_event_ = CreateEventW(nullptr, TRUE, FALSE, ready_name.c_str());
  release_event_ = CreateEventW(nullptr, TRUE, FALSE, release_name.c_str());
  // CreateProcessW may write into the command line, so it needs a buffer of its own. The quotes
  // keep a program path with spaces in one piece.
  std::wstring command_line =
      L"\"" + built_program(program) + L"\" " + arguments + L" " + ready_name + L" " + release_name;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!ready_event_ || !release_event_ ||
      !CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    // process_ stays null and ready_ false, which release, kill and the destructor all allow for.
    return;
  }
  CloseHandle(started.hThread);
  process_ = started.hProcess;
  // Ready, or ended without holding it.
  const HANDLE either[] = {ready_event_, process_};
  // Index 0 is the ready event and wins if both are set. The process ending first, or 30 seconds
  // passing, gives false.
  ready_ = WaitForMultipleObjects(2, either, FALSE, 30 * 1000) == WAIT_OBJECT_0;
}

OtherProgram::~OtherProgram() {
  // Comes before the events are closed, since it still has to signal one of them.
  release();
  for (void* event : {ready_event_, release_event_}) {
    if (event) CloseHandle(event);
  }
}

unsigned long OtherProgram::release() {
  if (!process_) return 99;
  SetEvent(release_event_);
  // 99 is also the answer when there is no process, as on a second release, or when it had to be
  // terminated after 30 seconds.
  DWORD code = 99;
  if (WaitForSingleObject(process_, 30 * 1000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process_, &code);
  } else {
    TerminateProcess(process_, 99);
  }
  CloseHandle(process_);
  process_ = nullptr;
  return code;
}

void OtherProgram::kill() {
  if (!process_) return;
  TerminateProcess(process_, 99);
  // TerminateProcess only starts the ending, so the wait is what makes the process gone on return.
  WaitForSingleObject(process_, 30 * 1000);
  CloseHandle(process_);
  process_ = nullptr;
}
#endif

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream out;
  // An empty file sets the fail bit on out, but the result is still the empty string.
  out << in.rdbuf();
  return out.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

// This file is tests/support/test_support.cpp; the build names it by its whole path.
fs::path test_data_path(const std::string& name) {
  // The first parent_path gives tests/support and the second tests, so moving this source to
  // another depth breaks the lookup.
  return fs::path(__FILE__).parent_path().parent_path() / "data" / name;
}

std::string test_data(const std::string& name) {
  const fs::path path = test_data_path(name);
  if (!fs::is_regular_file(path)) throw std::runtime_error("no test data file " + path.string());
  return read_file(path);
}

std::string guide_text(const std::string& file_name) {
  const std::string bytes = read_file(fs::path(KORVANI_GUIDE_TEXTS_DIR) / file_name);
  std::string text;
  for (const char c : bytes) {
    // Each LF gains a CR and other bytes stay as they are, so the files must hold bare LF: one
    // already ending in CR LF would get a second CR.
    if (c == '\n') text += "\r\n";
    else text += c;
  }
  return text;
}

}  // namespace korvani::testing
