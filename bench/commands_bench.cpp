// The main window's commands on big point lists, headless: each stage alone (load, Упорядочить,
// Подготовить, Сохранить) and the whole road from the source file to the IDX file. The counter
// peak_rss_MiB is the process's peak resident memory so far; run one size alone
// (--benchmark_filter=WholeRoad/1000000) to see the peak of that size.

#include <benchmark/benchmark.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>

#include "export.h"
#include "idx_writer.h"
#include "load_source.h"
#include "main_state.h"
#include "normalise.h"

namespace {

using korvani::MainState;

// Answers Yes, shows nothing; ending the program or an error report stops the benchmark.
class QuietHost : public korvani::Host {
 public:
  void show_message(const std::string&) override {}
  bool ask_question(const std::string&, const std::string&) override { return true; }
  [[noreturn]] void end_program() override { throw std::logic_error("the program would end"); }
  void report_error(const std::string& message) override { throw std::runtime_error(message); }
};

// A folder of its own under the system's temporary folder, made the current directory, since
// the working files live there; removed at the end.
class WorkFolder {
 public:
  WorkFolder()
      : previous_(std::filesystem::current_path()),
        path_(std::filesystem::temp_directory_path() /
              ("korvani-bench-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(path_ / "src");
    std::filesystem::current_path(path_);
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

void enter_work_folder() { static const WorkFolder folder; }

// A point list as surveyors write it: a count, then name, X, Y and Z with three decimals.
std::string write_point_list(int points) {
  enter_work_folder();
  const std::string name = "src/LeicaIdx" + std::to_string(points) + ".txt";
  if (std::filesystem::exists(name)) return name;
  std::mt19937_64 random(points);
  std::uniform_int_distribution<long long> plane(100000000LL, 9999999999LL);  // in mm
  std::uniform_int_distribution<long long> height(0LL, 3000000LL);
  std::ofstream out(name, std::ios::binary);
  out << "     " << points << "\r\n";
  char line[96];
  for (int i = 1; i <= points; ++i) {
    const long long x = plane(random), y = plane(random), z = height(random);
    std::snprintf(line, sizeof line, "  pt%d %lld.%03lld %lld.%03lld %lld.%03lld\r\n", i, x / 1000,
                  x % 1000, y / 1000, y % 1000, z / 1000, z % 1000);
    out << line;
  }
  if (!out) throw std::runtime_error("cannot write " + name);
  return name;
}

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

double peak_rss_mib() {
#ifdef _WIN32
  return 0;  // not measured there
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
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
BENCHMARK(BM_WholeRoad) KORVANI_SIZES;

}  // namespace
