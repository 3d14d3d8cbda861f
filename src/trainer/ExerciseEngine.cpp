#include "ExerciseEngine.h"

#include "ExerciseFeedback.h"
#include "ExerciseFiles.h"
#include "ExerciseText.h"
#include "KeyboardDisplay.h"
#include "TrainerOptions.h"
#include "TrainerState.h"
#include "TrainingModes.h"
#include "common/CharCase.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/KeyCodes.h"
#include "screen/KeyInput.h"
#include "screen/ScreenHost.h"
#include "screen/ScreenState.h"
#include "screen/SoundCalls.h"
#include "screen/Waits.h"

#include <algorithm>

namespace {

const std::string ReturnTone = "wavs\\return.wav";

// Finger-animation passes while waiting for a key; then the fingers rest and the wait blocks,
// so an idle learner costs no processor time.
constexpr int AnimationPasses = 20;

void DiscardWaitingKeys() {
    while (KeyPressed())
        ReadKey();
}

void NextTypedLine() {
    auto& t = Trainer();
    if (t.typedLineIndex < LastTypedLine)
        ++t.typedLineIndex;
}

std::string& TypedLine() {
    auto& t = Trainer();
    if (t.typedLines.size() < TrainerListSize)
        t.typedLines.resize(TrainerListSize);
    return t.typedLines[static_cast<std::size_t>(std::clamp(t.typedLineIndex, 0, LastTypedLine))];
}

const std::string& ListEntry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : none;
}

// wordIndex one on; past the last valid entry back to 0.
void AdvanceListIndex() {
    auto& t = Trainer();
    const int last = t.exerciseKind == 7 ? t.sentenceCount : t.wordCount;
    t.wordIndex = t.wordIndex + 1 > last ? 0 : t.wordIndex + 1;
}

// Control bytes (a NUL from a damaged file) cannot be typed: they would hold the unit forever.
std::string WithoutControlBytes(std::string s) {
    std::erase_if(s, [](char c) { return static_cast<unsigned char>(c) < ' '; });
    return s;
}

std::string WithoutUnderscores(std::string s) {
    std::erase(s, '_');
    return WithoutControlBytes(std::move(s));
}

std::string CleanSentence(std::string s) {
    std::erase_if(s, [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0xAE || b == 0xF9 || b == 0xB6;
    });
    return WithoutControlBytes(std::move(s));
}

bool EndsSentence(const std::string& raw) {
    const auto last = raw.find_last_not_of(' ');
    if (last == std::string::npos)
        return true;
    const auto c = static_cast<unsigned char>(raw[last]);
    return c == '!' || c == '"' || c == '.' || c == '?' || c == 0xAE || c == 0xB6;
}

unsigned char Lower(unsigned char c) {
    return LowerChar(c);
}

// The drill letter of this pass, never the same position twice in a row.
void DrawDrillLetter() {
    auto& t = Trainer();
    auto& u = t.unit;
    if (TypedLine().size() > 56 && t.typedLineIndex < LastTypedLine)
        ++t.typedLineIndex;
    const int n = static_cast<int>(t.currentText.size());
    int p = 1;
    do {
        p = 1 + static_cast<int>(t.random() % static_cast<unsigned>(n));
    } while (n > 1 && p == t.previousLetter);
    t.previousLetter = p;
    const auto letter = static_cast<unsigned char>(t.currentText[p - 1]);
    switch (t.letterCaseMode) {
    case 1:
        u.expected = letter;
        break;
    case 3:
        u.expected = t.random() % 4 == 0 ? letter : Lower(letter);
        break;
    default:
        u.expected = Lower(letter);
    }
}

// A new word (kinds 5 and 6); false when the list has nothing to type.
bool StartWord() {
    auto& t = Trainer();
    const auto& o = Options();
    auto& u = t.unit;
    if (t.wordIndex < 0 || t.wordIndex > t.wordCount)
        t.wordIndex = 0;
    const std::string entry = ListEntry(t.wordList, t.wordIndex);
    NextTypedLine();
    t.currentText = WithoutUnderscores(entry);
    if (o.articleMode == 1 && t.currentText.size() > 4) {
        const std::string head = t.currentText.substr(0, 4);
        if (head == "der " || head == "die " || head == "das ")
            t.currentText.erase(0, 4);
    }
    t.remainingText = t.currentText;
    if (t.currentText.empty())
        return false;
    if (o.soundMode == 0) {
        DelayByKey(1, 500);
        SpeakExerciseText(t.exerciseKind == 6 ? t.currentText : t.currentText.substr(0, 1));
    }
    u.charsLeft = static_cast<int>(t.currentText.size());
    return true;
}

