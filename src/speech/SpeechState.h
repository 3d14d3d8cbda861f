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

    void Reset() { *this = SpeechState(); }
};

SpeechState& Speech();
