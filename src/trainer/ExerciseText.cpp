#include "ExerciseText.h"

#include "TrainerOptions.h"
#include "TrainerState.h"
#include "common/CharCase.h"
#include "screen/Colours.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/SavedTextStyle.h"
#include "screen/ScreenState.h"

#include <algorithm>

namespace {

constexpr int SentenceSize = 4, SentenceX = 5, SentenceY = 80, JoinedY = 120;
// The prompt line sits below the joined sentence line, above the keyboard and the hands.
constexpr int PromptY = 205;

int WordY(int size) {
    return size > 8 ? 50 : 80;
}

// Where the characters of the current line are drawn.
int TypingY() {
    const auto& t = Trainer();
    if (t.exerciseKind == ExerciseKind::Sentences)
        return SentenceY + t.sentenceLineOffset;
    return WordY(t.unit.fontSize);
}

// The not yet typed part of the unit, in colour 15 from the running x.
void DrawRemaining() {
    const auto& t = Trainer();
    const auto& u = t.unit;
    SetColor(15);
    SetTextJustify(0, 2);
    SetTextStyle(t.exerciseFont, 0, u.fontSize);
    const std::string rest =
        u.pos < static_cast<int>(t.currentText.size()) ? t.currentText.substr(u.pos) : "";
    OutTextXY(u.x, TypingY(), rest);
    if (t.exerciseKind == ExerciseKind::Sentences && u.part == 2)
        OutTextXY(SentenceX, JoinedY, u.secondPart);
}

std::string Char(unsigned char c) {
    return std::string(1, static_cast<char>(c));
}

} // namespace

bool InKeyboardTrainer() {
    return Trainer().selectedProgram != 1;
}

void ClearTextArea() {
    SetFillStyle(1, 3);
    if (InKeyboardTrainer())
        Bar(0, 32, 640, 240);
    else
        Bar(0, 0, 640, 300);
}

namespace {

// The drill letter in colour, or as the trainer draws it (colour < 0).
void DrawLetterToType(int colour) {
    const auto& t = Trainer();
    const auto& o = Options();
    const auto& u = t.unit;
    if (!t.textHidden || o.soundMode > SoundMode::Speech) {
        const bool both = t.letterCaseMode == LetterCase::BothShown;
        const std::string capital = Char(UpperChar(u.expected));
        if (InKeyboardTrainer() || o.letterSize == 1) {
            if (colour >= 0)
                SetColor(colour);
            SetTextJustify(1, 2);
            SetTextStyle(t.exerciseFont, 0, 10);
            if (both) {
                OutTextXY(200, 120, capital);
                OutTextXY(440, 120, Char(u.expected));
            } else {
                OutTextXY(320, 120, Char(u.expected));
            }
        } else {
            SetColor(colour >= 0 ? colour : 8);
            SetTextStyle(t.exerciseFont, 0, 14);
            SetTextJustify(1, 2);
            if (both) {
                OutTextXY(200, 10, capital);
                OutTextXY(440, 10, Char(u.expected));
            } else {
                OutTextXY(320, 10, Char(u.expected));
            }
            Bar(0, 0, 66, 92);
        }
    }
    SetTextJustify(0, 2);
}

// The background under the word's characters: the text area, or the hidden text's cover.
int TextBackground() {
    return Trainer().textHidden ? Colour::Green : Colour::Cyan;
}

// Dark red on the teal text area (4.7:1), yellow on the dark red cover of hidden text. Colour 2
// is dark red in the trainer's palette.
int WrongKeyColour() {
    return Trainer().textHidden ? Colour::Yellow : Colour::Green;
}

} // namespace

void ShowLetterToType() {
    DrawLetterToType(-1);
}

void MarkWrongKey() {
    auto& t = Trainer();
    auto& u = t.unit;
    if (t.dictationMode)
        return; // a dictation shows its own help line after a wrong key
    const SavedTextStyle saved;
    if (IsDrill(t.exerciseKind)) {
        DrawLetterToType(WrongKeyColour());
        return;
    }
    SetColor(WrongKeyColour());
    SetTextJustify(0, 2);
    SetTextStyle(t.exerciseFont, 0, u.fontSize);
    OutTextXY(u.x, TypingY(), Char(u.expected), u.wrongMark);
    u.wrongMarked = true;
}

void PresentUnit() {
    auto& t = Trainer();
    const auto& o = Options();
    auto& u = t.unit;
    SetColor(15);
    SetTextJustify(0, 2);
    const bool keyboardOnly = t.textHidden && InKeyboardTrainer() && !o.fingersVisible;
    if (t.exerciseKind == ExerciseKind::Sentences) {
        // Smaller until both lines fit the plane, as words do: the end of a long sentence, and
        // the child's echo of it, would lie past the right edge.
        u.fontSize = SentenceSize;
        u.x = SentenceX;
        SetTextStyle(t.exerciseFont, 0, u.fontSize);
        const auto widest = [&] {
            return std::max(TextWidth640(t.currentText),
                            u.part == 2 ? TextWidth640(u.secondPart) : 0);
        };
        while (SentenceX + widest() > 640 && u.fontSize > 1) {
            --u.fontSize;
            SetTextStyle(t.exerciseFont, 0, u.fontSize);
        }
        if (!t.textHidden || (keyboardOnly && o.soundMode > SoundMode::Speech)) {
            OutTextXY(SentenceX, SentenceY, t.currentText);
            if (u.part == 2)
                OutTextXY(SentenceX, JoinedY, u.secondPart);
        }
        return;
    }
    // Smaller until the word fits; size 1 is the floor, however long the entry.
    u.fontSize = o.letterSize == 0 ? 10 : 8;
    SetTextStyle(t.exerciseFont, 0, u.fontSize);
    int width = TextWidth640(t.currentText);
    while (width > GetMaxX() && u.fontSize > 1) {
        --u.fontSize;
        SetTextStyle(t.exerciseFont, 0, u.fontSize);
        width = TextWidth640(t.currentText);
    }
    u.x = std::max(0, 320 - width / 2);
    if (!t.textHidden || (keyboardOnly && o.soundMode == SoundMode::Silent))
        OutTextXY(u.x, WordY(u.fontSize), t.currentText);
}

