#pragma once
// Values the trainer's parts share for a whole run of the trainer.
#include "ExerciseKind.h"
#include "LetterCase.h"
#include "TypingRecord.h"
#include "screen/PlaneCoordinates.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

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
    // The key that ended the wait before this unit, when it is the unit's first character: it
    // is typed, not swallowed by the wait.
    std::optional<unsigned char> keyAhead;
    bool wrongMarked = false; // the due character is drawn red after a wrong key
    PlaneRect wrongMark;      // where, in plane units
    bool prompted = false;    // a prompt line is on screen
    PlaneRect prompt;         // where, in plane units
    // A sentence as presented (both lines) and where its first line ends; the text last spoken,
    // whose positions the speech reports; the characters drawn as the word being spoken.
    std::string unitText;
    std::size_t firstLineLength = 0;
    std::string spokenText;
    std::size_t highlightFrom = 0, highlightTo = 0;
};

class RunHistory;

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
    LetterCase letterCaseMode = LetterCase::Capitals;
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
    std::vector<std::string> wordList, sentenceList;
    int year = 0, month = 0, day = 0, weekday = 0;
    std::string dateText;

    // The exercise engine's run-wide values (kept between runs unless a run clears them).
    ExerciseKind exerciseKind = ExerciseKind::Letters1;
    std::string remainingText;
    std::string speechSkipSet;
    std::string exerciseFolderHint;
    bool soundFolderExists = false;
    int unitCounter = 0;
    bool skipUnit = false;
    bool heardAgain = false;
    bool unitDone = false;
    int previousLetter = 0;
    // The protocol, the counts and the gauge of the run, with the judgement of each key.
    TypingRecord record;
    ExerciseUnit unit;
    // Drill letters and mixed case; seeded from the clock when the trainer starts, so each start
    // asks the letters in another order (tests keep this fixed seed or set their own).
    std::minstd_rand random{20240501u};
    std::optional<std::uint32_t> fixedSeed; // taken instead of the clock when set

    // Who practises (empty: the only learner of the settings) and the history the runs go to,
    // opened at the first run's end.
    QString learner;
    std::shared_ptr<RunHistory> history;
    // Drill letters weighted by the learner's mistakes: set when the option is on and a drill
    // starts, one weight per letter of currentText; empty: every letter as likely.
    std::vector<double> drillWeights;
};

TrainerState& Trainer();

void CreateTrainerLists();
void ReleaseTrainerLists();
void ResetWordList();
void ResetSentenceList();
