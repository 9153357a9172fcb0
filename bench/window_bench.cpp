// The Qt main window on big point lists: from the click on a command's button until its pane
// has painted the new text, for the load («Загрузить список точек»), «Упорядочить» and
// «Подготовить». Runs on any Qt platform; offscreen needs no display:
//   QT_QPA_PLATFORM=offscreen build/bench/window_bench --benchmark_filter=/100000
// The counter peak_rss_MiB is the process's peak resident memory so far.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPushButton>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_support.h"
#include "app/qt/main_window.h"

namespace {

using korvani::qt::PaneView;
using korvani::qt::TfMain;
using korvani::bench::QuietHost;

QApplication& application() {
  static int argc = 1;
  static char name[] = "Korvani";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// Counts the paints of a pane's viewport, which is where its rows are drawn.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(PaneView& pane) { pane.viewport()->installEventFilter(this); }
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int paints_ = 0;
};

// Runs the window's events until the pane has painted again; the time from the click includes
// everything the user waits for.
void wait_for_paint(const PaintCounter& counter, int paints_before) {
  QElapsedTimer waited;
  waited.start();
  while (counter.paints() == paints_before) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (waited.elapsed() > 60000) throw std::runtime_error("the pane was not painted in a minute");
  }
}

// One shown main window with the generated list in its point-list field.
struct ShownWindow {
  explicit ShownWindow(int points) {
    window.FileNameEdit1->setText(QString::fromStdString(korvani::bench::write_point_list(points)));
    window.show();
    wait_for_paint(left, 0);
    wait_for_paint(right, 0);
  }
  // Clicks the button and returns the seconds until the pane has painted.
  double click_until_painted(QPushButton& button, const PaintCounter& pane) {
    const int before = pane.paints();
    QElapsedTimer clock;
    clock.start();
    button.click();
    wait_for_paint(pane, before);
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
  }

  QApplication& app = application();  // first: the widgets need it
  QuietHost host;
  TfMain window{&host};
  PaintCounter left{*window.Memo1};
  PaintCounter right{*window.Memo2};
};

enum class Command { load, normalise, prepare };

void BM_ClickToPaneShown(benchmark::State& state, Command command) {
  const int points = static_cast<int>(state.range(0));
  try {
    for (auto _ : state) {
      ShownWindow shown(points);
      TfMain& w = shown.window;
      double seconds = shown.click_until_painted(*w.Button1, shown.left);
      if (command != Command::load) seconds = shown.click_until_painted(*w.Button3, shown.left);
      if (command == Command::prepare) seconds = shown.click_until_painted(*w.Button4, shown.right);
      state.SetIterationTime(seconds);
    }
  } catch (const std::exception& failure) {
    state.SkipWithError(failure.what());
  }
  state.counters["peak_rss_MiB"] = korvani::bench::peak_rss_mib();
}

#define KORVANI_WINDOW_SIZES                                                             \
  ->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(1)->Repetitions(5)            \
      ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)

BENCHMARK_CAPTURE(BM_ClickToPaneShown, load, Command::load) KORVANI_WINDOW_SIZES;
BENCHMARK_CAPTURE(BM_ClickToPaneShown, normalise, Command::normalise) KORVANI_WINDOW_SIZES;
BENCHMARK_CAPTURE(BM_ClickToPaneShown, prepare, Command::prepare) KORVANI_WINDOW_SIZES;

}  // namespace
