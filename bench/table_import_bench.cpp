// The import of a table against the load of the same list as a point list, side by side: the
// same points, once as the program's point list and once as a spreadsheet's CSV (Windows-1251,
// ";", decimal commas, a header). ImportTable is the load that recognises the table and its
// conversion to the point list; its time over LoadPointList's is what the import costs. Run the
// two in turn (--benchmark_repetitions=20 --benchmark_enable_random_interleaving=true) so that a
// change in the machine's speed falls on both.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/bench_support.h"
#include "pipeline/commands/load_source.h"
#include "pipeline/commands/main_state.h"

namespace {

using korvani::MainState;
using korvani::bench::QuietHost;

// The point list of that size written again as a spreadsheet would save it.
std::string write_table(int points) {
  const std::string list = korvani::bench::write_point_list(points);
  const std::string name = "src/table" + std::to_string(points) + ".csv";
  if (std::filesystem::exists(name)) return name;
  std::ifstream in(list, std::ios::binary);
  std::ofstream out(name, std::ios::binary);
  out << "\xC8\xEC\xFF;X;Y;H\r\n";  // Имя;X;Y;H in Windows-1251
  std::string line;
  std::getline(in, line);  // the count line
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string row;
    bool in_word = false;
    for (const char c : line.substr(line.find_first_not_of(' '))) {
      if (c == ' ') {
        if (in_word) row += ';';
        in_word = false;
        continue;
      }
      in_word = true;
      row += c == '.' ? ',' : c;
    }
    out << row << "\r\n";
  }
  out.close();
  if (!out) throw std::runtime_error("cannot write " + name);
  return name;
}

void BM_LoadPointList(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  MainState window;
  window.file_name1 = korvani::bench::write_point_list(points);
  QuietHost host;
  for (auto _ : state) {
    if (korvani::load_point_list(window, host) != korvani::LoadResult::loaded) state.SkipWithError("not loaded");
  }
  state.SetItemsProcessed(state.iterations() * points);
}

void BM_ImportTable(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  MainState window;
  window.file_name1 = write_table(points);
  QuietHost host;
  for (auto _ : state) {
    if (korvani::load_point_list(window, host) != korvani::LoadResult::table) {
      state.SkipWithError("not taken for a table");
      break;
    }
    const korvani::TableConversion done = korvani::convert_pending_table(window, window.pending_table->recognised.settings);
    if (done.error_count != 0 || window.source_lines.size() != static_cast<std::size_t>(points) + 1) {
      state.SkipWithError("the table did not convert whole");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * points);
}

}  // namespace

BENCHMARK(BM_LoadPointList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTable)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
