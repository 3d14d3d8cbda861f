/*
 * Connects the trainer with the run history. It opens the history on first use and keeps it in the
 * trainer state, names the current learner, stores the rows of a finished run with the texts the
 * result screen shows, and supplies letter weights for drills. StoreRun builds the comparison
 * before it adds the new rows, so the comparison covers only earlier runs. Messages go through
 * ScreenLine, which converts them to the screen's single-byte code page and fits them into 80
 * columns.
 */
#include "LearnerHistory.h"

#include "DrillWeights.h"
#include "Learners.h"
#include "PastComparison.h"
#include "RunRows.h"
#include "TrainerState.h"
#include "common/CodePage.h"
#include "history/RunHistory.h"

#include <algorithm>

namespace {

// The runs whose letters weight a drill.
constexpr int RecentRuns = 20;
constexpr std::size_t Columns = 80;

std::string ScreenLine(const QString& text) {
    // Every line starts with a blank. A longer text is cut to 79 bytes plus the final marker byte,
    // 80 in all.
    std::string line(1, ' ');
    line += ToWindows1252(text.simplified());
    if (line.size() > Columns)
        line = line.substr(0, Columns - 1) + '\x85'; // …
    return line;
}

} // namespace

RunHistory* TrainerHistory() {
    auto& t = Trainer();
    // Created once and kept in the shared trainer state; later calls return the same object.
    if (!t.history)
        t.history = std::make_shared<RunHistory>();
    return t.history.get();
}

QString CurrentLearner() {
    const auto& t = Trainer();
    return t.learner.isEmpty() ? ReadLearners().front() : t.learner;
}

StoredRun StoreRun(const TypingRecord& record, int selectedProgram, bool dictation,
                   const QDateTime& started) {
    StoredRun stored;
    const RunContext context{CurrentLearner(), TrainerName(selectedProgram, dictation), started};
    std::vector<RunRow> rows = RunRowsOf(record, context);
    if (rows.empty())
        return stored;
    RunHistory& history = *TrainerHistory();
    // The main row is the one with the most keys; on a tie, max_element keeps the first such row.
    const auto main = std::max_element(
        rows.begin(), rows.end(), [](const RunRow& a, const RunRow& b) { return a.keys < b.keys; });
    if (history.Usable()) {
        RunQuery query;
        query.learner = main->learner;
        query.trainer = main->trainer;
        query.mode = main->mode;
        // Queried before any row is added, so the new run is never compared with itself.
        stored.comparison = PastComparisonLine(*main, history.Runs(query));
    }
    QString problem;
    // Every row is attempted even after a failure; only the first failure's error is reported.
    for (RunRow& row : rows)
        if (!history.Add(row) && problem.isEmpty())
            problem = QStringLiteral("Der Lauf wurde nicht gespeichert: ") + history.Error();
    const QString notice = history.TakeNotice();
    // A storing problem outranks the history's notice, but TakeNotice is called in every case.
    if (!problem.isEmpty())
        stored.message = ScreenLine(problem);
    else if (!notice.isEmpty())
        stored.message = ScreenLine(notice);
    return stored;
}

std::vector<double> LearnerDrillWeights(const std::string& letterSet) {
    // With fewer than two letters there is nothing to weight one against another.
    if (letterSet.size() < 2 || !ReadWeightedDrills())
        return {};
    RunHistory* history = TrainerHistory();
    if (!history->Usable())
        return {};
    const auto totals = history->LetterTotals(CurrentLearner(), QString(), RecentRuns);
    if (totals.empty())
        return {};
    return DrillLetterWeights(letterSet, totals);
}
