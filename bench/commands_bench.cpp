// The main window's commands on big point lists, headless: each stage alone (load, Упорядочить,
// Подготовить, Сохранить), the checks of Упорядочить, and the whole road from the source file to
// the IDX file. The counter peak_rss_MiB is the process's peak resident memory so far; run one size alone
// (--benchmark_filter=WholeRoad/1000000) to see the peak of that size.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "bench/bench_support.h"
#include "pipeline/checks/findings.h"
#include "pipeline/commands/export.h"
#include "pipeline/commands/idx_writer.h"
#include "pipeline/commands/load_source.h"
#include "pipeline/commands/main_state.h"
#include "pipeline/commands/normalise.h"

namespace {

using korvani::MainState;
using korvani::bench::QuietHost;
using korvani::bench::peak_rss_mib;
using korvani::bench::write_point_list;

MainState loaded(int points) {
  MainState state;
  QuietHost host;
  state.file_name1 = write_point_list(points);
  korvani::load_point_list(state, host);
  return state;
}

// The working files that Подготовить and Сохранить start from, kept aside per size.
const std::string working_files[] = {"00.bak", "00.txt", "01.idx"};

std::string kept(int points, const std::string& name) {
  return "keep/" + std::to_string(points) + "/" + name;
}

void restore_working_files(int points) {
  for (const std::string& name : working_files) {
    std::filesystem::copy_file(kept(points, name), name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// The window after Подготовить, made once per size and copied into every round.
const MainState& prepared(int points) {
  static std::map<int, MainState> made;
  auto found = made.find(points);
  if (found != made.end()) return found->second;
  QuietHost host;
  MainState window = loaded(points);
  korvani::normalise_source(window, host);
  korvani::prepare_idx(window, host);
  std::filesystem::create_directories(kept(points, ""));
  for (const std::string& name : working_files) std::filesystem::copy_file(name, kept(points, name));
  return made.emplace(points, std::move(window)).first->second;
}

void finish(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["peak_rss_MiB"] = peak_rss_mib();
}

// Runs the body, turning a failure of a command into a failed benchmark.
template <typename Body>
void run(benchmark::State& state, Body body) {
  try {
    body();
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
  }
}

void BM_Load(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  run(state, [&] {
    MainState window;
    window.file_name1 = write_point_list(points);
    QuietHost host;
    for (auto _ : state) korvani::load_point_list(window, host);
  });
  finish(state);
}

void BM_Normalise(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  run(state, [&] {
    const MainState source = loaded(points);
    QuietHost host;
    for (auto _ : state) {
      state.PauseTiming();
      MainState window = source;
      state.ResumeTiming();
      korvani::normalise_source(window, host);
    }
  });
  finish(state);
}

void BM_Prepare(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  run(state, [&] {
    QuietHost host;
    for (auto _ : state) {
      state.PauseTiming();
      MainState window = prepared(points);  // "01.idx" is there: the answer is Yes
      restore_working_files(points);
      state.ResumeTiming();
      korvani::prepare_idx(window, host);
    }
  });
  finish(state);
}

void BM_Save(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  run(state, [&] {
    QuietHost host;
    for (auto _ : state) {
      state.PauseTiming();
      MainState window = prepared(points);
      restore_working_files(points);  // the save removes them
      state.ResumeTiming();
      korvani::save_result(window, host);
    }
  });
  finish(state);
}

// The name checks and the far points of a normalised list (part of Упорядочить).
void BM_Check(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  run(state, [&] {
    const MainState window = prepared(points);
    for (auto _ : state) benchmark::DoNotOptimize(korvani::check_point_list(window.points));
  });
  finish(state);
}

void BM_WholeRoad(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  run(state, [&] {
    const std::string source = write_point_list(points);
    QuietHost host;
    for (auto _ : state) {
      MainState window;
      window.file_name1 = source;
      korvani::load_point_list(window, host);
      korvani::normalise_source(window, host);
      korvani::prepare_idx(window, host);
      korvani::save_result(window, host);
    }
  });
  finish(state);
}

#define KORVANI_SIZES ->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Load) KORVANI_SIZES;
BENCHMARK(BM_Normalise) KORVANI_SIZES;
BENCHMARK(BM_Prepare) KORVANI_SIZES;
BENCHMARK(BM_Save) KORVANI_SIZES;
BENCHMARK(BM_Check) KORVANI_SIZES;
BENCHMARK(BM_WholeRoad) KORVANI_SIZES;

}  // namespace
