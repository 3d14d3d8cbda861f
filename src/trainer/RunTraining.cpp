#include "RunTraining.h"

#include "TrainerState.h"
#include "screen/KeyCodes.h"

void RunTraining() {
    auto& t = Trainer();
    ++t.trainingRuns;
    t.lastRunDictation = t.dictationMode;
    // The trainers are not there yet: hand back at once, as a finished run does.
    t.lastKey = Key::Escape;
}
