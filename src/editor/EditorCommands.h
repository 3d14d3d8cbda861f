#pragma once
// The editor's calls into the sound, recorder, spelling, printing and help tools, which live in
// higher layers and are set by the program's start; an empty member does nothing.
#include <functional>

struct EditorCommands {
    std::function<void()> printText;
    std::function<void()> printOptions;
    std::function<void()> makeSoundFolder;
    std::function<void()> testSounds;
    std::function<void()> recordSound;
    std::function<void()> playLine; // also F4
    std::function<void()> spellCheck;
    std::function<void()> closeRecorder; // the close request to a running recorder
    // Asked before the window closes; false keeps it open. Empty: it may close.
    std::function<bool()> recorderMayClose;
    // "Allgemeines zur Bedienung"; false when the page could not be shown.
    std::function<bool()> showHelp;
    std::function<void()> stopSound; // Escape and F5
};

// Calls a command when it is set.
inline void RunCommand(const std::function<void()>& command) {
    if (command)
        command();
}
