// Number reading over arbitrary bytes, from a text file held in memory: every read stops inside
// the data where the reading rules say, and either gives a finite value, the nearest double to
// the token, or fails with "Invalid input" or "Floating point overflow". The text a number is
// given with is its token, and the fixed form made from that text is the fixed form of its value.
//
// Input: one byte for the size of reads, one byte whose bits say after which reads the rest of
// the line is read and checked, then the bytes of the file.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "pipeline/files/file_error.h"
#include "pipeline/files/file_system.h"
#include "pipeline/files/text_file.h"
#include "pipeline/numbers/format_fixed.h"
#include "tests/support/memory_file_system.h"

namespace {

using korvani::fuzz::require;

// The reading rules, written plainly over the whole data, as a model of where reads stop.
class ReadingModel {
 public:
  explicit ReadingModel(std::string_view data) : data_(data) {}

  bool at_end() const { return pos_ == data_.size() || data_[pos_] == end_mark; }

  // The token the next read takes; zero_by_blanks when blanks ran into the end of the data.
  std::string_view read_token(bool& zero_by_blanks) {
    bool passed_blank = false;
    while (pos_ < data_.size() && byte(pos_) <= 32 && data_[pos_] != end_mark) {
      ++pos_;
      passed_blank = true;
    }
    zero_by_blanks = passed_blank && pos_ == data_.size();
    const std::size_t start = pos_;
    while (pos_ < data_.size() && byte(pos_) > 32 && pos_ - start < 255) ++pos_;
    return data_.substr(start, pos_ - start);
  }

  std::string_view read_line() {
    const std::size_t start = pos_;
    while (pos_ < data_.size() && data_[pos_] != '\r' && data_[pos_] != '\n' && data_[pos_] != end_mark) ++pos_;
    return data_.substr(start, pos_ - start);
  }

  void next_line() {
    while (!at_end()) {
      const char c = data_[pos_++];
      if (c == '\n') return;
      if (c == '\r') {
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
        return;
      }
    }
  }

 private:
  static constexpr char end_mark = 26;
  unsigned byte(std::size_t i) const { return static_cast<unsigned char>(data_[i]); }
  std::string_view data_;
  std::size_t pos_ = 0;
};

// The form of a number, as the rules state it, apart from the program's parser.
bool is_number_form(std::string_view token) {
  static const std::regex form(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)", std::regex::optimize);
  return std::regex_match(token.begin(), token.end(), form);
}

enum class Outcome { value, invalid_input, overflow };

// The outcome the rules give the token, with the C library's correctly rounded value.
Outcome expected_outcome(std::string_view token, double& value) {
  if (!is_number_form(token)) return Outcome::invalid_input;
  const std::string text(token);
  errno = 0;
  value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return Outcome::overflow;
  return Outcome::value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  korvani::testing::MemoryFileSystem fs;
  fs.read_chunk = korvani::fuzz::read_chunk(data[0]);
  const unsigned line_checks = data[1];
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  fs.files["in.txt"] = bytes;
  const korvani::FileSystemOverride use(fs);

  korvani::TextFile file("in.txt");
  file.open_read();
  ReadingModel model(bytes);
  for (unsigned read = 0; !file.at_end(); ++read) {
    require(!model.at_end(), "the file is at its end where the data ends or the end mark stands");
    bool zero_by_blanks = false;
    const std::string_view token = model.read_token(zero_by_blanks);
    double expected = 0;
    const Outcome outcome = zero_by_blanks ? Outcome::value : expected_outcome(token, expected);
    try {
      korvani::NumberRead number;
      file.read_number(number);
      const double value = number.value;
      require(outcome == Outcome::value, "only a token of the number form within the range gives a value");
      require(number.text_size == 0 || number.text() == token, "the text given with a number is its token");
      for (int d = 0; d <= 3 && number.text_size > 0; ++d) {
        char fixed[korvani::everyday_fixed_room];
        if (const char* end = korvani::format_fixed_from_decimal(fixed, number.text(), number.parts, 12, d)) {
          require(std::string_view(fixed, static_cast<std::size_t>(end - fixed)) == korvani::format_fixed(value, 12, d),
                  "the fixed form made from the token is that of its value");
        }
      }
      require(std::isfinite(value), "a value read is finite");
      require(std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(expected),
              "the value is the nearest double to the token, its sign kept");
    } catch (const korvani::FileError& e) {
      if (outcome == Outcome::overflow) {
        require(e.code() == korvani::code::float_overflow, "a value beyond the range is an overflow");
        require(std::string_view(e.what()) == "Floating point overflow", "the overflow's message");
      } else {
        require(outcome == Outcome::invalid_input, "a token of the number form within the range is read");
        require(e.code() == korvani::code::invalid_input, "a token of another form is invalid input");
        require(std::string_view(e.what()) == "Invalid input", "the invalid input's message");
      }
    }
    // Where the read stopped: the rest of its line is what the model has left.
    if (line_checks >> (read % 8) & 1) {
      require(file.read_line() == model.read_line(), "the read stopped right after its token");
      file.next_line();
      model.next_line();
    }
  }
  require(model.at_end(), "the data is read to its end and no further");
  file.close_file();
  require(fs.open_handles() == 0, "the file is closed");
  return 0;
}
