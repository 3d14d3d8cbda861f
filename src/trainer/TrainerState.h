#pragma once
// Values the trainer's parts share for a whole run of the trainer.
#include <string>
#include <vector>

constexpr int TrainerListSize = 281;

struct TrainerState {
    std::string programFolder;
    std::string optionsPath;
    int selectedProgram = 1;
    unsigned char menuKey = ' ';
    unsigned char lastKey = ' ';
    bool dictationMode = false;
    bool textHidden = false;
    bool optionsVisited = false;
    int optionsRow = 1;
    int letterCaseMode = 1;
    int keyRowCode = 0;
    int exerciseFont = 1;
    int maxX = 639, maxY = 479;
    int wordCount = 1, wordIndex = 1;
    int sentenceCount = 1, sentenceLineOffset = 1;
    std::string currentText;
    std::string exerciseFileName;
    bool listsCreated = false;
    int trainingRuns = 0; // training runs started since the trainer started
    bool lastRunDictation = false;
    std::vector<std::string> wordList, sentenceList, typedLines;
    int year = 0, month = 0, day = 0, weekday = 0;
    std::string dateText;
};

TrainerState& Trainer();

void CreateTrainerLists();
void ReleaseTrainerLists();
void ResetWordList();
void ResetSentenceList();