// A new sentence (kind 7), joined with the next entry when it has no final punctuation.
bool StartSentence() {
    auto& t = Trainer();
    const auto& o = Options();
    auto& u = t.unit;
    if (t.wordIndex < 0 || t.wordIndex > t.sentenceCount)
        t.wordIndex = 0;
    const std::string& raw = ListEntry(t.sentenceList, t.wordIndex);
    t.currentText = CleanSentence(raw);
    NextTypedLine();
    t.sentenceLineOffset = 0;
    u.part = 1;
    u.secondPart.clear();
    if (!t.currentText.empty() && !EndsSentence(raw) && t.wordIndex < t.sentenceCount) {
        u.secondPart = CleanSentence(ListEntry(t.sentenceList, t.wordIndex + 1));
        if (!u.secondPart.empty())
            u.part = 2;
    }
    t.remainingText = t.currentText + u.secondPart;
    if (t.currentText.empty())
        return false;
    if (o.soundMode == 0 && t.soundFolderExists) {
        DelayMs(500);
        SpeakExerciseText(t.remainingText);
    } else {
        t.textHidden = false;
    }
    u.charsLeft = static_cast<int>(t.remainingText.size());
    return true;
}

// Waits for the next key: the keyboard trainer moves the finger and lets the gauge sink
// meanwhile.
void WaitForKey(grundschirm& screen) {
    auto& t = Trainer();
    if (!InKeyboardTrainer())
        return;
    for (int pass = 0; !KeyPressed(); ++pass) {
        if (pass >= AnimationPasses && (t.dictationMode || t.speedGauge <= 0))
            return;
        AnimateFinger(screen, t.unit.expectedUpper);
    }
}

void RaiseSpeedGauge(unsigned char key, bool extended) {
    auto& t = Trainer();
    if (t.dictationMode || extended || t.charErrorFlag || t.speedGauge >= 800)
        return;
    if (UpperChar(key) != t.unit.expectedUpper)
        return;
    const int g = t.speedGauge;
    t.speedGauge += t.exerciseKind < 5   ? 40 - g / 30
                    : t.exerciseKind < 7 ? 30 - g / 25
                                         : 25 - g / 30;
    if (InKeyboardTrainer())
        Line(0, 15, std::min(t.speedGauge, 580), 15);
    t.gaugeMark = std::max(t.gaugeMark, t.speedGauge);
}

// F1 to F6 during a unit; true when the key was one of them.
bool FunctionKey(grundschirm& screen, unsigned char key) {
    auto& t = Trainer();
    auto& o = Options();
    if (key < SpecialKey::F1 || key > SpecialKey::F1 + 11)
        return false;
    switch (key) {
    case SpecialKey::F5:
        o.soundMode = std::min(o.soundMode + 1, 2);
        if (InKeyboardTrainer())
            ShowKeyboardPicture(screen, screen.trainingMode);
        StopSound();
        break;
    case SpecialKey::F1:
        ToggleTextVisible();
        break;
    case SpecialKey::F4:
        o.soundMode = 0;
        if (InKeyboardTrainer())
            ShowKeyboardPicture(screen, screen.trainingMode);
        SpeakCurrentUnit(false);
        t.heardAgain = true;
        break;
    case SpecialKey::F3:
        SpeakCurrentUnit(true);
        t.heardAgain = true;
        break;
    case SpecialKey::F6:
        if (!o.keyboardVisible) {
            o.keyboardVisible = true;
            o.fingersVisible = true;
        } else if (o.fingersVisible) {
            o.fingersVisible = false;
        } else {
            o.keyboardVisible = false;
        }
        RedrawPictures(screen);
        if (o.soundMode == 2 && o.fingersVisible && !t.textHidden)
            t.textHidden = true;
        break;
    default:
        break;
    }
    DiscardWaitingKeys();
    FlushKeyboardMessages();
    return true;
}

