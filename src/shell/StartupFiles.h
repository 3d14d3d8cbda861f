#pragma once
// The files the shell reads beside the program at start and writes at close. Every one is
// optional: a missing or damaged file leaves its list empty.
#include "common/TextList.h"
#include "screen/Picture.h"

#include <string>

// Pictures of "emfs\*.emf", named by the file name without extension.
PictureList LoadPictureList();
// "wavs\" + name for every "wavs\_*.wav", sorted.
TextList LoadWavList();
TextList LoadFilterList();

// The data folder holding "filelist.txt"; "Bgi7" at start (the trainer may change it).
std::string& DataFolder();
std::string RecentFilesPath();
TextList LoadRecentFiles();
// Keeps the first 20 entries; false when the file could not be written.
bool SaveRecentFiles(const TextList& entries);
