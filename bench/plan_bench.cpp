// The plan of the points at a million points: one redraw after a drag, as the model works out
// its frame (dots thinned per pixel, grid, scale bar, names) and as that frame is painted into
// a pixel buffer, for a plan of 900 × 560 pixels. Fitted, every point is in view; zoomed in,
// few are, and names fit beside many of them.
//   build/bench/plan_bench --benchmark_filter=/1000000

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pipeline/checks/findings.h"
#include "pipeline/point_list.h"
#include "ui/plan_model.h"
#include "ui/plan_raster.h"

namespace {

using korvani::ui::PlanModel;

constexpr int view_width = 900;
constexpr int view_height = 560;

// A name of at most five characters for each number, so the checks find few points to mark.
std::string short_name(int number) {
  static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name;
  for (; number > 0; number /= 36) name.insert(name.begin(), digits[number % 36]);
  return "P" + name;
}

// Points spread over a 20 km square in state-plane coordinates, and the findings the checks
// give for the list.
struct Plan {
  explicit Plan(int points) {
    std::mt19937_64 random(static_cast<std::uint64_t>(points));
    std::uniform_real_distribution<double> north(5'930'000, 5'950'000);
    std::uniform_real_distribution<double> east(2'320'000, 2'340'000);
    std::uniform_real_distribution<double> height(100, 400);
    korvani::PointList list;
    for (int i = 1; i <= points; ++i) {
      list.add(short_name(i), north(random), east(random), height(random), static_cast<std::uint32_t>(i + 1));
    }
    model.set_metrics({7, 13, 1.0});
    model.set_view_size(view_width, view_height);
    model.set_points(list, korvani::check_point_list(list));
  }
  PlanModel model;
};

// Drags by a pixel to and fro, so every iteration works the frame out anew.
const korvani::ui::PlanFrame& redraw(PlanModel& model, int iteration) {
  model.pan_by(iteration % 2 == 0 ? 1 : -1, 0);
  return model.frame();
}

void BM_PlanFrame(benchmark::State& state, double zoom) {
  Plan plan(static_cast<int>(state.range(0)));
  plan.model.zoom_at(view_width / 2.0, view_height / 2.0, zoom);
  int iteration = 0;
  std::size_t names = 0;
  std::size_t marked = 0;
  for (auto _ : state) {
    const korvani::ui::PlanFrame& frame = redraw(plan.model, iteration++);
    names = frame.name_labels.size();
    marked = frame.marked_dots.size();
    benchmark::DoNotOptimize(frame.dots.data());
  }
  state.counters["names"] = static_cast<double>(names);
  state.counters["red_dots"] = static_cast<double>(marked);
}

void BM_PlanFramePainted(benchmark::State& state, double zoom) {
  Plan plan(static_cast<int>(state.range(0)));
  plan.model.zoom_at(view_width / 2.0, view_height / 2.0, zoom);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(view_width) * view_height);
  int iteration = 0;
  for (auto _ : state) {
    korvani::ui::paint_plan(redraw(plan.model, iteration++), pixels.data(), view_width);
    benchmark::DoNotOptimize(pixels.data());
  }
}

#define KORVANI_PLAN_SIZES ->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)

BENCHMARK_CAPTURE(BM_PlanFrame, fitted, 1.0) KORVANI_PLAN_SIZES;
BENCHMARK_CAPTURE(BM_PlanFrame, zoomed_in_50_times, 50.0) KORVANI_PLAN_SIZES;
BENCHMARK_CAPTURE(BM_PlanFramePainted, fitted, 1.0) KORVANI_PLAN_SIZES;
BENCHMARK_CAPTURE(BM_PlanFramePainted, zoomed_in_50_times, 50.0) KORVANI_PLAN_SIZES;

}  // namespace
