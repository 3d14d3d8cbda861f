// The progress window on a history of 10,000 runs: from opening the history to the window's
// first paint (the learner's runs and letters loaded, charts and keyboard drawn), as "v" in the
// program selection does it. One learner with all runs, and a class of 30 sharing them. Medians
// in ms as "median_ms". Run with QT_QPA_PLATFORM=offscreen on a machine without a display.
#include "HistoryFile.h"
#include "Median.h"
#include "progress/ProgressView.h"
#include "progress/ProgressWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// Tells when a progress view got its paint event; the event is handled when processEvents returns.
class PaintWatch : public QObject {
  public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && dynamic_cast<ProgressView*>(watched))
            painted = true;
        return false;
    }
};

void OpenWindow(benchmark::State& state, int learners) {
    const QString path = HistoryWith(10000, learners);
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    std::vector<double> samples;
    std::size_t days = 0;
    for (auto _ : state) {
        watch.painted = false;
        QElapsedTimer timer;
        timer.start();
        {
            RunHistory history(path, {});
            ProgressWindow window(history);
            window.resize(1920, 1080);
            window.show();
            while (!watch.painted)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            samples.push_back(timer.nsecsElapsed() / 1e6);
            days = window.Picture().charts.speed.size();
        }
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&watch);
    state.counters["median_ms"] = Median(samples);
    state.counters["chart_days"] = double(days);
}

void BM_OpenWithOneLearnerOf10000Runs(benchmark::State& state) {
    OpenWindow(state, 1);
}
BENCHMARK(BM_OpenWithOneLearnerOf10000Runs)->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_OpenWithAClassOf10000Runs(benchmark::State& state) {
    OpenWindow(state, kLearners);
}
BENCHMARK(BM_OpenWithAClassOf10000Runs)->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace
