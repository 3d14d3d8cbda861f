#pragma once
// The trainer's use of the learner history: who practises, what a finished run leaves there and
// what the drills take from it. Draws nothing; the result screen shows the texts.
#include "TypingRecord.h"

#include <QDateTime>
#include <string>
#include <vector>

class RunHistory;

// The history of Trainer(), opened at first use; null when it cannot be opened at all.
RunHistory* TrainerHistory();
// Trainer().learner, or the first learner of the settings while none was chosen.
QString CurrentLearner();

// What the result screen tells of the stored run (Windows-1252, each within 80 columns).
struct StoredRun {
    std::string comparison; // with the learner's earlier runs, empty when there is nothing to say
    std::string message;    // the history's notice or why the run was not stored, empty if none
};
// Stores one row per mode typed (nothing when no key was judged) and compares the run's main
// mode (the one with the most keys) with the learner's earlier runs of it.
StoredRun StoreRun(const TypingRecord& record, int selectedProgram, bool dictation,
                   const QDateTime& started);

// The weights of a drill's letters when the option is on; empty when it is off or nothing is
// known of the learner.
std::vector<double> LearnerDrillWeights(const std::string& letterSet);