void RecordWrongKey(unsigned char key) {
    auto& t = Trainer();
    const auto& o = Options();
    const unsigned char expected = t.unit.expected;
    ErrorFeedback(expected);
    if (key == ' ') {
        t.charErrorFlag = true;
        return;
    }
    if (!t.dictationMode && o.wordSentenceMode == 1 && t.exerciseKind >= 5 && t.textHidden)
        ToggleTextVisible();
    t.lastKeyWrong = true;
    t.charErrorFlag = true;
    t.previousLetter = 100;
    if (expected > ' ' && key > ' ') {
        std::string& line = TypedLine();
        line.push_back('(');
        line.push_back(static_cast<char>(key));
        if (t.exerciseKind < 5) {
            line.push_back('=');
            line.push_back(static_cast<char>(expected));
        }
        line.push_back(')');
    }
    const int row = CharStatRow(expected);
    if (row >= 0) {
        auto& stat = t.charStats[static_cast<std::size_t>(row)];
        ++stat.wrong;
        if (stat.wrongKeys.size() < 20)
            stat.wrongKeys += key == ' ' ? '_' : static_cast<char>(key);
    }
}

void RecordRightKey(unsigned char key) {
    auto& t = Trainer();
    if (Options().wordSentenceMode == 1 && t.exerciseKind >= 5 && !t.textHidden)
        ToggleTextVisible();
    TypedLine() += static_cast<char>(key);
    const int row = CharStatRow(key);
    if (row >= 0)
        ++t.charStats[static_cast<std::size_t>(row)].correct;
}

// Keys until the expected character, Escape or a skip.
void KeyLoop(grundschirm& screen) {
    auto& t = Trainer();
    auto& u = t.unit;
    for (;;) {
        WaitForKey(screen);
        unsigned char key = ReadKey();
        t.lastKey = key;
        const bool extended = ExtendedKey();
        if (key == Key::Enter && !extended) {
            if (t.unitDone) {
                key = ' ';
                t.unitDone = false;
            } else if (t.exerciseKind >= 5 && u.typed == 0) {
                t.skipUnit = true;
                key = u.expected;
            } else {
                continue;
            }
            t.lastKey = key;
        }
        RaiseSpeedGauge(key, extended);
        if (extended && FunctionKey(screen, key)) {
            t.lastKey = 0;
            ExtendedKey() = false;
            continue;
        }
        if (key == Key::Escape && !extended)
            return;
        if (t.skipUnit)
            return;
        if (t.exerciseKind < 5 && t.letterCaseMode == 1)
            key = UpperChar(key);
        t.lastKey = key;
        if (!extended) {
            t.lastKeyWrong = false;
            if (key != u.expected) {
                RecordWrongKey(key);
            } else {
                RecordRightKey(key);
                ExtendedKey() = false;
                return;
            }
        }
        ExtendedKey() = false;
    }
}

// A correctly typed character leaves remainingText and is drawn.
void CharacterDone(grundschirm& screen) {
    auto& t = Trainer();
    const auto& o = Options();
    auto& u = t.unit;
    if (t.exerciseKind >= 5) {
        // The echo reaches the monitor before the key tone: closing the sound device of the
        // previous tone waits for its audio thread, tens of milliseconds while a sentence plays.
        DrawTypedChar(u.expected);
        if (ScreenHost* host = Screen().Host)
            host->Flush();
    }
    if (o.soundMode <= 1)
        KeyFeedback(screen, u.expected);
    ++u.typed;
    if (t.exerciseKind < 5)
        return;
    ++u.pos;
    const bool partDone = u.pos >= static_cast<int>(t.currentText.size());
    if (partDone)
        AdvanceListIndex();
    if (!t.remainingText.empty())
        t.remainingText.erase(0, 1);
    if (t.exerciseKind == 7 && partDone && u.part == 2) {
        u.part = 3;
        t.sentenceLineOffset = 40;
        u.x = 5;
        t.currentText = u.secondPart;
        u.pos = 0;
    }
    if (t.remainingText.empty()) {
        u.charsLeft = 0;
        StopSound();
        if (o.soundMode != 2)
            PlayWavFileWait(ReturnTone);
        StopSound();
    }
}

