#include "pipeline/pane_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"
#include "pipeline/files/large_pages.h"
#include "pipeline/files/text_file.h"
#include "pipeline/text/byte_scan.h"
#include "pipeline/text/utf8.h"

namespace korvani {

namespace {

// A file is read in the blocks a text file reads.
constexpr std::size_t chunk_size = TextFile::buffer_size;

// Appends s with each ill-formed sequence made "?".
void append_repaired(std::string& text, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Sequence sequence = utf8::sequence_at(s, i);
    if (sequence.valid) {
      text.append(s.data() + i, sequence.length);
    } else {
      text += '?';
    }
    i += sequence.length;
  }
}

// The lines of a decoded text that hold a "?" for an ill-formed sequence, counted from 1. The
// line ends before a replacement are counted only when one is met, so a file without any costs
// nothing.
class ReplacedLines {
 public:
  explicit ReplacedLines(std::vector<std::uint32_t>* lines) : lines_(lines) {}
  // A "?" goes in at the end of text.
  void note(const std::string& text) {
    if (!lines_) return;
    line_ += static_cast<std::uint32_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted_to_), text.end(), '\n'));
    counted_to_ = text.size();
    if (lines_->empty() || lines_->back() != line_) lines_->push_back(line_);
  }

 private:
  std::vector<std::uint32_t>* lines_;
  std::size_t counted_to_ = 0;
  std::uint32_t line_ = 1;
};

// Decodes bytes onto the end of text: valid UTF-8 kept, each ill-formed sequence "?", every
// line end CR LF. Unless these are the last bytes of the file, a CR at the very end, or a
// sequence that the end cuts short, may go on in the bytes that follow; it is left for the next
// call (at most three bytes). Returns how many bytes were decoded.
std::size_t decode_onto(std::string& text, std::string_view bytes, bool last, ReplacedLines& replaced) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Plain bytes are copied a run at a time: they are nearly all of a point list. The run's
    // end is looked for eight bytes at a time.
    std::size_t run_end = i;
    for (; bytes.size() - run_end >= 8; run_end += 8) {
      using namespace byte_scan;
      const std::uint64_t word = load_word(bytes.data() + run_end);
      const std::uint64_t stops = (word & highs) | bytes_equal(word, '\r') | bytes_equal(word, '\n');
      if (stops != 0) {
        run_end += first_marked(stops);
        break;
      }
    }
    while (run_end < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[run_end]);
      if (c >= 0x80 || c == '\r' || c == '\n') break;
      ++run_end;
    }
    text.append(bytes.data() + i, run_end - i);
    i = run_end;
    if (i == bytes.size()) break;
    const char c = bytes[i];
    if (c == '\r') {
      if (!last && i + 1 == bytes.size()) break;  // an LF may follow
      text += "\r\n";
      i += (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    } else if (c == '\n') {
      text += "\r\n";
      ++i;
    } else {
      const utf8::Sequence sequence = utf8::sequence_at(bytes, i);
      if (!last && sequence.cut_by_end) break;
      if (sequence.valid) {
        text.append(bytes.data() + i, sequence.length);
      } else {
        replaced.note(text);
        text += '?';
      }
      i += sequence.length;
    }
  }
  return i;
}

// Appends the line as a pane shows it: each ill-formed UTF-8 sequence "?" (a line from a working
// file is bytes, not text: a name cut after its fifth byte, say), then CR LF.
void append_as_shown(std::string& text, std::string_view line) {
  const std::size_t valid = utf8::valid_prefix(line);
  text.append(line.substr(0, valid));
  if (valid < line.size()) append_repaired(text, line.substr(valid));
  text += "\r\n";
}

// Lines that each end in CR LF, as append_as_shown adds them one by one: those in UTF-8, which
// are nearly all, are copied as they are, up to the line of the first ill-formed byte.
void append_crlf_lines_as_shown(std::string& text, std::string_view lines) {
  const std::size_t valid = utf8::valid_prefix(lines);
  const std::size_t last_line_end = valid == lines.size() ? valid - 1 : lines.rfind('\n', valid);
  const std::size_t whole = last_line_end == std::string_view::npos ? 0 : last_line_end + 1;
  text.append(lines.substr(0, whole));
  for (lines.remove_prefix(whole); !lines.empty();) {
    const std::size_t line_end = lines.find("\r\n");
    append_as_shown(text, lines.substr(0, line_end));
    lines.remove_prefix(line_end + 2);
  }
}

// Hands all of the bytes over at once; false when the system takes fewer.
bool write_whole(FileSystem& fs, Handle handle, std::string_view bytes) {
  std::size_t written = 0;
  const int result = bytes.empty() ? 0 : fs.write(handle, bytes.data(), bytes.size(), written);
  return result == 0 && written == bytes.size();
}