void DrawTypedChar(unsigned char c) {
    auto& t = Trainer();
    auto& u = t.unit;
    if (u.wrongMarked) {
        // The red character goes whole, so no red edge shows round the typed one.
        const PlaneRect r = u.wrongMark;
        SetFillStyle(1, TextBackground());
        Bar(r.Left, r.Top, r.Right, r.Bottom);
        u.wrongMarked = false;
    }
    SetColor(t.record.charErrorFlag ? 11 : 10);
    SetTextJustify(0, 2);
    SetTextStyle(t.exerciseFont, 0, u.fontSize);
    OutTextXY(u.x, TypingY(), Char(c));
    u.x += TextWidth640(Char(c));
}

void ToggleTextVisible() {
    auto& t = Trainer();
    t.textHidden = !t.textHidden;
    if (IsDrill(t.exerciseKind)) {
        if (!t.textHidden)
            ShowLetterToType();
        else
            ClearTextArea();
        return;
    }
    if (!t.textHidden) {
        DrawRemaining();
        return;
    }
    SetFillStyle(1, 2);
    Bar(t.unit.x, TypingY(), 640, 240);
    if (t.exerciseKind == ExerciseKind::Sentences && t.unit.part == 2)
        Bar(SentenceX, JoinedY, 640, 240);
}

void ShowPrompt(const std::string& text) {
    auto& u = Trainer().unit;
    ClearPrompt();
    const SavedTextStyle saved;
    // Black on the teal text area: 9:1, readable for a child.
    SetColor(Colour::Black);
    SetTextStyle(1, 0, 2);
    SetTextJustify(1, 2);
    OutTextXY(320, PromptY, text, u.prompt);
    u.prompted = true;
}

void ClearPrompt() {
    auto& u = Trainer().unit;
    if (!u.prompted)
        return;
    u.prompted = false;
    // The whole row: accents and smoothed edges reach past the text's measured box.
    SetFillStyle(1, Colour::Cyan);
    Bar(0, u.prompt.Top - 3, 640, u.prompt.Bottom + 4);
}

namespace {

// Characters [from, to) of the presented sentence in colour, those not typed yet.
void DrawSentenceRange(std::size_t from, std::size_t to, int colour) {
    const auto& t = Trainer();
    const auto& u = t.unit;
    from = std::max(from, static_cast<std::size_t>(u.typed));
    to = std::min(to, u.unitText.size());
    if (from >= to)
        return;
    const SavedTextStyle saved;
    SetColor(colour);
    SetTextJustify(0, 2);
    SetTextStyle(t.exerciseFont, 0, u.fontSize);
    const std::size_t split = u.firstLineLength;
    if (from < split) {
        const std::size_t end = std::min(to, split);
        OutTextXY(SentenceX + TextWidth640(u.unitText.substr(0, from)), SentenceY,
                  u.unitText.substr(from, end - from));
    }
    if (to > split) {
        const std::size_t start = std::max(from, split);
        OutTextXY(SentenceX + TextWidth640(u.unitText.substr(split, start - split)), JoinedY,
                  u.unitText.substr(start, to - start));
    }
}

} // namespace

void EndSpokenWordHighlight() {
    auto& u = Trainer().unit;
    if (u.highlightTo > u.highlightFrom && !Trainer().textHidden)
        DrawSentenceRange(u.highlightFrom, u.highlightTo, Colour::White);
    u.highlightFrom = u.highlightTo = 0;
}

void HighlightSpokenWord(int position) {
    auto& t = Trainer();
    auto& u = t.unit;
    EndSpokenWordHighlight();
    if (t.exerciseKind != ExerciseKind::Sentences || t.textHidden || position < 1 ||
        u.spokenText.empty())
        return;
    const auto offset = u.unitText.find(u.spokenText);
    if (offset == std::string::npos)
        return;
    std::size_t from = offset + static_cast<std::size_t>(position - 1);
    while (from < u.unitText.size() && u.unitText[from] == ' ')
        ++from;
    if (from >= offset + u.spokenText.size())
        return; // spoken to the end
    std::size_t to = u.unitText.find(' ', from);
    if (to == std::string::npos)
        to = u.unitText.size();
    // Dark blue stands out from the white text and reads at 6.8:1 on the teal text area.
    DrawSentenceRange(from, to, Colour::Blue);
    u.highlightFrom = from;
    u.highlightTo = to;
}

void DrawUnitCounter() {
    const auto& t = Trainer();
    SetColor(15);
    if (InKeyboardTrainer())
        SetFillStyle(1, 0);
    SetTextStyle(2, 0, 3);
    SetTextJustify(0, 2);
    Bar(10, 456, 80, 474);
    OutTextXY(32, 458, std::to_string(t.unitCounter));
}
