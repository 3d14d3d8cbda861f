#pragma once
// zelvorin-sounds: the teachers' view of the sound lookup (list, check, join, play). Paths on the
// command line are relative to the current folder; --exercise names a file of the program's own
// data and is taken relative to the program folder; '/' and '\' are both accepted there.
#include <ostream>
#include <string>
#include <vector>

struct SoundsToolStreams {
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false; // check shows its progress on err
};

// args without the program name, as UTF-8; the exit status (0, 1 failed, 2 usage).
int RunSoundsTool(const std::vector<std::string>& args, const SoundsToolStreams& streams);
