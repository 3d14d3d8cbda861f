#pragma once
// zelvorin-sounds: the teachers' view of the sound lookup (list, check, join, play). Paths are
// taken relative to the program folder; '/' and '\' are both accepted.
#include <ostream>
#include <string>
#include <vector>

// args without the program name, as UTF-8; the exit status.
int RunSoundsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
