/*
 * Opens an in-memory ZIP through libzip and inflates its parts block by block. Both ways of
 * reading go through stream_part, which checks the bounds before a block reaches the sink;
 * read_part merely collects those blocks under a further limit of its own. The running total in
 * inflated_ belongs to the archive, so reading one part twice counts it twice, and const reads
 * still change it.
 */
#include "pipeline/workbook/zip_archive.h"

#include <zip.h>

#include <memory>

namespace korvani {

namespace {

// Whole mebibytes, rounded down: 1.5 MiB prints as 1, while anything under 1 MiB is given in
// bytes.
std::string megabytes(std::uint64_t bytes) {
  return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " МБ" : std::to_string(bytes) + " байт";
}

struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes, InflateLimits limits) : limits_(limits) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // Only a successful open takes ownership of the source; after a failed one it must be freed
    // here.
    if (archive_ == nullptr) zip_source_free(source);
  }
  // Copied before zip_error_fini, which releases the text the error holds.
  const std::string reason = zip_error_strerror(&error);
  zip_error_fini(&error);
  if (archive_ == nullptr) throw WorkbookError("архив ZIP не читается (" + reason + ")");
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

bool ZipArchive::has_part(const std::string& name) const { return zip_name_locate(archive_, name.c_str(), 0) >= 0; }

bool ZipArchive::any_part_encrypted() const {
  const zip_int64_t entries = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t stat;
    // libzip marks in valid which fields it filled in, so the method is read only after its bit is
    // tested.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      return true;
    }
  }
  return false;
}

std::string ZipArchive::read_part(const std::string& name, std::uint64_t limit) const {
  std::string text;
  stream_part(name, [&](std::string_view block) {
    // Checked before appending, so text never grows past limit; a part of exactly limit bytes is
    // accepted.
    if (text.size() + block.size() > limit) {
      throw WorkbookError("часть " + name + " больше " + megabytes(limit) + " — книга повреждена или это не книга");
    }
    text.append(block);
  });
  return text;
}

void ZipArchive::stream_part(const std::string& name, const std::function<void(std::string_view)>& sink) const {
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  zip_stat_t stat;
  if (index < 0 || zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    throw WorkbookError("в книге нет части " + name);
  }
  // An unknown compressed size counts as 0, so such a part is refused soon after it passes
  // ratio_grace.
  const std::uint64_t compressed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
  // Owned, so the entry is closed even when the sink or a bound throws midway.
  const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
  if (!file) throw WorkbookError("часть " + name + " не читается (" + zip_strerror(archive_) + ")");
  constexpr std::size_t block_size = 64 * 1024;
  const auto block = std::make_unique<char[]>(block_size);
  std::uint64_t part = 0;
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), block.get(), block_size);
    if (got < 0) throw WorkbookError("часть " + name + " не читается (" + zip_file_strerror(file.get()) + ")");
    if (got == 0) break;
    part += static_cast<std::uint64_t>(got);
    inflated_ += static_cast<std::uint64_t>(got);
    // Checked before the block is used, so a bomb stops within one block of its bound.
    if (part > limits_.part) {
      throw WorkbookError("часть " + name + " разворачивается больше чем в " + megabytes(limits_.part));
    }
    if (inflated_ > limits_.total) {
      throw WorkbookError("книга разворачивается больше чем в " + megabytes(limits_.total));
    }
    // Dividing avoids the overflow that multiplying compressed by the ratio could cause. With the
    // default ratio of 100 and 50,000 compressed bytes, 5,000,099 inflated bytes still pass and
    // 5,000,100 are refused.
    if (part > limits_.ratio_grace && part / limits_.ratio > compressed) {
      throw WorkbookError("часть " + name + " разворачивается больше чем в " + std::to_string(limits_.ratio) +
                          " раз от своего сжатого размера — это не книга, а архив-бомба");
    }
    sink(std::string_view(block.get(), static_cast<std::size_t>(got)));
  }
}

}  // namespace korvani
