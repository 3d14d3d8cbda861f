#pragma once
// Exercise and dictation files as the engine's word and sentence lists.
#include "ExerciseKind.h"
#include "grundschirm.h"

#include <string>
#include <vector>

// Lets the learner choose files of folder (and subfolder) and takes them; false when cancelled
// or when the files hold nothing to type (lastKey is then Escape).
bool LoadExerciseFiles(grundschirm& screen, const std::string& folder,
                       const std::string& subfolder);
// The chosen files (program-folder relative or absolute) with their rules applied: the lists,
// exerciseFolderHint, soundFolderExists, the counts; the run starts at startIndex (entry 0 when
// the lists are shorter). False when no line is left to type.
bool TakeExerciseFiles(grundschirm& screen, const std::vector<std::string>& files, int startIndex);
// The kind a run of files takes: a finger exercise outside a "Fingerübungen" folder is typed as
// words.
ExerciseKind KindOfChosenFile(ExerciseKind kind, const std::string& folderHint);
// The file the chooser would open first: the newest entry of "Bgi7\letzte.txt" that still exists
// (with its remembered start line), else the first accepted file under folder, then subfolder,
// from line 0. Taken when no chooser window exists (the trainer without a window).
bool ChooseExerciseFile(const std::string& folder, const std::string& subfolder,
                        std::vector<std::string>& files, int& startIndex);
