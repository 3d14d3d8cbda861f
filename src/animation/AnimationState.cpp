#include "AnimationState.h"

#include "Tfilm.h"
#include "tfilmthread.h"

AnimationState& Animation() {
    static AnimationState state;
    return state;
}

void AnimationState::Reset() {
    if (auto t = Thread)
        t->StopAndFinish();
    Thread.reset();
    MainFilm = nullptr;
}

AnimationState::~AnimationState() {
    // A thread cannot outlive its film (a film stops it when destroyed), so nothing here
    // reaches a window or sound component that is gone already.
    Reset();
}

Tfilm* MainFilm() {
    return Animation().MainFilm;
}

bool StopPlaying(Tfilm& film) {
    const bool playing = Animation().Thread != nullptr;
    film.Stop();
    return playing;
}
