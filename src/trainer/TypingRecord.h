#pragma once
// The judgement of each typed key and what a run keeps of it: the protocol lines with the places
// of their error marks, the per-character counts, the word and sentence segments and the speed
// gauge. Draws nothing and plays nothing: the engine shows and sounds what Judge returns.
#include "ExerciseKind.h"
#include "LetterCase.h"

#include <array>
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
    double rightMs = 0; // summed time of the right keys, each from the judged key before it
};
// Rows "A".."Z" 0..25, "Ä" 26, "Ö" 27, "Ü" 28, "a".."z" 29..54, "ä" 55, "ö" 56, "ü" 57, "ß" 58.
constexpr int CharStatRows = 59;
// The charStats row of a character, -1 when it is not counted.
int CharStatRow(unsigned char c);

// One word or sentence exercise of a run: its typedLines range and its exercise kind.
struct Segment {
    int firstLine = 0;
    int lastLine = 0;
    ExerciseKind kind = ExerciseKind::Letters1;
};
constexpr int SegmentSlots = 21, MaxSegments = 20;

// Where a wrong key's mark, "(" typed ")" or "(" typed "=" expected ")", stands in its line.
struct ErrorMark {
    int at = 0;
    int length = 0;
};
// What the record knows of a protocol line beyond its text.
struct LineNotes {
    std::vector<ErrorMark> marks;
    bool endsInsideWord = false; // the run ended before the line's last word was finished
};

enum class KeyOutcome {
    Right,
    Wrong,
    WrongBlank,  // a blank where something else is expected: feedback, nothing recorded
    Skip,        // Enter on an untouched word or sentence
    Escape,      // the mode ends
    FunctionKey, // F1 to F10 and the next two: the engine acts on them
    Ignored,     // Enter inside a unit, cursor keys, clicks outside a region
};

// One training mode of a run (a mode chosen again with the same file continues its part): what
// the learner history keeps of it.
struct ModePart {
    ExerciseKind kind = ExerciseKind::Letters1;
    std::string file; // empty for drills
    int keys = 0, right = 0;
    double activeMs =
        0; // from the part's first judged key to its last, gaps between modes left out
    double lastKeyMs = -1; // the part's last judged key since it was chosen
    std::array<CharStat, CharStatRows> charStats;
};

// What the key is judged against.
struct KeyContext {
    ExerciseKind kind = ExerciseKind::Letters1;
    LetterCase letterCase = LetterCase::Capitals;
    bool dictation = false;
    unsigned char expected = 0;
    bool unitDone = false;      // the last character of a sentence is typed: Enter is its blank
    bool unitUntouched = false; // nothing of the word or sentence typed yet: Enter skips it
};

struct KeyJudgement {
    KeyOutcome outcome = KeyOutcome::Ignored;
    unsigned char key = 0; // as compared: Enter as blank or skip, a capital drill's letter raised
    bool gaugeRaised = false; // the gauge line grows to speedGauge
};

// What a control key (Backspace, Tab, Ctrl+letter) leaves in the protocol and the counts instead
// of its byte, which the page printer would take as a command.
unsigned char VisibleKey(unsigned char key);

class TypingRecord {
  public:
    std::vector<std::string> typedLines = std::vector<std::string>(TrainerListSize);
    std::vector<LineNotes> lineNotes = std::vector<LineNotes>(TrainerListSize);
    int typedLineIndex = 0;
    std::array<CharStat, CharStatRows> charStats;
    std::array<Segment, SegmentSlots> segments;
    int segmentCount = 0;
    int speedGauge = 0, gaugeMark = 0;
    bool charErrorFlag = false; // a wrong key was typed for the current character
    bool lastKeyWrong = false;  // the gauge sinks faster
    int keysJudged = 0;         // right and wrong keys of the run
    int rightKeys = 0;
    double firstKeyMs = -1, lastKeyMs = -1; // when the first and the last judged key came
    std::vector<ModePart> modeParts;        // in the order first chosen

    // A new run: empty protocol, counts and segments.
    void StartRun();
    // One key read while c.expected is due, with its bookkeeping done.
    KeyJudgement Judge(unsigned char key, bool extended, const KeyContext& c);
    // The current protocol line (entry 200 once the protocol is exhausted).
    std::string& Line();
    LineNotes& Notes();
    void NextLine();
    // A protocol line with its marks, as a test or a stored protocol gives it.
    void SetLine(int index, std::string text, std::vector<ErrorMark> marks = {});
    // A word or sentence exercise starts at the next line; it ends at the current one.
    void OpenSegment(ExerciseKind kind);
    void CloseSegment();
    // The mode ended with next still expected: a letter there means the last word is unfinished.
    void EndedBefore(unsigned char next);
    // When a judged key came (milliseconds of a steady clock), for the speed of the run.
    void NoteKeyTime(double ms);
    // The keys from now on belong to this mode and file.
    void StartModePart(ExerciseKind kind, const std::string& file);
    // The next character is due.
    void CharacterDone() { charErrorFlag = false; }
    // The gauge while no key comes (or one is waiting); true when its line must be drawn.
    bool SinkGauge(bool keyWaiting);

  private:
    bool RaiseGauge(unsigned char key, bool extended, const KeyContext& c);
    void RecordWrong(unsigned char key, const KeyContext& c);
    void RecordRight(unsigned char key);
    ModePart* Part();
    int currentPart_ = -1;
    int rightRowPending_ = -1; // the charStats row of a right key whose time comes next
};
