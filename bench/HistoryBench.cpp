// The learner history with many runs: writing one run (with its letters) into a file of 100,000
// runs, and reading the runs of one learner out of 10,000 (without and with letters). Each
// benchmark reports the median of its samples in ms as "median_ms". The files are made in the
// working folder.
#include "HistoryFile.h"
#include "Median.h"
#include "history/RunHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

void BM_AddRunTo100000(benchmark::State& state) {
    RunHistory history(HistoryWith(100000), {});
    std::vector<double> samples;
    int i = 200000;
    for (auto _ : state) {
        RunRow row = Row(++i);
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(history.Add(row));
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_AddRunTo100000)->Unit(benchmark::kMillisecond)->Iterations(200);

void ReadLearner(benchmark::State& state, bool withChars) {
    RunHistory history(HistoryWith(10000), {});
    std::vector<double> samples;
    size_t runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        runs = history.Runs({.learner = "Schülerin 7", .withChars = withChars}).size();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["median_ms"] = Median(samples);
    state.counters["runs"] = double(runs);
}

void BM_ReadLearnerOf10000(benchmark::State& state) {
    ReadLearner(state, false);
}
BENCHMARK(BM_ReadLearnerOf10000)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ReadLearnerWithLettersOf10000(benchmark::State& state) {
    ReadLearner(state, true);
}
BENCHMARK(BM_ReadLearnerWithLettersOf10000)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
