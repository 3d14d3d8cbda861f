#pragma once
// The animation subsystem's process-wide state: the one animation thread of the program and the
// main window's player, which the trainer rings the bell with.
#include "ScreenFilmCanvas.h"

#include <memory>

class Tfilm;
class tfilmthread;

struct AnimationState {
    std::shared_ptr<tfilmthread> Thread; // main thread only
    // The main window's player, registered by the window that owns it (not owned here); cleared
    // when that player is destroyed. Null while no window has one (tests of the trainer alone).
    Tfilm* MainFilm = nullptr;
    ScreenFilmCanvas ScreenCanvas;
    // Stops a playing animation and forgets the main window's player.
    void Reset();
    ~AnimationState();
};

AnimationState& Animation();
// The main window's player, or null.
Tfilm* MainFilm();
// Stops the one playing animation through film; true when one was playing.
bool StopPlaying(Tfilm& film);
