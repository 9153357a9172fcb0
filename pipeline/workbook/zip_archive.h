#pragma once
// The parts of a ZIP archive held in memory, read through libzip within bounds: an archive is
// untrusted, and a small one may inflate to gigabytes. No part may inflate beyond part_limit, all
// that is read of one archive beyond total_limit, nor a part beyond ratio_limit times its
// compressed size once it has passed ratio_grace.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

struct zip;

namespace korvani {

// A workbook that cannot be read, and why, in the words of the messages.
class WorkbookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct InflateLimits {
  std::uint64_t part = 256ull << 20;
  std::uint64_t total = 512ull << 20;
  std::uint64_t ratio = 100;
  std::uint64_t ratio_grace = 4ull << 20;
};

class ZipArchive {
 public:
  // The bytes must outlive the archive. Throws WorkbookError when they are no ZIP archive.
  explicit ZipArchive(std::string_view bytes, InflateLimits limits = {});
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool has_part(const std::string& name) const;
  bool any_part_encrypted() const;

  // The part inflated whole, which must not pass limit (nor the archive's bounds).
  std::string read_part(const std::string& name, std::uint64_t limit) const;
  // The part inflated a block at a time, each handed to sink as it comes.
  void stream_part(const std::string& name, const std::function<void(std::string_view)>& sink) const;

  // For the small parts that only say where the others are (the list of sheets, the manifest).
  static constexpr std::uint64_t small_part_limit = 16ull << 20;

 private:
  zip* archive_ = nullptr;
  InflateLimits limits_;
  mutable std::uint64_t inflated_ = 0;  // of all parts read so far
};

}  // namespace korvani
