#pragma once
// The file name under which the recording of one line of a dictation text lies (in the text's
// sound folder, TextSoundName). Windows-1252 text as everywhere in the program.
#include <string>
#include <string_view>

// The line's recording file name with ".wav": sentence-end punctuation and "¶" are dropped from
// the end (blanks stay), characters a file name cannot hold become "#", then leading blanks and
// control characters go. "?" alone gives ".wav".
std::string LineSoundName(std::string_view line);
