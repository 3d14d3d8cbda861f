#include "AnimationState.h"

#include "tfilmthread.h"

AnimationState& Animation() {
    static AnimationState state;
    return state;
}

void AnimationState::Reset() {
    if (auto t = Thread)
        t->StopAndFinish();
    Thread.reset();
}
