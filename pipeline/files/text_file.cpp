/*
 * Reads or writes one text file through a single buffer that serves one direction at a time; a
 * call of the other direction throws. While reading, position_ runs up to fill_, and when they
 * meet fill() replaces the whole content. While writing, fill_ is the end of the waiting bytes,
 * which flush() hands over. The reading methods also keep after_cr_ and after_line_end_ current,
 * so line_ stays right when a CR and its LF fall into different buffers. Writing has to finish
 * with close_file, which hands over the last bytes and reports a failure.
 */
#include "pipeline/files/text_file.h"

#include <algorithm>

#include "pipeline/files/file_error.h"
#include "pipeline/numbers/format_fixed.h"
#include "pipeline/numbers/parse_number.h"
#include "pipeline/text/blanks.h"
#include "pipeline/text/byte_scan.h"

namespace korvani {

namespace {
// A longer run of non-blank bytes is cut here, and its rest stays in place for the next read.
constexpr std::size_t max_token = 255;

bool ends_line(int c) { return c == '\r' || c == '\n'; }

double number_or_throw(std::string_view token) {
  double value = 0;
  switch (parse_number(token, value)) {
    case NumberParse::ok: return value;
    case NumberParse::overflow: throw FileError(code::float_overflow);
    case NumberParse::invalid: break;
  }
  throw FileError(code::invalid_input);
}

// The first comparison dismisses ordinary text at once, as CR and LF both lie below the end mark.
bool stops_line(unsigned char c) { return c <= end_mark && (c == '\r' || c == '\n' || c == end_mark); }

// The first byte in [p, limit) that ends a line or the text: CR, LF or the end mark. Eight bytes
// at a time, as a list's lines are long and hold no byte that low.
const char* line_stop(const char* p, const char* limit) {
  using namespace byte_scan;
  // Whole words only, so no load reaches past limit; the last seven bytes or fewer are tested one
  // by one below.
  while (limit - p >= 8) {
    // Marks each byte from 0 to 26, which covers LF (10), CR (13) and the end mark (26) but also a
    // tab (9), hence the second test on the byte found.
    const std::uint64_t low = bytes_below(load_word(p), end_mark + 1);
    if (low == 0) {
      p += 8;
      continue;
    }
    p += first_marked(low);  // a low byte, maybe a tab
    if (stops_line(static_cast<unsigned char>(*p))) return p;
    ++p;
  }
  while (p < limit && !stops_line(static_cast<unsigned char>(*p))) ++p;
  return p;
}
}  // namespace

TextFile::TextFile(std::string name) : name_(std::move(name)) {}

TextFile::~TextFile() { release(); }

void TextFile::release() noexcept {
  if (state_ != State::closed) file_system().close(handle_);
  state_ = State::closed;
}

void TextFile::require(State state) const {
  if (state_ != state) throw FileError(code::file_not_open);
}

void TextFile::open_read() {
  if (is_open()) close_file();
  if (!buffer_) buffer_ = std::make_unique<char[]>(buffer_size);
  // The state changes only after this succeeds, so a refused open leaves the object closed and the
  // destructor has no handle to release.
  check(file_system().open_read(name_, handle_));
  state_ = State::reading;
  fill_ = position_ = 0;
  line_ = 1;
  after_cr_ = false;
  after_line_end_ = false;
  data_ended_ = false;
}

void TextFile::open_write() {
  if (is_open()) close_file();
  if (!buffer_) buffer_ = std::make_unique<char[]>(buffer_size);
  check(file_system().open_write(name_, handle_));
  state_ = State::writing;
  fill_ = position_ = 0;
  written_ = 0;
}

void TextFile::close_file() {
  if (state_ == State::closed) throw FileError(code::file_not_open);
  int result = 0;
  if (state_ == State::writing) {
    // The failure is held back so that the handle is still closed and the state set; check then
    // throws it. When both steps fail, the flush's code wins over the close's.
    try {
      flush();
    } catch (const FileError& e) {
      result = e.code();
    }
  }
  const int closed = file_system().close(handle_);
  state_ = State::closed;
  if (result == 0) result = closed;
  check(result);
}

void TextFile::erase_file() {
  if (is_open()) return;
  check(file_system().remove(name_));
}

// Overwrites the buffer, so pointers and views into it end here. Callers come only when position_
// has reached fill_, otherwise unread bytes would be lost.
bool TextFile::fill() {
  std::size_t got = 0;
  check(file_system().read(handle_, buffer_.get(), buffer_size, got));
  fill_ = got;
  position_ = 0;
  data_ended_ = got == 0;
  return got != 0;
}

void TextFile::passed(int c) {
  // CR LF, a lone CR and a lone LF each end one line.
  if (c == '\n' && after_cr_) {
    // The LF of a CR LF leaves line_ and after_line_end_ as the CR set them. Clearing the flag
    // lets a further LF count: CR LF LF ends two lines.
    after_cr_ = false;
    return;
  }
  after_line_end_ = ends_line(c);
  if (after_line_end_) ++line_;
  after_cr_ = c == '\r';
}

int TextFile::peek() {
  if (position_ >= fill_ && !fill()) return -1;
  // The cast keeps byte 255 apart from the -1 that means the end of the data.
  return static_cast<unsigned char>(buffer_[position_]);
}

bool TextFile::at_end() {
  require(State::reading);
  const int c = peek();
  return c < 0 || c == end_mark;
}

double TextFile::read_number() { return read_number_giving(nullptr); }

void TextFile::read_number(NumberRead& number) {
  number.text_size = 0;
  number.value = read_number_giving(&number);
}

double TextFile::read_number_giving(NumberRead* number) {
  require(State::reading);
  bool passed_blank = false;
  int c = peek();
  while (is_skipped_blank(c)) {
    passed_blank = true;
    if (c == ' ') {
      // A run of spaces at once: a space ends no line.
      const char* const data = buffer_.get();
      while (position_ < fill_ && data[position_] == ' ') ++position_;
      after_cr_ = after_line_end_ = false;
    } else {
      passed(c);
      ++position_;
    }
    c = peek();
  }
  after_cr_ = false;  // what follows is no line end
  if (c > 32) after_line_end_ = false;
  // Blanks followed by the end of the data read as 0 and do not throw.
  if (c < 0 && passed_blank) return 0;
  // A token that ends inside the buffer is parsed where it lies: a short decimal as it is
  // scanned, when a blank or a control byte ends it there.
  const char* start = buffer_.get() + position_;
  const char* const data_end = buffer_.get() + fill_;
  const char* after = start;
  double value = 0;
  // A number that touches the end of the buffer is not accepted here, as it may go on after the
  // refill: "12" at the end and "5 " at the next start make 125.
  if (scan_short_decimal(after, data_end, value, number != nullptr ? &number->parts : nullptr) && after < data_end &&
      static_cast<unsigned char>(*after) <= 32) {
    const auto length = static_cast<std::size_t>(after - start);
    // A longer text leaves text_size at 0, and write_fixed then works from the value.
    if (number != nullptr && length <= sizeof number->text_bytes) {
      byte_scan::copy_short(number->text_bytes, start, length);
      number->text_size = length;
    }
    position_ += length;
    return value;
  }
  const char* limit = buffer_.get() + std::min(fill_, position_ + max_token);
  const char* stop = start;
  while (stop < limit && static_cast<unsigned char>(*stop) > 32) ++stop;
  // True when the token ended at a blank or at the 255-byte cut with data still behind it. The
  // place moves before the parse, so a refused token has been passed when the error is thrown.
  if (stop < buffer_.get() + fill_) {
    position_ += static_cast<std::size_t>(stop - start);
    return number_or_throw(std::string_view(start, static_cast<std::size_t>(stop - start)));
  }
  // The token reaches the end of the buffer, so it is collected in a string of its own: peek may
  // refill and overwrite its first part.
  std::string token;
  while (c > 32 && token.size() < max_token) {
    token += static_cast<char>(c);
    ++position_;
    c = peek();
  }
  return number_or_throw(token);
}

std::string TextFile::read_line() {
  std::string line;
  read_line(line);
  return line;
}

// Stops in front of the line end or end mark without taking it, so next_line has to follow; a
// second read_line at that place gives an empty line.
void TextFile::read_line(std::string& line) {
  require(State::reading);
  line.clear();
  for (;;) {
    if (position_ >= fill_ && !fill()) return;
    const char* start = buffer_.get() + position_;
    const char* limit = buffer_.get() + fill_;
    const char* stop = line_stop(start, limit);
    line.append(start, stop);
    if (stop != start) after_cr_ = after_line_end_ = false;
    position_ += static_cast<std::size_t>(stop - start);
    // Reaching limit means only that the buffer ran out, so the line goes on after a refill.
    if (stop < limit) return;
  }
}

std::string TextFile::read_field(int n) {
  require(State::reading);
  std::string field;
  // Up to n bytes, a buffer's run at a time, stopping before a line end or the end mark.
  while (static_cast<int>(field.size()) < n) {
    if (position_ >= fill_ && !fill()) break;
    const char* start = buffer_.get() + position_;
    // With n 10 and 4 bytes left in the buffer, the first round takes 4 and the next asks for 6.
    // An n of zero or less reads nothing.
    const std::size_t wanted = static_cast<std::size_t>(n) - field.size();
    const char* limit = buffer_.get() + std::min(fill_, position_ + wanted);
    const char* stop = line_stop(start, limit);
    field.append(start, stop);
    if (stop != start) after_cr_ = after_line_end_ = false;
    position_ += static_cast<std::size_t>(stop - start);
    if (stop < limit) break;
  }
  return field;
}

std::string_view TextFile::take_crlf_lines() {
  require(State::reading);
  if (position_ >= fill_ && !fill()) return {};
  const char* const start = buffer_.get() + position_;
  const char* const limit = buffer_.get() + fill_;
  const char* taken = start;
  std::uint64_t lines = 0;
  for (;;) {
    const char* const stop = line_stop(taken, limit);
    // Both bytes must lie in the buffer. A lone CR or LF, the end mark, or a CR as the last
    // buffered byte ends the run in front of that line.
    if (limit - stop < 2 || stop[0] != '\r' || stop[1] != '\n') break;
    taken = stop + 2;
    ++lines;
  }
  if (lines == 0) return {};
  // As next_line leaves it after a CR LF.
  position_ += static_cast<std::size_t>(taken - start);
  line_ += lines;
  after_cr_ = false;
  after_line_end_ = true;
  return {start, static_cast<std::size_t>(taken - start)};
}

void TextFile::next_line() {
  require(State::reading);
  for (;;) {
    const int c = peek();
    // The end mark is not passed, so repeated calls stay in front of it; a loop over lines has to
    // ask at_end.
    if (c < 0 || c == end_mark) return;
    ++position_;
    passed(c);
    if (c == '\n') return;
    if (c == '\r') {
      // This peek may refill, so a CR LF split between two buffers is still taken whole.
      if (peek() == '\n') {
        ++position_;
        passed('\n');
      }
      return;
    }
  }
}

std::uint64_t TextFile::lines_after_end_mark() {
  require(State::reading);
  if (peek() != end_mark) return 0;
  std::uint64_t lines = 0;
  bool text_on_line = false;
  for (int c = peek(); c >= 0; c = peek()) {
    ++position_;
    passed(c);
    if (c == '\r' || c == '\n') {
      // Each line counts once, at its first byte above 32. After the mark, " x", an empty line and
      // "y" give 2; the mark itself, 26, does not count.
      text_on_line = false;
    } else if (c > 32 && !text_on_line) {
      text_on_line = true;
      ++lines;
    }
  }
  return lines;
}

void TextFile::flush() {
  if (fill_ == 0) return;
  const std::size_t size = fill_;
  std::size_t written = 0;
  const int result = file_system().write(handle_, buffer_.get(), size, written);
  // Emptied before the test, so close_file does not hand over the bytes of a failed write again.
  fill_ = 0;
  // Whatever the system's reason, a hand-over that is refused or short is a full disk.
  if (result != 0 || written != size) throw FileError(code::disk_full);
}

void TextFile::put(std::string_view bytes) {
  written_ += bytes.size();
  constexpr std::size_t short_piece = 16;
  // The strict comparison leaves at least one byte free, keeping the rule that the buffer is never
  // full when put returns.
  if (bytes.size() <= short_piece && buffer_size - fill_ > short_piece) {
    byte_scan::copy_short(buffer_.get() + fill_, bytes.data(), bytes.size());
    fill_ += bytes.size();
    return;
  }
  while (!bytes.empty()) {
    const std::size_t room = buffer_size - fill_;
    const std::size_t n = bytes.size() < room ? bytes.size() : room;
    std::copy(bytes.data(), bytes.data() + n, buffer_.get() + fill_);
    fill_ += n;
    bytes.remove_prefix(n);
    // Flushing as soon as it is full gives each round room, so the loop moves on. From an empty
    // buffer, 100000 bytes flush 65536 and leave 34464 waiting.
    if (fill_ == buffer_size) flush();
  }
}

void TextFile::write_text(std::string_view text, int width) {
  require(State::writing);
  static constexpr std::string_view spaces = "                                ";
  // missing includes the text's own length: width 10 with 3 bytes puts 7 spaces and ends at 3. A
  // text wider than width is written whole.
  for (auto missing = static_cast<std::size_t>(width > 0 ? width : 0); missing > text.size();) {
    const std::size_t n = std::min(missing - text.size(), spaces.size());
    put(spaces.substr(0, n));
    missing -= n;
  }
  put(text);
}

void TextFile::write_int(std::int32_t value, int width) { write_text(std::to_string(value), width); }

void TextFile::write_char(char c, int width) { write_text(std::string_view(&c, 1), width); }

void TextFile::write_fixed(double value, int width, int decimals) {
  require(State::writing);
  // An everyday value is written straight into the buffer when it has room.
  if (buffer_size - fill_ > everyday_fixed_room) {
    // A null result leaves fill_ unmoved, so nothing counts as written and the general form below
    // takes over.
    if (const char* end = format_everyday_fixed(buffer_.get() + fill_, value, width, decimals)) return put_fixed(end);
  }
  put(format_fixed(value, width, decimals));
}

void TextFile::write_fixed(const NumberRead& number, int width, int decimals) {
  require(State::writing);
  if (number.text_size > 0 && buffer_size - fill_ > everyday_fixed_room) {
    if (const char* end = format_fixed_from_decimal(buffer_.get() + fill_, number.text(), number.parts, width, decimals)) {
      return put_fixed(end);
    }
  }
  write_fixed(number.value, width, decimals);
}

// The bytes already lie behind fill_, so they are only counted; both callers tested the room
// first.
void TextFile::put_fixed(const char* text_end) {
  const auto size = static_cast<std::size_t>(text_end - (buffer_.get() + fill_));
  fill_ += size;
  written_ += size;
}

void TextFile::end_line() {
  require(State::writing);
  put("\r\n");
}

}  // namespace korvani
