#pragma once
// The folder under "sounds\" that holds a text's recordings, as the trainer, the chooser, the
// editor and the sound tool all name it.
#include <string>

// The text file's path relative to the program folder ("..\" steps when outside), with "\"
// separators, without extension and without a leading "\". A relative path is taken as relative
// to the program folder already.
std::string TextSoundName(const std::string& programFolder, const std::string& textFile);
