#pragma once
// What the benchmark programs share: a scratch folder made the current directory (the working
// files live there), point lists as surveyors write them, a host that answers Yes, and the peak
// memory of the process.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "pipeline/host.h"

namespace korvani::bench {

// Answers Yes, shows nothing; ending the program or an error report stops the benchmark.
class QuietHost : public Host {
 public:
  void show_message(const std::string&) override {}
  bool ask_question(const std::string&, const std::string&) override { return true; }
  [[noreturn]] void end_program() override { throw std::logic_error("the program would end"); }
  void report_error(const std::string& message) override { throw std::runtime_error(message); }
};

// A folder of its own under the system's temporary folder, made the current directory for the
// program's lifetime and removed at its end.
class ScratchFolder {
 public:
  static void enter() { static const ScratchFolder folder; }

 private:
  ScratchFolder()
      : previous_(std::filesystem::current_path()),
        path_(std::filesystem::temp_directory_path() /
              ("korvani-bench-" + std::to_string(std::random_device()()))) {
    std::filesystem::create_directories(path_ / "src");
    std::filesystem::current_path(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }

  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// A point list of the given size in the scratch folder (written once per size): a count, then
// name, X, Y and Z with three decimals. Returns its name, relative to the scratch folder.
inline std::string write_point_list(int points) {
  ScratchFolder::enter();
  const std::string name = "src/points" + std::to_string(points) + ".txt";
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
  out.close();
  if (!out) throw std::runtime_error("cannot write " + name);
  return name;
}

// The process's peak resident memory so far, in MiB (0 where not measured).
inline double peak_rss_mib() {
#ifdef _WIN32
  return 0;
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
#endif
}

}  // namespace korvani::bench
