#pragma once
// What the learner history keeps of a finished run: one row per training mode typed, with the
// figures of the result screen and the letters' counts.
#include "ExerciseKind.h"
#include "TypingRecord.h"
#include "history/RunRow.h"

#include <QDateTime>
#include <QString>
#include <vector>

// Who typed, in which trainer, and when the run started.
struct RunContext {
    QString learner;
    QString trainer;
    QDateTime started;
};

// "finger" (program 1), "tastatur" (program 2) or "diktat" (a dictation run).
QString TrainerName(int selectedProgram, bool dictation);
// The history's training mode: "1" to "4" letter drills, "5" finger exercises and words,
// "6" sentences.
QString HistoryMode(ExerciseKind kind);
// The rows of the record's mode parts in which a key was judged.
std::vector<RunRow> RunRowsOf(const TypingRecord& record, const RunContext& context);
