#pragma once
// The names under which the recordings of a dictation text lie: the text's sound name and the
// file name of one line. Windows-1252 text as everywhere in the program.
#include <string>
#include <string_view>

// The line's recording file name with ".wav": sentence-end punctuation and "¶" are dropped from
// the end (blanks stay), characters a file name cannot hold become "#", then leading blanks and
// control characters go. "?" alone gives ".wav".
std::string LineSoundName(std::string_view line);

// The text file relative to the program folder ("..\" steps when outside), without extension.
std::string TextSoundName(const std::string& programFolder, const std::string& textFile);
