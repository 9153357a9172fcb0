// The cost of the text-file layer: one read_number, one format_fixed, and streaming a big
// normalised point list through TextFile in both directions.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "pipeline/files/text_file.h"
#include "pipeline/numbers/format_fixed.h"

namespace {

using korvani::TextFile;

// Sets the count line, the number of points written and the "lines" counters alike.
constexpr int point_count = 1000000;

// A file of the scratch folder, which the program enters on first use.
std::string scratch_file(const std::string& name) {
  korvani::bench::ScratchFolder::enter();
  return name;
}

// Coordinates like a survey's: six or seven digits before the point, three after.
std::vector<double> coordinates(std::size_t count) {
  // The fixed seed gives the same values in each run, so results can be compared.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> spread(100000.0, 9999999.0);
  std::vector<double> values(count);
  // Cuts the value to thousandths (123456.7899 becomes 123456.789), the precision the files are
  // written with.
  for (double& v : values) v = static_cast<double>(static_cast<long long>(spread(random) * 1000)) / 1000;
  return values;
}

// One normalised point line: name in five bytes, X and Y in 12, Z in 8.
void write_point(TextFile& file, int number, double x, double y, double z) {
  // The remainder keeps the number within five digits; point 100000 is written as 0, so names
  // repeat in a long list.
  file.write_int(number % 100000, 5);
  file.write_fixed(x, 12, 3);
  file.write_fixed(y, 12, 3);
  file.write_fixed(z, 8, 3);
  file.end_line();
}

std::uintmax_t write_point_list(const std::string& name, const std::vector<double>& values) {
  TextFile file(name);
  file.open_write();
  file.write_int(point_count, 10);
  file.end_line();
  for (int i = 0; i < point_count; ++i) {
    // Few values serve many lines: with 4096 of them, line index 4096 starts again at the first. Y
    // and Z derive from the same value, so 1234567.890 gives 456790.119 and 123.457.
    const double v = values[static_cast<std::size_t>(i) % values.size()];
    write_point(file, i + 1, v, v * 0.37, v / 10000.0);
  }
  file.close_file();
  // The size is taken by name, so the file has to be closed first.
  return std::filesystem::file_size(name);
}

void BM_FormatFixed(benchmark::State& state) {
  const std::vector<double> values = coordinates(4096);
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index only because 4096 is a power of two; change the count and the mask
    // together.
    benchmark::DoNotOptimize(korvani::format_fixed(values[i++ & 4095], 12, 3));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_FormatFixed);

void BM_ReadNumber(benchmark::State& state) {
  const std::string name = scratch_file("numbers.txt");
  {
    // The block ends the writer's life before the reader opens the same file.
    TextFile file(name);
    file.open_write();
    for (const double v : coordinates(200000)) {
      file.write_fixed(v, 12, 3);
      file.end_line();
    }
    file.close_file();
  }
  TextFile file(name);
  file.open_read();
  for (auto _ : state) {
    if (file.at_end()) {
      state.PauseTiming();
      // The benchmark may ask for more reads than the file has numbers, so it is opened again with
      // the clock stopped.
      file.open_read();
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(file.read_number());
  }
  file.close_file();
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ReadNumber);

void BM_WritePointList(benchmark::State& state) {
  const std::vector<double> values = coordinates(4096);
  const std::string name = scratch_file("write.txt");
  std::uintmax_t bytes = 0;
  // Each round rewrites the same file from the same values, so the last size holds for all rounds
  // in the byte total.
  for (auto _ : state) bytes = write_point_list(name, values);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
  state.counters["lines"] = point_count;
}
BENCHMARK(BM_WritePointList)->Unit(benchmark::kMillisecond);

void BM_ReadPointList(benchmark::State& state) {
  const std::string name = scratch_file("read.txt");
  const std::uintmax_t bytes = write_point_list(name, coordinates(4096));
  for (auto _ : state) {
    TextFile file(name);
    file.open_read();
    const double count = file.read_number();
    file.next_line();
    double sum = 0;
    for (int i = 0; i < count; ++i) {
      // The name is taken by width, five bytes as write_point lays it out, so that the next read
      // starts at X.
      benchmark::DoNotOptimize(file.read_field(5));
      // The language doesn't fix which operand is read first; only the sum is used, so X, Y and Z
      // need not be told apart.
      sum += file.read_number() + file.read_number() + file.read_number();
      file.next_line();
    }
    // Catches a reader that gets out of step with the written layout, which would make the timing
    // meaningless.
    if (!file.at_end()) state.SkipWithError("the list did not end after its points");
    file.close_file();
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
  state.counters["lines"] = point_count;
}
BENCHMARK(BM_ReadPointList)->Unit(benchmark::kMillisecond);

}  // namespace
