#include "pane_text.h"

#include <algorithm>
#include <memory>

#include "file_error.h"
#include "file_system.h"

namespace korvani {

namespace {

constexpr std::size_t chunk_size = 64 * 1024;

// Length of the valid UTF-8 sequence starting at i, or 0 when the byte there starts none.
std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return n;
}

// Decodes bytes onto the end of text: valid UTF-8 kept, each invalid byte "?", every line end
// CR LF. Unless these are the last bytes of the file, a CR or a byte above 127 within the last
// three may belong with the bytes that follow; it is left for the next call. Returns how many
// bytes were decoded.
std::size_t decode_onto(std::string& text, std::string_view bytes, bool last) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Plain bytes are copied a run at a time: they are nearly all of a point list.
    std::size_t run_end = i;
    while (run_end < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[run_end]);
      if (c >= 0x80 || c == '\r' || c == '\n') break;
      ++run_end;
    }
    text.append(bytes.data() + i, run_end - i);
    i = run_end;
    if (i == bytes.size()) break;
    const char c = bytes[i];
    if (!last && bytes.size() - i < 4) break;
    if (c == '\r') {
      text += "\r\n";
      i += (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    } else if (c == '\n') {
      text += "\r\n";
      ++i;
    } else if (const std::size_t n = utf8_length(bytes, i); n != 0) {
      text.append(bytes.data() + i, n);
      i += n;
    } else {
      text += '?';
      ++i;
    }
  }
  return i;
}

// Reads the whole file, handing each block read to use_block. Throws "Unable to open file"
// when it cannot be opened, and the failure's own message when a read or the close fails.
template <typename UseBlock>
void read_blocks(const std::string& name, UseBlock use_block) {
  FileSystem& fs = file_system();
  Handle handle = 0;
  if (const int result = fs.open_read(name, handle); result != 0) {
    throw FileError(result, "Unable to open file \"" + name + "\"");
  }
  auto chunk = std::make_unique<char[]>(chunk_size);
  for (;;) {
    std::size_t got = 0;
    const int result = fs.read(handle, chunk.get(), chunk_size, got);
    if (result != 0) {
      fs.close(handle);
      throw FileError(result);
    }
    if (got == 0) break;
    use_block(std::string_view(chunk.get(), got));
  }
  check(fs.close(handle));
}

}  // namespace

std::string pane_text_from_bytes(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 16);
  decode_onto(text, bytes, true);
  return text;
}

void PaneText::clear() {
  text_.clear();
  ++revision_;
}

void PaneText::append_line(std::string_view line) {
  if (!text_.empty() && text_.back() != '\n') text_ += "\r\n";
  text_.append(line);
  text_ += "\r\n";
  ++revision_;
}

void PaneText::set_text(std::string text) {
  text_ = std::move(text);
  ++revision_;
}

void PaneText::load_from_file(const std::string& name) {
  // A first reading measures the text so that it is made in one piece: fresh memory is costly
  // to touch, and a text grown step by step touches about twice its size.
  std::size_t room = 0;
  read_blocks(name, [&](std::string_view block) {
    // A lone CR or LF becomes two bytes; nothing else grows.
    room += block.size() + static_cast<std::size_t>(std::count(block.begin(), block.end(), '\r')) +
            static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
  });
  std::string text;
  text.reserve(room);
  std::string held_over;  // the undecided bytes at the end of the block before
  read_blocks(name, [&](std::string_view block) {
    if (held_over.empty()) {
      held_over.assign(block.substr(decode_onto(text, block, false)));
    } else {
      held_over.append(block);
      held_over.erase(0, decode_onto(text, held_over, false));
    }
  });
  decode_onto(text, held_over, true);
  text_ = std::move(text);
  ++revision_;
}

void PaneText::save_to_file(const std::string& name) const {
  FileSystem& fs = file_system();
  Handle handle = 0;
  if (const int result = fs.open_write(name, handle); result != 0) {
    throw FileError(result, "Unable to create file \"" + name + "\"");
  }
  std::size_t written = 0;
  const int result = text_.empty() ? 0 : fs.write(handle, text_.data(), text_.size(), written);
  const bool complete = result == 0 && written == text_.size();
  const int closed = fs.close(handle);
  if (!complete) throw FileError(code::disk_full);
  check(closed);
}

}  // namespace korvani
