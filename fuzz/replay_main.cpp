// The main of a fuzz target in the ordinary build: it runs the target once on each file named on
// the command line, as libFuzzer runs the files it is given, so that the seed corpora and the
// inputs the fuzzer once broke a target with are checked with any compiler on every test run.
// A property that does not hold aborts (fuzz/fuzz_check.h), as a sanitizer's report does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("-")) {
      std::fprintf(stderr, "%s: this build only replays files; fuzzing is fuzz/run.sh's clang build\n", argv[0]);
      return 2;
    }
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    // A block of exactly the input's size, as libFuzzer hands it out: a read past its end is
    // the sanitizer's to report.
    const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[size > 0 ? static_cast<std::size_t>(size) : 0]);
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(data.get()), size)) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 1;
    }
    std::fprintf(stderr, "%s: replaying %s\n", argv[0], argv[i]);
    LLVMFuzzerTestOneInput(data.get(), static_cast<std::size_t>(size));
  }
  return 0;
}
