#pragma once
// The words of a run in which errors were made, taken from the protocol of its word and sentence
// exercises, for the dictation editor.
#include "TrainerState.h"

#include <array>
#include <string>
#include <vector>

// At most this many errors are collected.
constexpr int MaxDifficultWords = 182;

// One word per error mark: sentence segments (kind 7) give the word around each "(", word
// segments (kinds 5 and 6) the whole entry; the marks "(x)" are left out. Segments 0 to
// segmentCount - 1 are read.
std::vector<std::string> CollectDifficultWords(const std::vector<std::string>& typedLines,
                                               const std::array<Segment, SegmentSlots>& segments,
                                               int segmentCount);
// A protocol entry without its error marks.
std::string WithoutErrorMarks(const std::string& entry);
