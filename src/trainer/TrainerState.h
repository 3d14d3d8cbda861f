#pragma once
// Values the trainer's parts share for a whole run of the trainer.
#include <array>
#include <random>
#include <string>
#include <vector>

constexpr int TrainerListSize = 281;
// typedLines entries 0 to 200 are written; an exhausted protocol keeps writing into 200.
constexpr int LastTypedLine = 200;

// Correct and wrong keys for one character of a run; the wrongly typed keys ("_" for a blank)
// are kept up to 20.
struct CharStat {
    int correct = 0;
    int wrong = 0;
    std::string wrongKeys;
};
// Rows "A".."Z" 0..25, "Ä" 26, "Ö" 27, "Ü" 28, "a".."z" 29..54, "ä" 55, "ö" 56, "ü" 57, "ß" 58.
constexpr int CharStatRows = 59;

// One word or sentence exercise of a run: its typedLines range and its exercise kind.
struct Segment {
    int firstLine = 0;
    int lastLine = 0;
    int kind = 0;
};
constexpr int SegmentSlots = 21, MaxSegments = 20;

// The unit being typed (a drill letter, a word, or a sentence with its joined follow-up).
struct ExerciseUnit {
    int charsLeft = 0; // 0: the next unit is fetched
    int pos = 0;       // next character of currentText
    int typed = 0;     // characters of the unit typed so far
    unsigned char expected = 0, expectedUpper = 0;
    int fontSize = 10;
    int x = 0;              // where the next typed character is drawn
    int part = 1;           // sentences: 1 single, 2 joined with the next entry, 3 the second
    std::string secondPart; // the joined entry's text
    int unitsInMode = 0;    // units begun since the mode was chosen
};

struct TrainerState {
    std::string programFolder;
    std::string optionsPath;
    int selectedProgram = 1;
    unsigned char menuKey = ' ';
    unsigned char lastKey = ' ';
    bool confirmNo = false; // the answer of the last ConfirmBox: false = yes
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

    // The exercise engine's run-wide values (kept between runs unless a run clears them).
    int exerciseKind = 1; // 1..4 letter drills, 5 finger exercises, 6 words, 7 sentences
    std::string remainingText;
    std::string speechSkipSet;
    std::string exerciseFolderHint;
    bool soundFolderExists = false;
    int typedLineIndex = 0;
    int unitCounter = 0;
    int speedGauge = 0, gaugeMark = 0;
    bool charErrorFlag = false;
    bool lastKeyWrong = false;
    bool skipUnit = false;
    bool heardAgain = false;
    bool unitDone = false;
    int previousLetter = 0;
    std::array<CharStat, CharStatRows> charStats;
    std::array<Segment, SegmentSlots> segments;
    int segmentCount = 0;
    ExerciseUnit unit;
    std::minstd_rand random{20240501u}; // drill letters and mixed case
};

TrainerState& Trainer();

void CreateTrainerLists();
void ReleaseTrainerLists();
void ResetWordList();
void ResetSentenceList();
