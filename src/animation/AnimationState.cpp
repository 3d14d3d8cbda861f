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
    MainFilm.reset();
}

AnimationState::~AnimationState() {
    if (MainFilm) {
        MainFilm->SoundComponent = nullptr;
        MainFilm->canvas = nullptr;
    }
    Reset();
}

Tfilm& MainFilm() {
    auto& a = Animation();
    if (!a.MainFilm)
        a.MainFilm = std::make_unique<Tfilm>();
    return *a.MainFilm;
}
