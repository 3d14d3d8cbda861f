#include "ExerciseEngine.h"

#include "DrillWeights.h"
#include "ExerciseFeedback.h"
#include "ExerciseFiles.h"
#include "ExerciseText.h"
#include "KeyboardDisplay.h"
#include "LearnerHistory.h"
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
#include "speech/SpeechState.h"

#include <algorithm>
#include <chrono>

namespace {

const std::string ReturnTone = "wavs\\return.wav";

// Finger-animation passes while the child looks for the key. Then a dictation lets the fingers
// rest and blocks; drills and words keep pointing at the key for as long as the child searches,
// with a rest at home between passes, so the program wakes only a few times a second.
constexpr int BriskAnimationPasses = 20;
constexpr double RestBetweenPassesMs = 1000;

double SteadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void DiscardWaitingKeys() {
    while (KeyPressed())
        ReadKey();
}

const std::string& ListEntry(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : none;
}

// wordIndex one on; past the last valid entry back to 0.
void AdvanceListIndex() {
    auto& t = Trainer();
    const int last = t.exerciseKind == ExerciseKind::Sentences ? t.sentenceCount : t.wordCount;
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
    if (t.record.Line().size() > 56)
        t.record.NextLine();
    const int n = static_cast<int>(t.currentText.size());
    int p = 1;
    if (n > 1 && t.drillWeights.size() == static_cast<std::size_t>(n)) {
        p = DrawWeightedPosition(t.random, t.drillWeights, t.previousLetter);
    } else {
        do {
            p = 1 + static_cast<int>(t.random() % static_cast<unsigned>(n));
        } while (n > 1 && p == t.previousLetter);
    }
    t.previousLetter = p;
    const auto letter = static_cast<unsigned char>(t.currentText[p - 1]);
    switch (t.letterCaseMode) {
    case LetterCase::Capitals:
        u.expected = letter;
        break;
    case LetterCase::Mixed:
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
    t.record.NextLine();
    t.currentText = WithoutUnderscores(entry);
    if (o.articleMode == 1 && t.currentText.size() > 4) {
        const std::string head = t.currentText.substr(0, 4);
        if (head == "der " || head == "die " || head == "das ")
            t.currentText.erase(0, 4);
    }
    t.remainingText = t.currentText;
    if (t.currentText.empty())
        return false;
    if (o.soundMode == SoundMode::Speech) {
        DelayByKey(1, 500);
        SpeakExerciseText(t.exerciseKind == ExerciseKind::Words ? t.currentText
                                                                : t.currentText.substr(0, 1));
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
    t.record.NextLine();
    t.sentenceLineOffset = 0;
    u.part = 1;
    u.secondPart.clear();
    if (!t.currentText.empty() && !EndsSentence(raw) && t.wordIndex < t.sentenceCount) {
        u.secondPart = CleanSentence(ListEntry(t.sentenceList, t.wordIndex + 1));
        if (!u.secondPart.empty())
            u.part = 2;
    }
    t.remainingText = t.currentText + u.secondPart;
    u.unitText = t.remainingText;
    u.firstLineLength = t.currentText.size();
    u.spokenText.clear();
    u.highlightFrom = u.highlightTo = 0;
    if (t.currentText.empty())
        return false;
    if (o.soundMode == SoundMode::Speech && t.soundFolderExists) {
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
        if (pass >= BriskAnimationPasses && t.dictationMode)
            return;
        // After the brisk passes each pass ends with a rest, which its last wait takes in.
        const bool rest = pass + 1 >= BriskAnimationPasses && !t.dictationMode;
        AnimateFinger(screen, t.unit.expectedUpper, rest ? RestBetweenPassesMs : 0);
    }
}

// F1 to F6 during a unit.
void FunctionKey(grundschirm& screen, unsigned char key) {
    auto& t = Trainer();
    auto& o = Options();
    switch (key) {
    case SpecialKey::F5:
        o.soundMode = QuieterSoundMode(o.soundMode);
        if (InKeyboardTrainer())
            ShowKeyboardPicture(screen, screen.trainingMode);
        StopSound();
        break;
    case SpecialKey::F1:
        ToggleTextVisible();
        break;
    case SpecialKey::F4:
        o.soundMode = SoundMode::Speech;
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
        if (o.soundMode == SoundMode::Silent && o.fingersVisible && !t.textHidden)
            t.textHidden = true;
        break;
    default:
        break;
    }
    DiscardWaitingKeys();
    FlushKeyboardMessages();
}

// With "hide the text while typing right" a wrong key shows it again, a right one hides it.
void FollowTextRule(KeyOutcome outcome) {
    auto& t = Trainer();
    if (Options().wordSentenceMode != 1 || IsDrill(t.exerciseKind))
        return;
    if (outcome == KeyOutcome::Wrong && !t.dictationMode && t.textHidden)
        ToggleTextVisible();
    else if (outcome == KeyOutcome::Right && !t.textHidden)
        ToggleTextVisible();
}

KeyContext CurrentKeyContext() {
    const auto& t = Trainer();
    KeyContext c;
    c.kind = t.exerciseKind;
    c.letterCase = t.letterCaseMode;
    c.dictation = t.dictationMode;
    c.expected = t.unit.expected;
    c.unitDone = t.unitDone;
    c.unitUntouched = t.unit.typed == 0;
    return c;
}

// Keys until the expected character, Escape or a skip: the record judges each, the engine shows
// and sounds the outcome. After a finished unit (afterFinishedUnit), the keys already typed while
// this unit came belong to neither until its first character: an extra letter or blank after a
// sentence is no error of the next one, and an Enter does not skip it.
KeyOutcome KeyLoop(grundschirm& screen, bool afterFinishedUnit) {
    auto& t = Trainer();
    bool typedBetween = afterFinishedUnit && !t.unit.keyAhead;
    for (;;) {
        typedBetween = typedBetween && KeyPressed();
        unsigned char key = 0;
        bool extended = false;
        if (t.unit.keyAhead) {
            key = *t.unit.keyAhead;
            t.unit.keyAhead.reset();
        } else {
            WaitForKey(screen);
            key = ReadKey();
            extended = ExtendedKey();
        }
        if (typedBetween && !extended && key != Key::Escape && key != t.unit.expected)
            continue;
        typedBetween = false;
        ClearPrompt();
        const KeyContext context = CurrentKeyContext();
        const KeyJudgement j = t.record.Judge(key, extended, context);
        if (j.outcome == KeyOutcome::Right || j.outcome == KeyOutcome::Wrong ||
            j.outcome == KeyOutcome::WrongBlank)
            t.record.NoteKeyTime(SteadyMs());
        ExtendedKey() = false;
        t.lastKey = j.key;
        if (key == Key::Enter && !extended && context.unitDone)
            t.unitDone = false;
        if (j.gaugeRaised && InKeyboardTrainer())
            Line(0, 15, std::min(t.record.speedGauge, 580), 15);
        switch (j.outcome) {
        case KeyOutcome::FunctionKey:
            FunctionKey(screen, key);
            t.lastKey = 0;
            break;
        case KeyOutcome::Escape:
            return j.outcome;
        case KeyOutcome::Skip:
            t.skipUnit = true;
            return j.outcome;
        case KeyOutcome::WrongBlank:
            MarkWrongKey();
            ErrorFeedback(context.expected);
            break;
        case KeyOutcome::Wrong:
            MarkWrongKey();
            ErrorFeedback(context.expected);
            FollowTextRule(j.outcome);
            MarkWrongKey(); // the text shown again must not cover it
            t.previousLetter = 100;
            break;
        case KeyOutcome::Right:
            FollowTextRule(j.outcome);
            return j.outcome;
        case KeyOutcome::Ignored:
            break;
        }
    }
}

// A correctly typed character leaves remainingText and is drawn.
void CharacterDone(grundschirm& screen) {
    auto& t = Trainer();
    const auto& o = Options();
    auto& u = t.unit;
    if (!IsDrill(t.exerciseKind)) {
        // The echo reaches the monitor before the key tone: closing the sound device of the
        // previous tone waits for its audio thread, tens of milliseconds while a sentence plays.
        DrawTypedChar(u.expected);
        if (ScreenHost* host = Screen().Host)
            host->Flush();
    }
    if (o.soundMode <= SoundMode::Tones)
        KeyFeedback(screen, u.expected);
    ++u.typed;
    if (IsDrill(t.exerciseKind))
        return;
    ++u.pos;
    const bool partDone = u.pos >= static_cast<int>(t.currentText.size());
    if (partDone)
        AdvanceListIndex();
    if (!t.remainingText.empty())
        t.remainingText.erase(0, 1);
    if (t.exerciseKind == ExerciseKind::Sentences && partDone && u.part == 2) {
        u.part = 3;
        t.sentenceLineOffset = 40;
        u.x = 5;
        t.currentText = u.secondPart;
        u.pos = 0;
    }
    if (t.remainingText.empty()) {
        u.charsLeft = 0;
        StopSound();
        if (o.soundMode != SoundMode::Silent)
            PlayWavFileWait(ReturnTone);
        StopSound();
    }
}

// The whole unit goes, both entries of a joined sentence.
void SkipUnit() {
    auto& t = Trainer();
    t.remainingText.clear();
    t.unit.charsLeft = 0;
    AdvanceListIndex();
    if (t.exerciseKind == ExerciseKind::Sentences && t.unit.part == 2)
        AdvanceListIndex();
    PlayWavFileWait(ReturnTone);
    StopSound();
}

// The per-unit values a new mode starts from.
void StartMode() {
    auto& t = Trainer();
    t.unit = ExerciseUnit();
    t.unit.charsLeft = IsDrill(t.exerciseKind) ? static_cast<int>(t.currentText.size()) : 0;
    t.sentenceLineOffset = 0;
    t.skipUnit = false;
    t.record.StartModePart(t.exerciseKind, IsDrill(t.exerciseKind) ? "" : t.exerciseFileName);
    t.drillWeights =
        IsDrill(t.exerciseKind) ? LearnerDrillWeights(t.currentText) : std::vector<double>();
}

// Escape: the mode ends (inside a unit, or at the wait before the next one); false when the run
// ends with it.
bool EndMode(grundschirm& screen, const ExerciseSteps& steps, bool insideUnit) {
    auto& t = Trainer();
    if (insideUnit && !IsDrill(t.exerciseKind))
        t.record.EndedBefore(t.unit.expected);
    t.record.NextLine();
    if (!InKeyboardTrainer()) {
        SetFillStyle(1, 3);
        Bar(570, 400, 600, 440);
        Bar(40, 400, 70, 440);
    }
    if (IsWordsOrSentences(t.exerciseKind))
        t.record.CloseSegment();
    if (t.dictationMode)
        return false;
    screen.trainingMode = steps.chooseMode(screen);
    t.record.gaugeMark = 0;
    t.record.speedGauge = 0;
    if (t.lastKey == Key::Escape)
        return false;
    StartMode();
    return true;
}

// A drill's next random letter, shown; false when the mode has no letters.
bool PresentDrillLetter() {
    auto& t = Trainer();
    auto& u = t.unit;
    if (t.currentText.empty())
        return false;
    DrawDrillLetter();
    ClearTextArea();
    t.remainingText = std::string(1, static_cast<char>(u.expected));
    if (Options().soundMode == SoundMode::Speech)
        SpeakExerciseText(t.remainingText);
    u.expectedUpper = UpperChar(u.expected);
    ++t.unitCounter;
    DrawUnitCounter();
    ShowLetterToType();
    return true;
}

enum class UnitStep { Type, EndMode, EndRun };

// The next character of a word or sentence; a new unit is fetched and shown first.
UnitStep PresentUnitCharacter(bool newUnit) {
    auto& t = Trainer();
    const auto& o = Options();
    auto& u = t.unit;
    if (newUnit) {
        // One key ends the wait; keys typed with it stay waiting, in order, for the next unit.
        std::optional<unsigned char> waitKey;
        if (o.advanceMode == 0 && !t.skipUnit && u.unitsInMode > 0) {
            ShowPrompt("Weiter mit einer Taste");
            t.lastKey = ReadKey();
            ClearPrompt();
            if (!ExtendedKey()) {
                if (t.lastKey == Key::Escape)
                    return UnitStep::EndMode;
                waitKey = t.lastKey;
            }
            ExtendedKey() = false;
        }
        t.skipUnit = false;
        ClearTextArea();
        const bool sentence = t.exerciseKind == ExerciseKind::Sentences;
        if (!(sentence ? StartSentence() : StartWord())) {
            // Nothing left to type: the run ends as after Escape.
            if (IsWordsOrSentences(t.exerciseKind))
                t.record.CloseSegment();
            return UnitStep::EndRun;
        }
        // A child who types on at once starts the next word with that key: it is typed, not
        // swallowed by the wait. Any other key only ended the wait.
        u.keyAhead.reset();
        if (waitKey && static_cast<char>(*waitKey) == t.remainingText.front())
            u.keyAhead = waitKey;
        u.pos = 0;
        u.typed = 0;
        ++u.unitsInMode;
    }
    u.expected = static_cast<unsigned char>(t.remainingText.front());
    if (t.exerciseKind == ExerciseKind::Sentences && u.charsLeft == 1)
        t.unitDone = true;
    if (u.charsLeft > 0)
        --u.charsLeft;
    u.expectedUpper = UpperChar(u.expected);
    if (newUnit)
        ++t.unitCounter;
    DrawUnitCounter();
    if (newUnit) {
        if (!t.dictationMode && o.soundMode != SoundMode::Speech && t.textHidden)
            t.textHidden = false;
        PresentUnit();
        if (t.exerciseKind == ExerciseKind::Sentences && !u.spokenText.empty())
            HighlightSpokenWord(1); // the first word is spoken as the sentence appears
        if (t.exerciseKind == ExerciseKind::Sentences && !(InKeyboardTrainer() && o.fingersVisible))
            DelayMs(500);
    }
    return UnitStep::Type;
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
    // Only a unit typed to its end, not one skipped by Enter; with a wait between, the keys typed
    // together with the one that ended it.
    const bool afterFinishedUnit =
        newUnit && !IsDrill(t.exerciseKind) && !t.skipUnit && u.unitsInMode > 0;
    if (IsDrill(t.exerciseKind)) {
        if (!PresentDrillLetter())
            return false;
    } else {
        switch (PresentUnitCharacter(newUnit)) {
        case UnitStep::EndMode:
            return EndMode(screen, steps, false);
        case UnitStep::EndRun:
            return false;
        case UnitStep::Type:
            break;
        }
    }
    ShowKeyFor(screen, u.expected);
    if (newUnit && t.dictationMode && t.record.keysJudged == 0)
        ShowPrompt("H\xF6r gut zu und schreib mit!   F4 = noch einmal h\xF6ren   F1 = Text zeigen");
    const KeyOutcome outcome = KeyLoop(screen, afterFinishedUnit);
    if (outcome == KeyOutcome::Escape)
        StopSound();
    if (!InKeyboardTrainer())
        SetFillStyle(1, 3);
    // Whatever ended the key: the shift pictures and the finger hint go, or they would point at
    // a key that is no longer due.
    TakeBackKey(screen, u.expected);
    if (outcome == KeyOutcome::Right)
        CharacterDone(screen);
    t.record.CharacterDone();
    t.heardAgain = false;
    if (outcome == KeyOutcome::Escape)
        return EndMode(screen, steps, true);
    if (outcome == KeyOutcome::Skip)
        SkipUnit();
    return true;
}

// While the run lasts, each piece the speech finishes moves the highlight to the word now spoken.
struct SpokenWordHook {
    std::function<void(int, int)> saved = Speech().pieceSpoken;
    SpokenWordHook() {
        Speech().pieceSpoken = [](int, int afterLast) { HighlightSpokenWord(afterLast); };
    }
    ~SpokenWordHook() { Speech().pieceSpoken = saved; }
    SpokenWordHook(const SpokenWordHook&) = delete;
    SpokenWordHook& operator=(const SpokenWordHook&) = delete;
};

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
    t.record.StartRun();
    // The protocol names the file of this run only; a drill run names none.
    t.exerciseFileName.clear();
    o.keyboardVisible = true;

    LoadPictures(screen);
    DrawExerciseScreen(screen);

    t.exerciseKind = ExerciseKind::Letters1;
    t.unitCounter = 1;
    screen.randomLetters = true;
    screen.trainingMode = 1;
    t.unit = ExerciseUnit();

    if (t.dictationMode) {
        screen.trainingMode = 6;
        t.exerciseKind = ExerciseKind::Sentences;
        ShowKeyboardPicture(screen, 5);
        t.letterCaseMode = LetterCase::Mixed;
        steps.loadFiles(screen, "Diktate", "");
        t.exerciseKind = KindOfChosenFile(t.exerciseKind, t.exerciseFolderHint);
        t.record.OpenSegment(t.exerciseKind);
        DiscardWaitingKeys();
    } else {
        screen.trainingMode = steps.chooseMode(screen);
    }
    if (t.lastKey != Key::Escape)
        StartMode();

    t.record.gaugeMark = 0;
    t.record.CharacterDone();
    screen.savedSoundMode = o.soundMode;
    if (t.dictationMode) {
        screen.savedFingersVisible = o.fingersVisible;
        screen.savedTextHidden = t.textHidden;
        o.soundMode = SoundMode::Speech;
        o.fingersVisible = false;
        t.textHidden = true;
    }
    {
        DictationRestore restore{screen};
        SpokenWordHook spokenWords;
        while (t.lastKey != Key::Escape)
            if (!TypeOneCharacter(screen, steps))
                break;
        StopSound();
    }
    t.lastKey = Key::Escape;
}
