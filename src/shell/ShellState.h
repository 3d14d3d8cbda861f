#pragma once
// The shell's process-wide state.
#include <string>

struct ShellState {
    // The data folder holding "filelist.txt"; "Bgi7" at start (the trainer may change it).
    std::string dataFolder = "Bgi7";

    void Reset() { *this = ShellState(); }
};

ShellState& Shell();
