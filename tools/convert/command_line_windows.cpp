// The Windows half of the command line: the arguments from the wide command line, and a console
// written in UTF-16, since bytes written to it would be read in its code page.
#ifdef _WIN32

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <iostream>
#include <streambuf>

#include "pipeline/files/windows_text.h"
#include "pipeline/text/utf8.h"
#include "tools/convert/command_line.h"

namespace korvani {

namespace {

// How many bytes at the end of the text start a UTF-8 sequence whose rest has not come yet.
std::size_t incomplete_tail(const std::string& text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const std::size_t at = text.size() - back;
    if (utf8::is_continuation(text[at])) continue;
    return utf8::sequence_at(text, at).cut_by_end ? back : 0;
  }
  return 0;
}

// Holds what the stream is given and writes it to the console as UTF-16 on every flush; the
// start of a character cut by the flush waits for its other bytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

  // Everything held, an unfinished character too (it shows as U+FFFD).
  bool write_all() { return write(pending_.size()); }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
    pending_.push_back(traits_type::to_char_type(c));
    return c;
  }

  std::streamsize xsputn(const char* data, std::streamsize size) override {
    pending_.append(data, static_cast<std::size_t>(size));
    if (pending_.size() >= held_at_most && sync() != 0) return 0;
    return size;
  }

  int sync() override { return write(pending_.size() - incomplete_tail(pending_)) ? 0 : -1; }

 private:
  static constexpr std::size_t held_at_most = 16 * 1024;
  // Bigger writes are cut: the console takes a limited amount in one call.
  static constexpr DWORD written_at_most = 8 * 1024;

  bool write(std::size_t bytes) {
    if (bytes == 0) return true;
    const std::wstring wide = win32::widen(std::string_view(pending_).substr(0, bytes));
    pending_.erase(0, bytes);
    const wchar_t* data = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
      DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, written_at_most));
      if (chunk < left && IS_HIGH_SURROGATE(data[chunk - 1])) --chunk;  // a pair goes in one piece
      DWORD written = 0;
      if (!WriteConsoleW(console_, data, chunk, &written, nullptr) || written == 0) return false;
      data += written;
      left -= written;
    }
    return true;
  }

  HANDLE console_;
  std::string pending_;
};

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// One standard stream put on its console for as long as it lives.
class ConsoleStream {
 public:
  ConsoleStream(std::ostream& stream, HANDLE console)
      : stream_(stream), buffer_(console), previous_(stream.rdbuf()) {
    stream_.flush();
    stream_.rdbuf(&buffer_);
  }
  ~ConsoleStream() {
    stream_.flush();
    buffer_.write_all();
    stream_.rdbuf(previous_);
  }
  ConsoleStream(const ConsoleStream&) = delete;
  ConsoleStream& operator=(const ConsoleStream&) = delete;

 private:
  std::ostream& stream_;
  ConsoleBuffer buffer_;
  std::streambuf* previous_;
};

}  // namespace

std::vector<std::string> command_line_arguments(int, char*[]) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(win32::narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}

struct StandardStreams::Consoles {
  std::unique_ptr<ConsoleStream> out;
  std::unique_ptr<ConsoleStream> err;
};

StandardStreams::StandardStreams() : consoles_(std::make_unique<Consoles>()) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (is_console(out)) consoles_->out = std::make_unique<ConsoleStream>(std::cout, out);
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (is_console(err)) consoles_->err = std::make_unique<ConsoleStream>(std::cerr, err);
}

StandardStreams::~StandardStreams() = default;

}  // namespace korvani

#endif  // _WIN32