void SkipUnit() {
    auto& t = Trainer();
    t.remainingText.clear();
    t.unit.charsLeft = 0;
    AdvanceListIndex();
    PlayWavFileWait(ReturnTone);
    StopSound();
}

// The per-unit values a new mode starts from.
void StartMode() {
    auto& t = Trainer();
    t.unit = ExerciseUnit();
    t.unit.charsLeft = t.exerciseKind < 5 ? static_cast<int>(t.currentText.size()) : 0;
    t.sentenceLineOffset = 0;
    t.skipUnit = false;
}

// Escape in a unit: the mode ends; false when the run ends with it.
bool EndMode(grundschirm& screen, const ExerciseSteps& steps) {
    auto& t = Trainer();
    NextTypedLine();
    if (!InKeyboardTrainer()) {
        SetFillStyle(1, 3);
        Bar(570, 400, 600, 440);
        Bar(40, 400, 70, 440);
    }
    if (t.exerciseKind >= 6)
        CloseSegment();
    if (t.dictationMode)
        return false;
    screen.trainingMode = steps.chooseMode(screen);
    t.gaugeMark = 0;
    t.speedGauge = 0;
    if (t.lastKey == Key::Escape)
        return false;
    StartMode();
    return true;
}

// One pass of the main loop: one character; false when the run ends.
bool TypeOneCharacter(grundschirm& screen, const ExerciseSteps& steps) {
    auto& t = Trainer();
    auto& o = Options();
    auto& u = t.unit;
    t.unitDone = false;
    t.speechSkipSet = o.punctuationSpeech == 0 ? " " : " !\",.:;?";
    const bool newUnit = u.charsLeft == 0;
    if (newUnit)
        ClearSoundList();
    if (t.exerciseKind < 5) {
        if (t.currentText.empty())
            return false;
        DrawDrillLetter();
    }
    if (t.exerciseKind >= 5 && newUnit) {
        if (o.advanceMode == 0 && !t.skipUnit && u.unitsInMode > 0) {
            t.lastKey = ReadKey();
            while (KeyPressed())
                t.lastKey = ReadKey();
            if (t.lastKey == Key::Escape && !ExtendedKey())
                return EndMode(screen, steps);
        }
        t.skipUnit = false;
    }
    if (t.exerciseKind < 5 || newUnit) {
        ClearTextArea();
        if (t.exerciseKind < 5) {
            t.remainingText = std::string(1, static_cast<char>(u.expected));
            if (o.soundMode == 0)
                SpeakExerciseText(t.remainingText);
        }
    }
    if (t.exerciseKind >= 5 && newUnit) {
        const bool started = t.exerciseKind == 7 ? StartSentence() : StartWord();
        if (!started) {
            // Nothing left to type: the run ends as after Escape.
            if (t.exerciseKind >= 6)
                CloseSegment();
            return false;
        }
        u.pos = 0;
        u.typed = 0;
        ++u.unitsInMode;
    }
    if (t.exerciseKind >= 5) {
        u.expected = static_cast<unsigned char>(t.remainingText.front());
        if (t.exerciseKind == 7 && u.charsLeft == 1)
            t.unitDone = true;
        if (u.charsLeft > 0)
            --u.charsLeft;
    }
    u.expectedUpper = UpperChar(u.expected);
    if (t.exerciseKind < 5 || newUnit)
        ++t.unitCounter;
    DrawUnitCounter();
    if (t.exerciseKind >= 5 && newUnit) {
        if (!t.dictationMode && o.soundMode != 0 && t.textHidden)
            t.textHidden = false;
        PresentUnit();
        if (t.exerciseKind == 7 && !(InKeyboardTrainer() && o.fingersVisible))
            DelayMs(500);
    } else if (t.exerciseKind < 5) {
        ShowLetterToType();
    }
    ShowKeyFor(screen, u.expected);
    KeyLoop(screen);
    const bool escape = t.lastKey == Key::Escape;
    if (escape)
        StopSound();
    if (!InKeyboardTrainer())
        SetFillStyle(1, 3);
    if (!escape && !t.skipUnit) {
        TakeBackKey(screen, u.expected);
        CharacterDone(screen);
    }
    t.charErrorFlag = false;
    t.heardAgain = false;
    if (escape)
        return EndMode(screen, steps);
    if (t.skipUnit)
        SkipUnit();
    return true;
}