// The text, then the lines of the file as append_line would add them, a block at a time; false
// when the system takes fewer bytes than it is given.
bool write_with_lines_of(FileSystem& fs, Handle handle, std::string_view text, const std::string& file_name) {
  std::string block(text);
  if (!block.empty() && block.back() != '\n') block += "\r\n";
  block.reserve(chunk_size + TextFile::buffer_size + 1024);
  TextFile lines(file_name);
  lines.open_read();
  std::string line;
  while (!lines.at_end()) {
    if (const std::string_view run = lines.take_crlf_lines(); !run.empty()) {
      append_crlf_lines_as_shown(block, run);
    } else {
      lines.read_line(line);
      lines.next_line();
      append_as_shown(block, line);
    }
    if (block.size() >= chunk_size) {
      if (!write_whole(fs, handle, block)) return false;
      block.clear();
    }
  }
  lines.close_file();
  return write_whole(fs, handle, block);
}

// Reads the open file to its end, block by block, and decodes each block as it comes, after
// the bytes already read from it (first, which may be empty). The undecided bytes at the end of
// a block (at most three) are moved in front of the next one.
std::string decode_file(FileSystem& fs, Handle handle, ReplacedLines& replaced, std::string_view first = {}) {
  constexpr std::size_t carried_room = 4;
  auto buffer = std::make_unique<char[]>(carried_room + chunk_size);
  std::string text;
  // Room once for a big file, not a copy at every doubling; a lone LF grows into CR LF.
  const std::uint64_t size = fs.size_hint(handle);
  if (size > 0 && size < text.max_size() / 2) reserve_large(text, static_cast<std::size_t>(size + size / 16));
  const std::size_t first_decoded = decode_onto(text, first, false, replaced);
  std::size_t carried = first.size() - first_decoded;
  if (carried > 0) std::memcpy(buffer.get(), first.data() + first_decoded, carried);
  for (;;) {
    std::size_t got = 0;
    check(fs.read(handle, buffer.get() + carried, chunk_size, got));
    if (got == 0) break;
    const std::string_view bytes(buffer.get(), carried + got);
    const std::size_t decoded = decode_onto(text, bytes, false, replaced);
    carried = bytes.size() - decoded;
    std::memmove(buffer.get(), buffer.get() + decoded, carried);
  }
  decode_onto(text, std::string_view(buffer.get(), carried), true, replaced);
  return text;
}

Handle open_for_loading(FileSystem& fs, const std::string& name, FileOrigin origin) {
  Handle handle = 0;
  const bool chosen = origin == FileOrigin::chosen_by_user;
  if (const int result = chosen ? fs.open_read_shared(name, handle) : fs.open_read(name, handle); result != 0) {
    throw FileError(result, "Unable to open file \"" + name + "\"");
  }
  return handle;
}

// Appends to bytes what is left of the open file, showing follow each block as it comes.
void read_rest(FileSystem& fs, Handle handle, std::string& bytes, const PaneText::Follower& follow) {
  const std::uint64_t size = fs.size_hint(handle);
  if (size > bytes.size() && size < bytes.max_size() / 2) reserve_large(bytes, static_cast<std::size_t>(size) + chunk_size);
  auto buffer = std::make_unique<char[]>(chunk_size);
  for (;;) {
    if (follow) follow(bytes, size, false);
    std::size_t got = 0;
    check(fs.read(handle, buffer.get(), chunk_size, got));
    if (got == 0) break;
    bytes.append(buffer.get(), got);
  }
  if (follow) follow(bytes, size, true);
}

// The whole of a file's bytes decoded at once.
std::string decode_whole(std::string_view bytes, ReplacedLines& replaced) {
  std::string text;
  reserve_large(text, bytes.size() + bytes.size() / 16);
  decode_onto(text, bytes, true, replaced);
  return text;
}

}  // namespace

std::string pane_text_from_bytes(std::string_view bytes) {
  ReplacedLines unnoted(nullptr);
  return decode_whole(bytes, unnoted);
}

void PaneText::reserve(std::size_t bytes) { reserve_large(text_, bytes); }

void PaneText::clear() {
  text_.clear();
  dropped_lines_ = false;
  shown_file_.clear();
  ++revision_;
}

void PaneText::append_line(std::string_view line) {
  if (!keeps_appended_lines_) {
    dropped_lines_ = true;
    ++revision_;
    return;
  }
  if (!text_.empty() && text_.back() != '\n') text_ += "\r\n";
  append_as_shown(text_, line);
  ++revision_;
}

void PaneText::show_lines_of(std::string file_name) {
  if (keeps_appended_lines_) throw std::logic_error("a pane that keeps its lines was given a file's lines to show");
  shown_file_ = std::move(file_name);
  ++revision_;
}

void PaneText::set_text(std::string text) {
  take_text(std::move(text));
  ++revision_;
}

void PaneText::take_text(std::string text) {
  text_ = std::move(text);
  dropped_lines_ = false;
  shown_file_.clear();
}

