// The Windows half of the command line: the arguments from the wide command line, a console
// written in UTF-16, since bytes written to it would be read in its code page, and a file or a
// pipe written in that code page, as the system's own tools write, for the scripts that read it.
#ifdef _WIN32

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <iostream>
#include <streambuf>

#include "pipeline/files/windows_text.h"
#include "pipeline/text/utf8.h"
#include "tools/convert/code_page_text.h"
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

// Holds what a stream is given until a flush, or until held_at_most bytes wait: the buffers below
// write it in the pieces their target takes whole (characters for a console, lines for a file).
class HoldingBuffer : public std::streambuf {
 protected:
  explicit HoldingBuffer(std::size_t held_at_most) : held_at_most_(held_at_most) {}

  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
    pending_.push_back(traits_type::to_char_type(c));
    return c;
  }

  std::streamsize xsputn(const char* data, std::streamsize size) override {
    pending_.append(data, static_cast<std::size_t>(size));
    if (pending_.size() >= held_at_most_ && sync() != 0) return 0;
    return size;
  }

  std::string pending_;

 private:
  std::size_t held_at_most_;
};

// Holds what the stream is given and writes it to the console as UTF-16 on every flush; the
// start of a character cut by the flush waits for its other bytes.
class ConsoleBuffer : public HoldingBuffer {
 public:
  explicit ConsoleBuffer(HANDLE console) : HoldingBuffer(16 * 1024), console_(console) {}

  // Everything held, an unfinished character too (it shows as U+FFFD).
  bool write_all() { return write(pending_.size()); }

 protected:
  int sync() override { return write(pending_.size() - incomplete_tail(pending_)) ? 0 : -1; }

 private:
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
};

// Holds what the stream is given and writes each whole line on to the stream's own buffer (the C
// runtime's, which ends lines as text files do) in a code page. A line the code page cannot hold
// is left out, never written as other bytes, and a notice on standard error says so.
class CodePageBuffer : public HoldingBuffer {
 public:
  // `for_a_person`: the messages' marks may be written plainly (see plain_marks_where_missing).
  // `notices`: where a line left out is said; none: in the line's place.
  CodePageBuffer(std::streambuf* target, unsigned code_page, bool for_a_person, std::ostream* notices)
      : HoldingBuffer(64 * 1024),
        target_(target),
        code_page_(code_page),
        for_a_person_(for_a_person),
        notices_(notices) {}

  void set_code_page(unsigned code_page) { code_page_ = code_page; }
  void set_for_a_person() { for_a_person_ = true; }
  // Everything held, an unfinished line too.
  bool write_all() { return write(pending_.size()) && target_->pubsync() == 0; }
  bool all_written() const { return lines_left_out_ == 0; }

 protected:
  // Whole lines only: a line is written or left out as one.
  int sync() override {
    const std::size_t end = pending_.rfind('\n');
    if (end == std::string::npos) return 0;
    return write(end + 1) && target_->pubsync() == 0 ? 0 : -1;
  }

 private:
  bool write(std::size_t bytes) {
    if (bytes == 0) return true;
    std::string text = pending_.substr(0, bytes);
    pending_.erase(0, bytes);
    if (for_a_person_) text = win32::plain_marks_where_missing(text, code_page_);
    char32_t missing = 0;
    if (const std::optional<std::string> held = win32::in_code_page(text, code_page_, missing))
      return put(*held);
    // Some line cannot be held: each on its own, to leave out that line only.
    std::string held_lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
      if (const std::optional<std::string> line =
              win32::in_code_page(std::string_view(text).substr(at, end - at), code_page_, missing)) {
        held_lines += *line;
      } else {
        ++lines_left_out_;
        const std::string notice = win32::unwritten_line_notice(code_page_, missing);
        if (notices_ == nullptr) {
          held_lines += win32::in_code_page(notice, code_page_, missing).value_or(std::string());
        } else {
          if (!put(held_lines)) return false;
          held_lines.clear();
          *notices_ << notice << std::flush;
        }
      }
      at = end;
    }
    return put(held_lines);
  }

  bool put(const std::string& bytes) {
    return target_->sputn(bytes.data(), static_cast<std::streamsize>(bytes.size())) ==
           static_cast<std::streamsize>(bytes.size());
  }

  std::streambuf* target_;
  unsigned code_page_;
  bool for_a_person_;
  std::ostream* notices_;
  std::size_t lines_left_out_ = 0;
};

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// The console's output code page, or the system's OEM code page when the program has no console.
unsigned console_code_page() {
  const UINT code_page = GetConsoleOutputCP();
  return code_page != 0 ? code_page : GetOEMCP();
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

// One standard stream that is a file or a pipe, written in a code page for as long as it lives.
class CodePageStream {
 public:
  CodePageStream(std::ostream& stream, unsigned code_page, bool for_a_person, std::ostream* notices)
      : stream_(stream), previous_(stream.rdbuf()), buffer_(previous_, code_page, for_a_person, notices) {
    stream_.flush();
    stream_.rdbuf(&buffer_);
  }
  ~CodePageStream() {
    finish();
    stream_.rdbuf(previous_);
  }
  CodePageStream(const CodePageStream&) = delete;
  CodePageStream& operator=(const CodePageStream&) = delete;

  void set_code_page(unsigned code_page) {
    stream_.flush();
    buffer_.set_code_page(code_page);
  }
  void set_for_a_person() {
    stream_.flush();
    buffer_.set_for_a_person();
  }
  bool finish() {
    stream_.flush();
    return buffer_.write_all() && buffer_.all_written();
  }

 private:
  std::ostream& stream_;
  std::streambuf* previous_;
  CodePageBuffer buffer_;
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
  // Standard error is put back last, so that what standard output leaves out can still be said there.
  std::unique_ptr<ConsoleStream> err;
  std::unique_ptr<CodePageStream> err_in_code_page;
  std::unique_ptr<ConsoleStream> out;
  std::unique_ptr<CodePageStream> out_in_code_page;
};

StandardStreams::StandardStreams() : consoles_(std::make_unique<Consoles>()) {
  const unsigned code_page = console_code_page();
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (is_console(err))
    consoles_->err = std::make_unique<ConsoleStream>(std::cerr, err);
  else
    consoles_->err_in_code_page = std::make_unique<CodePageStream>(std::cerr, code_page, true, nullptr);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (is_console(out))
    consoles_->out = std::make_unique<ConsoleStream>(std::cout, out);
  else
    consoles_->out_in_code_page = std::make_unique<CodePageStream>(std::cout, code_page, false, &std::cerr);
}

StandardStreams::~StandardStreams() = default;

void StandardStreams::write_utf8() {
  if (consoles_->err_in_code_page) consoles_->err_in_code_page->set_code_page(win32::utf8_code_page);
  if (consoles_->out_in_code_page) consoles_->out_in_code_page->set_code_page(win32::utf8_code_page);
}

void StandardStreams::output_for_a_person() {
  if (consoles_->out_in_code_page) consoles_->out_in_code_page->set_for_a_person();
}

bool StandardStreams::all_written() {
  // Standard output first: a line it leaves out is said on standard error. A message left out
  // there is said in its place and fails nothing: the conversion went as its other lines say.
  const bool written = !consoles_->out_in_code_page || consoles_->out_in_code_page->finish();
  if (consoles_->err_in_code_page) consoles_->err_in_code_page->finish();
  return written;
}

}  // namespace korvani

#endif  // _WIN32
