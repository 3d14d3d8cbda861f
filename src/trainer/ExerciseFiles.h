#pragma once
// Exercise and dictation files as the engine's word and sentence lists.
#include "grundschirm.h"

#include <string>
#include <vector>

// Lets the learner choose files of folder (and subfolder) and takes them; false when cancelled
// (lastKey is then Escape).
bool LoadExerciseFiles(grundschirm& screen, const std::string& folder,
                       const std::string& subfolder);
// The chosen files (program-folder relative or absolute) with their rules applied: the lists,
// exerciseFolderHint, soundFolderExists, the counts; the run starts at startIndex.
void TakeExerciseFiles(grundschirm& screen, const std::vector<std::string>& files, int startIndex);
