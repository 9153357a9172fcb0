/*
 * Builds zip archives in which a part can end in a long run of spaces that is never held in
 * memory. zip_of hands libzip one callback source per part, and libzip asks read_spaced for the
 * bytes while zip_close compresses them. The archive is therefore complete only after that call,
 * and is then read back whole. The two XML constants and gigabyte_bomb supply parts that link up
 * into a workbook.
 */
#include "tests/support/zip_maker.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "tests/support/test_support.h"

namespace korvani::testing {

namespace fs = std::filesystem;

namespace {

// The bytes of a part, made as they are read: a gigabyte is never held.
struct SpacedText {
  std::string text;
  std::uint64_t spaces;
  std::uint64_t at = 0;
};

zip_int64_t read_spaced(void* data, void* out, zip_uint64_t length, zip_source_cmd_t command) {
  auto& source = *static_cast<SpacedText*>(data);
  const std::uint64_t size = source.text.size() + source.spaces;
  switch (command) {
    case ZIP_SOURCE_OPEN:
      source.at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      // Near the end the read is cut to what is left; at the end it is 0 bytes, which libzip takes
      // as the end of the part.
      const std::uint64_t n = std::min<std::uint64_t>(length, size - source.at);
      auto* bytes = static_cast<char*>(out);
      for (std::uint64_t i = 0; i < n; ++i, ++source.at) {
        bytes[i] = source.at < source.text.size() ? source.text[source.at] : ' ';
      }
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(out);
      zip_stat_init(stat);
      stat->size = size;
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
      // Pairs with the new in zip_of: libzip sends this command when it is done with the source,
      // and nothing may touch it afterwards.
      delete &source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      return -1;
  }
}

}  // namespace

// An archive of the parts, deflated as a spreadsheet does, written by libzip.
std::string zip_of(const std::vector<ZipPart>& parts) {
  const fs::path archive = fs::current_path() / "made.zip";
  int error = 0;
  // Truncating drops the parts of an earlier made.zip, so repeated calls do not mix their
  // archives.
  zip_t* zip = zip_open(archive.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) throw std::runtime_error("zip_open failed");
  for (const ZipPart& part : parts) {
    zip_source_t* source = zip_source_function(zip, read_spaced, new SpacedText{part.text, part.spaces});
    const zip_int64_t index = zip_file_add(zip, part.name.c_str(), source, 0);
    if (index < 0) throw std::runtime_error("zip_file_add failed");
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
  }
  if (zip_close(zip) != 0) throw std::runtime_error("zip_close failed");
  return read_file(archive);
}

// The sheet is found through rId1, whose target is relative to xl/: that gives
// xl/worksheets/sheet1.xml, the name gigabyte_bomb must give the part.
const std::string workbook_xml =
    R"(<workbook xmlns:r="r"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const std::string relationships =
    R"(<Relationships><Relationship Id="rId1" Type="t/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";

std::string gigabyte_bomb() {
  return zip_of({{"xl/workbook.xml", workbook_xml},
                 {"xl/_rels/workbook.xml.rels", relationships},
                 {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>", 1ull << 30}});
}

}  // namespace korvani::testing
