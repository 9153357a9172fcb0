// The pane decoder over arbitrary bytes: a loaded file and an appended line always give valid
// UTF-8, never more than three bytes out per byte in; valid UTF-8 comes out unchanged but for its
// line ends, which become CR LF; and a file read a few bytes at a time decodes as one read whole.
//
// Input: one byte for the size of reads, then the bytes of the file.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "pipeline/files/file_system.h"
#include "pipeline/pane_text.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/utf8_check.h"

namespace {

using korvani::fuzz::require;

// Every line end (CR LF, a lone CR, a lone LF) made CR LF, all else kept.
std::string with_crlf_line_ends(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      text += "\r\n";
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      text += bytes[i];
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  const std::string text = korvani::pane_text_from_bytes(bytes);
  require(korvani::testing::is_valid_utf8(text), "the decoded text is valid UTF-8");
  require(text.size() <= 3 * bytes.size(), "at most three bytes out per byte in");
  if (korvani::testing::is_valid_utf8(bytes)) {
    require(text == with_crlf_line_ends(bytes), "valid UTF-8 comes out unchanged but for its line ends");
  }

  // The same bytes loaded from a file, read a few at a time: blocks end anywhere, inside a
  // letter or between CR and LF.
  korvani::testing::MemoryFileSystem fs;
  fs.read_chunk = korvani::fuzz::read_chunk(data[0]);
  fs.files["in.txt"] = std::string(bytes);
  {
    const korvani::FileSystemOverride use(fs);
    korvani::PaneText loaded;
    loaded.load_from_file("in.txt");
    require(loaded.whole_text() == text, "a file read in pieces decodes as the bytes whole");
  }
  require(fs.open_handles() == 0, "the loaded file is closed");

  // A line appended from a working file holds no line end; it shows as it would loaded.
  const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
  korvani::PaneText appended;
  appended.append_line(line);
  require(appended.whole_text() == korvani::pane_text_from_bytes(line) + "\r\n",
          "an appended line shows as the same bytes loaded, with CR LF after it");
  return 0;
}
