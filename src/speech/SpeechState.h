#pragma once
// The speech core's process-wide state and its calls upward, which main.cpp sets: the core
// knows neither the screen nor any window.
#include <functional>
#include <string>

struct SpeechState {
    // The temp folder when "tempwav" beside the program cannot be made; empty: the user's cache.
    std::string fallbackTempFolder;
    // Shows "Fehler beim Schließen von ..."; unset: standard error.
    std::function<void(const std::string&)> showMessage;
    // Handles the events that are pending now (after a device is closed); unset: Qt's queue.
    std::function<void()> processPending;
    // Told by the main window's sound sequence of the characters of each piece just spoken, as
    // positions in the whole text: 1-based first and one past the last.
    std::function<void(int first, int afterLast)> pieceSpoken;

    void Reset() { *this = SpeechState(); }
};

SpeechState& Speech();
