// zelvorin-sounds: see SoundsTool.h.
#include "SoundsTool.h"
#include "StopSignals.h"

#include <QCoreApplication>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // This object lives until main returns, so the handlers stay installed for the whole run of
    // the tool.
    const StopSignals stop;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    // isatty returns 1 only for a terminal.
    return RunSoundsTool(args, {std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1});
}
