#pragma once
// The recorder's command line as the editor starts it:
//   10 -1 -1 WIDTH HEIGHT 0 HANDLE "FILE.wav"
// The quotes arrive as part of one argument or are already taken away by the caller. Options for
// automatic runs in tests ("--test-...") come before these eight arguments.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

struct RecorderCommandLine {
    int width = 0;
    int height = 0;
    std::uint64_t handle = 0; // the editor's window; not needed on this platform
    QString file;

    // Automatic run for tests: record this many milliseconds (0: not automatic), then stop, trim
    // when asked, grab the window into screenshot when named, save and end.
    int testRecordMs = 0;
    bool testTrim = false;
    QString testScreenshot;
};

// nullopt for any other form; arguments excludes the program name.
std::optional<RecorderCommandLine> ParseRecorderCommandLine(const QStringList& arguments);

// The usage line for standard error.
QString RecorderUsage();
