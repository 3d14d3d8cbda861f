#pragma once
// The animation subsystem's process-wide state: the one animation thread of the program.
#include <memory>

class tfilmthread;

struct AnimationState {
    std::shared_ptr<tfilmthread> Thread; // main thread only
    // Stops a playing animation.
    void Reset();
};

AnimationState& Animation();