// What a dictation run changes comes back however the run ends.
struct DictationRestore {
    grundschirm& screen;
    ~DictationRestore() {
        if (!Trainer().dictationMode)
            return;
        Options().soundMode = screen.savedSoundMode;
        Options().fingersVisible = screen.savedFingersVisible;
        Trainer().textHidden = screen.savedTextHidden;
    }
};

} // namespace

void LoadPictures(grundschirm& screen) {
    const bool keyboard = InKeyboardTrainer();
    for (int i = 0; i <= 5; ++i) {
        std::string& slot = screen.pictures[static_cast<std::size_t>(11 + i)];
        if (keyboard)
            slot = "bitplane\\finger" + std::to_string(i) + ".wmf";
        else
            slot = i == 5 ? "bitplane\\kreis5.emf" : "bitplane\\kreis0.emf";
    }
    for (int i = 0; i <= 10; ++i)
        screen.pictures[static_cast<std::size_t>(17 + i)] =
            "bitplane\\keyboard" + std::to_string(i) + ".wmf";
}

ExerciseSteps DefaultExerciseSteps() {
    return {ChooseTrainingMode, LoadExerciseFiles};
}

void RunExercise(grundschirm& screen, const ExerciseSteps& steps) {
    auto& t = Trainer();
    auto& o = Options();
    if (t.typedLines.size() < TrainerListSize)
        t.typedLines.resize(TrainerListSize);
    t.segments = {};
    t.segmentCount = 0;
    for (int i = 0; i <= LastTypedLine; ++i)
        t.typedLines[static_cast<std::size_t>(i)].clear();
    t.charStats = {};
    t.typedLineIndex = 0;
    o.keyboardVisible = true;

    LoadPictures(screen);
    DrawExerciseScreen(screen);

    t.exerciseKind = 1;
    t.unitCounter = 1;
    screen.randomLetters = true;
    screen.trainingMode = 1;
    t.unit = ExerciseUnit();

    if (t.dictationMode) {
        screen.trainingMode = 6;
        t.exerciseKind = 7;
        ShowKeyboardPicture(screen, 5);
        t.letterCaseMode = 3;
        steps.loadFiles(screen, "Diktate", "");
        if (t.exerciseKind == 6)
            t.exerciseKind = 7;
        else if (t.exerciseKind == 5 && t.exerciseFolderHint.find("Finger\xFC"
                                                                  "bungen") == std::string::npos)
            t.exerciseKind = 6;
        OpenSegment();
        DiscardWaitingKeys();
    } else {
        screen.trainingMode = steps.chooseMode(screen);
    }
    if (t.lastKey != Key::Escape)
        StartMode();

    t.gaugeMark = 0;
    t.charErrorFlag = false;
    screen.savedSoundMode = o.soundMode;
    if (t.dictationMode) {
        screen.savedFingersVisible = o.fingersVisible;
        screen.savedTextHidden = t.textHidden;
        o.soundMode = 0;
        o.fingersVisible = false;
        t.textHidden = true;
    }
    {
        DictationRestore restore{screen};
        while (t.lastKey != Key::Escape)
            if (!TypeOneCharacter(screen, steps))
                break;
        StopSound();
    }
    t.lastKey = Key::Escape;
}

int CharStatRow(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return 29 + (c - 'a');
    switch (c) {
    case 0xC4:
        return 26;
    case 0xD6:
        return 27;
    case 0xDC:
        return 28;
    case 0xE4:
        return 55;
    case 0xF6:
        return 56;
    case 0xFC:
        return 57;
    case 0xDF:
        return 58;
    default:
        return -1;
    }
}

void OpenSegment() {
    auto& t = Trainer();
    auto& s = t.segments[static_cast<std::size_t>(std::min(t.segmentCount, MaxSegments))];
    s.firstLine = std::min(t.typedLineIndex + 1, LastTypedLine);
    s.lastLine = s.firstLine;
    s.kind = t.exerciseKind;
}

void CloseSegment() {
    auto& t = Trainer();
    if (t.segmentCount >= MaxSegments)
        return;
    t.segments[static_cast<std::size_t>(t.segmentCount)].lastLine = t.typedLineIndex;
    ++t.segmentCount;
}
