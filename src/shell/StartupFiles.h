#pragma once
// The files the shell reads beside the program at start and writes at close. Every one is
// optional: a missing or damaged file leaves its list empty.
#include "common/TextList.h"
#include "screen/Picture.h"

#include <string>

// Pictures of "emfs\*.emf", named by the file name without extension.
PictureList LoadPictureList();
// "wavs\" + name for every "wavs\_*.wav", sorted without regard to letter case.
TextList LoadWavList();
TextList LoadFilterList();

// "filelist.txt" in the data folder (Shell().dataFolder).
std::string RecentFilesPath();
// The recent-files list as read, with what saving it back needs.
struct RecentFilesList {
    TextList entries;     // Windows-1252, as the program uses them
    bool readable = true; // false: a file is there but could not be read; it is not saved over
    bool utf8 = false;    // read as UTF-8: written back as UTF-8
    TextList fileLines;   // the UTF-8 lines as read, to write unchanged names back whole
};
RecentFilesList LoadRecentFiles();
// Keeps the first 20 entries; false when the file could not be written or is not to be
// replaced (it could not be read).
bool SaveRecentFiles(const RecentFilesList& list);
