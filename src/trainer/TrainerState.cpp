/*
 * Holds the single TrainerState of the process, returned by reference on each call, and manages
 * its shared lists. Create and reset refill the word, sentence and protocol lists with
 * TrainerListSize empty entries, and release empties them. listsCreated records which of the two
 * was done last.
 */
#include "TrainerState.h"

TrainerState& Trainer() {
    static TrainerState state;
    return state;
}

void CreateTrainerLists() {
    auto& t = Trainer();
    t.wordList.assign(TrainerListSize, std::string());
    t.sentenceList.assign(TrainerListSize, std::string());
    t.record.typedLines.assign(TrainerListSize, std::string());
    t.record.lineNotes.assign(TrainerListSize, LineNotes());
    t.listsCreated = true;
}

void ReleaseTrainerLists() {
    auto& t = Trainer();
    t.wordList.clear();
    t.sentenceList.clear();
    t.record.typedLines.clear();
    t.record.lineNotes.clear();
    t.listsCreated = false;
}

void ResetWordList() {
    auto& t = Trainer();
    t.wordList.assign(TrainerListSize, std::string());
    // Counts and indexes restart at 1, as in the state's initial values, not at 0.
    t.wordCount = 1;
    t.wordIndex = 1;
    t.exerciseFileName.clear();
}

void ResetSentenceList() {
    auto& t = Trainer();
    t.sentenceList.assign(TrainerListSize, std::string());
    t.currentText.clear();
    t.sentenceCount = 1;
    t.sentenceLineOffset = 1;
    t.exerciseFileName.clear();
}
