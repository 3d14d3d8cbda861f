#pragma once
// The animation subsystem's process-wide state: the one animation thread of the program.
#include "ScreenFilmCanvas.h"

#include <memory>

class Tfilm;
class tfilmthread;

struct AnimationState {
    std::shared_ptr<tfilmthread> Thread; // main thread only
    // The main window's player (the trainer's bell), made on first use, on the screen.
    std::unique_ptr<Tfilm> MainFilm;
    ScreenFilmCanvas ScreenCanvas;
    // Stops a playing animation and frees the main window's player.
    void Reset();
    // At exit the window and its sound component may be gone already.
    ~AnimationState();
};

AnimationState& Animation();
Tfilm& MainFilm();
