// The whole conversion of an arbitrary source, as korvani-convert runs it, in a file system held
// in memory: it never crashes, leaks or hangs, and ends either in the error report or with the
// IDX file, one point line for each entry of the normalised list, the working files gone; either
// way no file is left open.
//
// Input: one byte whose lowest bit chooses a coordinate list (".akt") or a point list and whose
// other bits give the size of reads, then the bytes of the source.

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "pipeline/commands/idx_blocks.h"
#include "pipeline/files/file_system.h"
#include "tests/support/memory_file_system.h"
#include "tests/support/utf8_check.h"
#include "tools/convert/convert_file.h"

namespace {

using korvani::fuzz::require;
using korvani::testing::MemoryFileSystem;

// The host of korvani-convert, which also keeps the working files as they are when the save's
// message is shown: the working files are removed only once it has been dismissed.
class WatchingHost : public korvani::ConsoleHost {
 public:
  WatchingHost(std::ostream& errors, MemoryFileSystem& fs) : ConsoleHost(errors, false), fs_(fs) {}

  void show_message(const std::string& text) override {
    if (text.starts_with(saved)) {
      save_messages.push_back(text);
      files_at_save = fs_.files;
    }
    ConsoleHost::show_message(text);
  }

  static constexpr std::string_view saved = "См. в файле";
  std::vector<std::string> save_messages;
  std::map<std::string, std::string> files_at_save;

 private:
  MemoryFileSystem& fs_;
};

std::vector<std::string_view> crlf_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t end; (end = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(end + 2)) {
    lines.push_back(text.substr(0, end));
  }
  require(text.empty(), "every line ends with CR LF");
  return lines;
}

void check_idx(std::string_view idx, std::size_t entries) {
  const std::vector<std::string_view> lines = crlf_lines(idx);
  const std::size_t fixed = korvani::idx::header.size() + korvani::idx::trailer.size();
  require(lines.size() == fixed + entries, "one point line for each entry of the normalised list");
  for (std::size_t i = 0; i < korvani::idx::header.size(); ++i) {
    require(lines[i] == korvani::idx::header[i], "the IDX header block");
  }
  for (std::size_t i = 0; i < korvani::idx::trailer.size(); ++i) {
    require(lines[lines.size() - korvani::idx::trailer.size() + i] == korvani::idx::trailer[i],
            "the IDX trailer block");
  }
  for (std::size_t i = korvani::idx::header.size(); i < lines.size() - korvani::idx::trailer.size(); ++i) {
    require(lines[i].starts_with(korvani::idx::before_name) && lines[i].ends_with(korvani::idx::line_end),
            "a point line between the blocks");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  MemoryFileSystem fs;
  fs.read_chunk = korvani::fuzz::read_chunk(data[0] >> 1);
  const std::string source = data[0] & 1 ? "LeicaIdx.akt" : "LeicaIdx.txt";
  fs.files[source] = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  const korvani::FileSystemOverride use(fs);

  std::ostringstream errors;
  WatchingHost host(errors, fs);
  const std::string output = korvani::convert_file(source, host);
  require(fs.open_handles() == 0, "no file is left open");

  if (output.empty()) {
    require(host.failed(), "a conversion that stops shows the error report");
    require(errors.str().starts_with(source + ":"), "the report names the source");
    return 0;
  }
  require(!host.failed(), "a finished conversion shows no error report");
  require(output == source + ".idx", "the output is the source's name with .idx");
  require(host.save_messages == std::vector<std::string>{std::string(host.saved) + output}, "the save's message, once");
  const std::string& idx = fs.files.at(output);
  require(fs.files.size() == 2, "the source and the IDX file are all that is left");
  require(korvani::testing::is_valid_utf8(idx), "the IDX file is valid UTF-8, as the result view");

  const auto& kept = host.files_at_save;
  require(kept.contains("00.txt") && kept.contains("01.idx") && kept.contains("00.bak"),
          "the working files are there until the message is dismissed");
  const std::size_t entries = crlf_lines(kept.at("00.txt")).size() - 1;
  check_idx(idx, entries);
  if (korvani::testing::is_valid_utf8(kept.at("01.idx"))) {
    require(idx == kept.at("01.idx"), "the IDX file holds the bytes of 01.idx");
  }
  return 0;
}
