#pragma once
// A text file of the working set: 8-bit bytes, read and written through a buffer, with the
// program's rules for blanks, line ends, the end mark (byte 26) and numbers. Every failing
// operation throws FileError at once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pipeline/files/file_system.h"
#include "pipeline/numbers/parse_number.h"

namespace korvani {

// A number as it was read: its value and, when it was a short decimal (see scan_short_decimal)
// read where it lay, its text, from which a fixed form is made without working the value out.
struct NumberRead {
  double value = 0;
  char text_bytes[24];
  std::size_t text_size = 0;
  ShortDecimalParts parts;
  std::string_view text() const { return {text_bytes, text_size}; }
};

class TextFile {
 public:
  // Bigger than a disk block: one system call per 64 KiB keeps big lists quick.
  static constexpr std::size_t buffer_size = 64 * 1024;

  explicit TextFile(std::string name);
  ~TextFile();  // releases a handle still open, without writing what is buffered
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  const std::string& name() const { return name_; }
  bool is_open() const { return state_ != State::closed; }

  void open_read();
  void open_write();  // creates the file, or empties it
  void close_file();  // writes what is buffered; fails with 103 when closed
  void erase_file();  // only on a closed file; does nothing on an open one

  bool at_end();
  double read_number();
  // The same, with the text of the number.
  void read_number(NumberRead& number);
  std::string read_line();
  // The same into the caller's string, whose room is kept for the next line.
  void read_line(std::string& line);
  std::string read_field(int n);
  // The whole lines from the reading place on that each end in CR LF and lie in the buffer as
  // they are, line ends included: passed over as read_line and next_line would pass them, and
  // returned (valid until the next read). Empty when the next line is not such a line, and at
  // the end: the caller then reads it with read_line. A copy of a file we wrote takes most of
  // its lines this way.
  std::string_view take_crlf_lines();
  void next_line();
  // When the reading stands before the end mark: reads on to the end of the data and returns
  // how many lines after the mark hold anything but blanks (the rest of the mark's own line
  // counts as one). 0, and nothing read, anywhere else.
  std::uint64_t lines_after_end_mark();

  void write_text(std::string_view text, int width = 0);
  void write_int(std::int32_t value, int width = 0);
  void write_char(char c, int width = 0);
  void write_fixed(double value, int width, int decimals);
  // The same for a number read with its text: the fixed form is made from the text when it can be.
  void write_fixed(const NumberRead& number, int width, int decimals);
  void end_line();

  // The line the next byte read belongs to, counting from 1 at open_read: CR LF, a lone CR
  // and a lone LF each end a line.
  std::uint64_t line_number() const { return line_; }
  // The line where the reading stands, as a person would name it: line_number(), except at
  // the end of the data right after a final line end, where it is the file's last line.
  std::uint64_t stopping_line() const {
    return data_ended_ && position_ >= fill_ && after_line_end_ && line_ > 1 ? line_ - 1 : line_;
  }

  // Bytes written since the last open_write, so a reader can size what it builds from them.
  std::uint64_t bytes_written() const { return written_; }

 private:
  enum class State { closed, reading, writing };

  void require(State state) const;
  bool fill();  // refills the read buffer; false at the end of the data
  int peek();   // the next byte, or -1 at the end of the data (no end-mark test)
  void passed(int c);  // counts the lines of a byte passed over
  double read_number_giving(NumberRead* number);
  void put_fixed(const char* text_end);  // a fixed form written in the buffer's free room
  void put(std::string_view bytes);
  void flush();
  void release() noexcept;

  std::string name_;
  State state_ = State::closed;
  Handle handle_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t fill_ = 0;
  std::size_t position_ = 0;
  std::uint64_t written_ = 0;
  std::uint64_t line_ = 1;
  bool after_cr_ = false;  // the last byte passed was CR: an LF now ends no further line
  bool after_line_end_ = false;  // the last byte passed ended a line
  bool data_ended_ = false;      // the last refill found no more data
};

}  // namespace korvani
