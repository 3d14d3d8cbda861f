#pragma once
// The lines of chosen exercise files that give something to type, and the word and sentence
// lists made of them. Texts are Windows-1252.
#include "ExerciseKind.h"
#include "common/TextList.h"

#include <string>
#include <vector>

struct TypeableLines {
    std::vector<std::string> lines; // at most TrainerListSize
    int start = -1;                 // the kept line the run starts at; -1 when none was picked
};

// The lines of the files in order: tabs become blanks, other control bytes go, lines with
// nothing to type are dropped. startIndex counts every line of the files; the run starts at that
// line, or at the next kept one when it has nothing to type.
TypeableLines KeepTypeableLines(const std::vector<TextList>& files, int startIndex);

struct UnitLists {
    std::vector<std::string> words, sentences; // one entry per kept line
};
// Finger exercises: the "¶" mark goes and the entry is trimmed. Otherwise a word loses its mark
// or ends with a blank, and a sentence without the mark ends with a blank unless it is the last
// (or a drill's).
UnitLists MakeUnitLists(const std::vector<std::string>& lines, ExerciseKind kind);
