#pragma once
// The words of a run in which errors were made, taken from the protocol of its word and sentence
// exercises, for the dictation editor.
#include "TypingRecord.h"

#include <array>
#include <string>
#include <vector>

// At most this many errors are collected.
constexpr int MaxDifficultWords = 182;

// One word per error mark the record noted: sentence segments give the word around each mark,
// word segments (finger exercises and words) the whole entry; the marks are left out. A word the
// run ended in is not collected: it is a fragment, not a misspelling. Segments 0 to
// segmentCount - 1 are read.
std::vector<std::string> CollectDifficultWords(const std::vector<std::string>& typedLines,
                                               const std::vector<LineNotes>& notes,
                                               const std::array<Segment, SegmentSlots>& segments,
                                               int segmentCount);
// A protocol entry without its error marks.
std::string WithoutErrorMarks(const std::string& entry, const std::vector<ErrorMark>& marks);