bool PaneText::load_unless(const std::string& name, FileOrigin origin, std::size_t start_size,
                           const std::function<bool(std::string_view)>& read_otherwise, std::string& bytes,
                           const Follower& follow) {
  FileSystem& fs = file_system();
  const Handle handle = open_for_loading(fs, name, origin);
  std::string text;
  std::vector<std::uint32_t> replaced_lines;
  bool loaded = true;
  try {
    std::string start;
    start.reserve(start_size);
    auto buffer = std::make_unique<char[]>(chunk_size);
    for (std::size_t got = 1; got > 0 && start.size() < start_size;) {
      check(fs.read(handle, buffer.get(), std::min(chunk_size, start_size - start.size()), got));
      start.append(buffer.get(), got);
    }
    if (read_otherwise(start)) {
      loaded = false;
      bytes = std::move(start);
      read_rest(fs, handle, bytes, follow);
    } else {
      ReplacedLines replaced(&replaced_lines);
      text = decode_file(fs, handle, replaced, start);
    }
  } catch (...) {
    fs.close(handle);  // the failure that stopped the reading is the one reported
    throw;
  }
  check(fs.close(handle));
  if (!loaded) return false;
  take_text(std::move(text));
  replaced_lines_ = std::move(replaced_lines);
  ++revision_;
  return true;
}

void PaneText::set_from_file_bytes(std::string_view bytes) {
  std::vector<std::uint32_t> replaced_lines;
  ReplacedLines replaced(&replaced_lines);
  std::string text = decode_whole(bytes, replaced);
  take_text(std::move(text));
  replaced_lines_ = std::move(replaced_lines);
  ++revision_;
}

void PaneText::load_from_file(const std::string& name, FileOrigin origin) {
  // One pass, the text growing as the blocks come: a named pipe or a device gives its bytes
  // only once.
  FileSystem& fs = file_system();
  const Handle handle = open_for_loading(fs, name, origin);
  std::string text;
  std::vector<std::uint32_t> replaced_lines;
  try {
    ReplacedLines replaced(&replaced_lines);
    text = decode_file(fs, handle, replaced);
  } catch (...) {
    fs.close(handle);  // the failure that stopped the reading is the one reported
    throw;
  }
  check(fs.close(handle));
  take_text(std::move(text));
  replaced_lines_ = std::move(replaced_lines);
  ++revision_;
}

namespace {

// The file a replacing save writes first: beside the output, so that moving it into the output's
// place is one step of one folder; a number after it when one of that name is already there.
std::string name_beside(const std::string& name, int attempt) {
  return name + (attempt == 0 ? std::string() : "." + std::to_string(attempt)) + ".tmp";
}

constexpr int names_beside_tried = 100;

// The folder a file of that name is created in, as the user would look for it.
std::string folder_of(const std::string& name) {
  const std::size_t cut = name.find_last_of("/\\");
  if (cut != std::string::npos) return cut == 0 ? name.substr(0, 1) : name.substr(0, cut);
  const std::string current = file_system().current_directory();
  return current.empty() ? "." : current;
}

}  // namespace

std::string create_failure(const std::string& name, int code) {
  std::string message = "Unable to create file \"" + name + "\"";
  // Refused where the folder exists: the user can mend it, once told which folder it is.
  if (code == code::access_denied) {
    message += ": в папку «" + folder_of(name) +
               "» нельзя записать — она только для чтения, файл занят другой программой или на его месте "
               "папка. Выберите папку, в которую можно писать, или закройте программу, которая держит файл";
  }
  return message;
}

void PaneText::save_replacing(const std::string& name) const {
  if (dropped_lines_) throw std::logic_error("a pane that dropped lines was saved");
  FileSystem& fs = file_system();
  Handle handle = 0;
  std::string beside;
  for (int attempt = 0;; ++attempt) {
    beside = name_beside(name, attempt);
    const int result = fs.open_new(beside, handle);
    if (result == 0) break;
    // A file left there by someone else is no reason to stop; anything else is.
    if (attempt + 1 == names_beside_tried || !fs.is_file(beside)) throw FileError(result, create_failure(name, result));
  }
  // The first failure is the one reported; the new file goes whatever else fails.
  const auto give_up = [&](bool open) {
    if (open) fs.close(handle);
    fs.remove(beside);
  };
  try {
    const bool complete =
        shown_file_.empty() ? write_whole(fs, handle, text_) : write_with_lines_of(fs, handle, text_, shown_file_);
    if (!complete) throw FileError(code::disk_full);
    check(fs.flush(handle));
  } catch (...) {
    give_up(true);
    throw;
  }
  if (const int closed = fs.close(handle); closed != 0) {
    give_up(false);
    throw FileError(closed);
  }
  if (const int replaced = fs.replace(beside, name); replaced != 0) {
    give_up(false);
    throw FileError(replaced, create_failure(name, replaced));
  }
}

void PaneText::save_to_file(const std::string& name) const {
  if (dropped_lines_) throw std::logic_error("a pane that dropped lines was saved");
  FileSystem& fs = file_system();
  Handle handle = 0;
  if (const int result = fs.open_write(name, handle); result != 0) throw FileError(result, create_failure(name, result));
  bool complete = false;
  try {
    complete = shown_file_.empty() ? write_whole(fs, handle, text_) : write_with_lines_of(fs, handle, text_, shown_file_);
  } catch (...) {
    fs.close(handle);  // the failure that stopped the writing is the one reported
    throw;
  }
  const int closed = fs.close(handle);
  if (!complete) throw FileError(code::disk_full);
  check(closed);
}

}  // namespace korvani
