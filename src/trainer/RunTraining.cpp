#include "RunTraining.h"

#include "TrainerState.h"

void RunTraining() {
    // The trainers are not there yet: hand back at once, as a finished run does.
    Trainer().lastKey = 27;
}
