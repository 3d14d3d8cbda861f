// The learner history with many runs: writing one run (with its letters) into a file of 100,000
// runs, and reading the runs of one learner out of 10,000 (without and with letters). Each
// benchmark reports the median of its samples in ms as "median_ms". The files are made in the
// working folder.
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

constexpr int kLearners = 30;
const char* const kLetters = "asdfjklöghqwertzuiopüyxcvbnm";

std::vector<CharCount> Letters(int seed) {
    std::vector<CharCount> letters;
    for (int i = 0; i < 20; ++i)
        letters.push_back({QString(QChar(QString::fromUtf8(kLetters)[(seed + i) % 28])), 10 + i,
                           i % 3, 3000 + 10 * i});
    return letters;
}

RunRow Row(int i) {
    RunRow row;
    row.learner = QString("Schülerin %1").arg(i % kLearners);
    row.trainer = i % 2 ? "finger" : "tastatur";
    row.mode = QString::number(1 + i % 6);
    row.started = QDateTime(QDate(2025, 9, 1), QTime(8, 0), Qt::UTC).addSecs(600LL * i);
    row.seconds = 120;
    row.keys = 300;
    row.wrong = i % 17;
    row.charactersPerMinute = 100 + i % 80;
    row.chars = Letters(i);
    return row;
}

// A history file with `runs` runs, made once per size: the rows go in one transaction of a
// connection of its own, since one transaction per run would take minutes.
QString HistoryWith(int runs) {
    // In the working folder: /tmp may be in memory, where a commit costs no disk write.
    static QTemporaryDir dir(QDir::currentPath() + "/bench-history-XXXXXX");
    static std::map<int, QString> made;
    if (made.count(runs))
        return made[runs];
    const QString path = dir.filePath(QString("verlauf-%1.sqlite").arg(runs));
    { RunHistory schema(path, {}); }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec("BEGIN");
        QSqlQuery run(db), letter(db);
        run.prepare("INSERT INTO runs (id, uuid, learner, trainer, mode, file, started, seconds, "
                    "keys, wrong, cpm) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?)");
        letter.prepare("INSERT INTO run_letters (run_id, letter, right_keys, wrong_keys, right_ms) "
                       "VALUES (?, ?, ?, ?, ?)");
        for (int i = 1; i <= runs; ++i) {
            const RunRow row = Row(i);
            for (const QVariant& value :
                 {QVariant(i), QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)),
                  QVariant(row.learner), QVariant(row.trainer), QVariant(row.mode),
                  QVariant(row.started.toString(Qt::ISODateWithMs)), QVariant(row.seconds),
                  QVariant(row.keys), QVariant(row.wrong), QVariant(row.charactersPerMinute)})
                run.addBindValue(value);
            run.exec();
            for (const CharCount& c : row.chars) {
                letter.addBindValue(i);
                letter.addBindValue(c.character);
                letter.addBindValue(c.right);
                letter.addBindValue(c.wrong);
                letter.addBindValue(c.rightMs);
                letter.exec();
            }
        }
        query.exec("COMMIT");
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
    return made[runs] = path;
}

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
