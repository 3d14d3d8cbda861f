/*
 * Judges each typed key against the due character and keeps the run's bookkeeping. Judge turns
 * Enter into a blank or a skip and raises the speed gauge. It then records a right key (its
 * character in the protocol line and its count) or a wrong one (an error mark in the line and the
 * key kept). Counts go to the run's charStats and to the ModePart set by StartModePart.
 * NoteKeyTime must follow Judge, because a right key leaves its row pending until then. Protocol
 * access is clamped to entry 200.
 */
#include "TypingRecord.h"

#include "common/CharCase.h"
#include "screen/KeyCodes.h"

#include <algorithm>
#include <utility>

namespace {

// Beyond 20 wrong keys per character only the count grows.
constexpr std::size_t MaxWrongKeys = 20;
// The gauge stops rising once it reaches 800.
constexpr int GaugeTop = 800;

bool IsFunctionKey(unsigned char key) {
    // F1 and the eleven codes after it.
    return key >= SpecialKey::F1 && key <= SpecialKey::F1 + 11;
}

} // namespace

// Example: 'C' gives 2 and 'c' gives 29 + 2 = 31. Digits and punctuation give -1 and are not
// counted.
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

unsigned char VisibleKey(unsigned char key) {
    // Backspace and Tab get their own symbols, the other control bytes and DEL share one, and
    // printable keys pass unchanged.
    if (key == Key::Backspace)
        return 0xAB; // «
    if (key == Key::Tab)
        return 0xBB; // »
    if (key < ' ' || key == 0x7F)
        return 0xAC; // ¬
    return key;
}

void TypingRecord::StartRun() {
    typedLines.assign(TrainerListSize, std::string());
    lineNotes.assign(TrainerListSize, LineNotes());
    typedLineIndex = 0;
    charStats = {};
    segments = {};
    segmentCount = 0;
    charErrorFlag = false;
    lastKeyWrong = false;
    keysJudged = 0;
    rightKeys = 0;
    firstKeyMs = lastKeyMs = -1;
    modeParts.clear();
    // Until StartModePart is called, counts go only to the run.
    currentPart_ = -1;
    rightRowPending_ = -1;
}

void TypingRecord::StartModePart(ExerciseKind kind, const std::string& file) {
    // A mode chosen again with the same file reuses its part, so its counts keep adding up.
    const auto same = std::find_if(modeParts.begin(), modeParts.end(), [&](const ModePart& p) {
        return p.kind == kind && p.file == file;
    });
    if (same == modeParts.end()) {
        ModePart part;
        part.kind = kind;
        part.file = file;
        modeParts.push_back(std::move(part));
        currentPart_ = static_cast<int>(modeParts.size()) - 1;
    } else {
        currentPart_ = static_cast<int>(same - modeParts.begin());
        same->lastKeyMs = -1; // the time in the menu is no typing time
    }
}

ModePart* TypingRecord::Part() {
    return currentPart_ >= 0 ? &modeParts[static_cast<std::size_t>(currentPart_)] : nullptr;
}

void TypingRecord::NoteKeyTime(double ms) {
    // Taking and clearing the pending row times each right key once. Example: a right key at 1200
    // ms after a judged key at 900 ms adds 300 ms to its character's rightMs. The run's first key
    // has no earlier key and adds nothing.
    const int row = std::exchange(rightRowPending_, -1);
    if (row >= 0 && lastKeyMs >= 0)
        charStats[static_cast<std::size_t>(row)].rightMs += ms - lastKeyMs;
    if (firstKeyMs < 0)
        firstKeyMs = ms;
    lastKeyMs = ms;
    if (ModePart* p = Part()) {
        // The part's time grows only from its own previous key, so menu time, with lastKeyMs reset
        // to -1, is left out.
        if (p->lastKeyMs >= 0) {
            p->activeMs += ms - p->lastKeyMs;
            if (row >= 0)
                p->charStats[static_cast<std::size_t>(row)].rightMs += ms - p->lastKeyMs;
        }
        p->lastKeyMs = ms;
    }
}

std::string& TypingRecord::Line() {
    // The list is grown back if it was cleared, and the index is clamped so an exhausted protocol
    // keeps writing into entry 200.
    if (typedLines.size() < TrainerListSize)
        typedLines.resize(TrainerListSize);
    return typedLines[static_cast<std::size_t>(std::clamp(typedLineIndex, 0, LastTypedLine))];
}

LineNotes& TypingRecord::Notes() {
    if (lineNotes.size() < TrainerListSize)
        lineNotes.resize(TrainerListSize);
    return lineNotes[static_cast<std::size_t>(std::clamp(typedLineIndex, 0, LastTypedLine))];
}

void TypingRecord::NextLine() {
    if (typedLineIndex < LastTypedLine)
        ++typedLineIndex;
}

void TypingRecord::SetLine(int index, std::string text, std::vector<ErrorMark> marks) {
    // An index outside the list is ignored.
    if (index < 0 || index >= TrainerListSize)
        return;
    if (typedLines.size() < TrainerListSize)
        typedLines.resize(TrainerListSize);
    if (lineNotes.size() < TrainerListSize)
        lineNotes.resize(TrainerListSize);
    typedLines[static_cast<std::size_t>(index)] = std::move(text);
    lineNotes[static_cast<std::size_t>(index)] = {std::move(marks), false};
}

void TypingRecord::OpenSegment(ExerciseKind kind) {
    // Once 20 segments are taken, writes go to the spare slot 20, which CloseSegment never counts.
    auto& s = segments[static_cast<std::size_t>(std::min(segmentCount, MaxSegments))];
    // The segment starts at the next line, capped at 200, and grows to the current line on close.
    s.firstLine = std::min(typedLineIndex + 1, LastTypedLine);
    s.lastLine = s.firstLine;
    s.kind = kind;
}

void TypingRecord::CloseSegment() {
    if (segmentCount >= MaxSegments)
        return;
    segments[static_cast<std::size_t>(segmentCount)].lastLine = typedLineIndex;
    ++segmentCount;
}

void TypingRecord::EndedBefore(unsigned char next) {
    const std::string& line = Line();
    // Only a due byte of 'A' or above, which includes lowercase letters and umlauts, on a
    // non-empty line can leave a word unfinished.
    if (next < 'A' || line.empty())
        return;
    // A mark at the end is a wrong key at the letter still due.
    const auto& marks = Notes().marks;
    const bool markAtEnd =
        !marks.empty() &&
        static_cast<std::size_t>(marks.back().at + marks.back().length) == line.size();
    // Either the last key was wrong at the due letter, or the line ends in a letter.
    if (markAtEnd || static_cast<unsigned char>(line.back()) >= 'A')
        Notes().endsInsideWord = true;
}

bool TypingRecord::RaiseGauge(unsigned char key, bool extended, const KeyContext& c) {
    // Dictation, extended keys, a character that already had a wrong key, or a full gauge leave it
    // unchanged.
    if (c.dictation || extended || charErrorFlag || speedGauge >= GaugeTop)
        return false;
    // The comparison ignores case.
    if (UpperChar(key) != UpperChar(c.expected))
        return false;
    const int g = speedGauge;
    // The step shrinks as the gauge fills. Example at 300: a drill gains 40 - 10 = 30, words gain
    // 30 - 12 = 18, and sentences gain 25 - 10 = 15.
    speedGauge += IsDrill(c.kind)                     ? 40 - g / 30
                  : c.kind != ExerciseKind::Sentences ? 30 - g / 25
                                                      : 25 - g / 30;
    gaugeMark = std::max(gaugeMark, speedGauge);
    return true;
}

bool TypingRecord::SinkGauge(bool keyWaiting) {
    // A waiting key sinks the gauge by 1, or by 10 after a wrong key, and no more once it is at -5
    // or lower.
    int step = charErrorFlag ? 2 : 1;
    if (keyWaiting) {
        if (charErrorFlag)
            step = 10;
        if (speedGauge > -5)
            speedGauge -= step;
        return true;
    }
    // Without a waiting key, an empty gauge stays put. Otherwise gaugeMark drops to the level and
    // the fall speeds up with height: at 450 it loses 4, or 8 after a wrong key.
    if (speedGauge <= 0)
        return false;
    gaugeMark = speedGauge;
    const int g = speedGauge;
    speedGauge -= g > 500   ? 6 * step
                  : g > 400 ? 4 * step
                  : g > 300 ? 3 * step
                  : g > 200 ? 2 * step
                            : step;
    return true;
}

void TypingRecord::RecordWrong(unsigned char key, const KeyContext& c) {
    lastKeyWrong = true;
    charErrorFlag = true;
    ++keysJudged;
    const unsigned char shown = VisibleKey(key);
    // A mark is written only when a visible character is due and the key shows as more than a
    // blank. Example: a drill expecting 'F' with 'G' typed appends "(G=F)", a mark of length 5;
    // words append "(G)".
    if (c.expected > ' ' && shown > ' ') {
        std::string& line = Line();
        const int at = static_cast<int>(line.size());
        line.push_back('(');
        line.push_back(static_cast<char>(shown));
        if (IsDrill(c.kind)) {
            line.push_back('=');
            line.push_back(static_cast<char>(c.expected));
        }
        line.push_back(')');
        Notes().marks.push_back({at, static_cast<int>(line.size()) - at});
    }
    const int row = CharStatRow(c.expected);
    // Characters without a row keep their mark but get no count.
    if (row < 0)
        return;
    auto count = [&](CharStat& stat) {
        ++stat.wrong;
        if (stat.wrongKeys.size() < MaxWrongKeys)
            stat.wrongKeys += shown == ' ' ? '_' : static_cast<char>(shown);
    };
    count(charStats[static_cast<std::size_t>(row)]);
    if (ModePart* p = Part())
        count(p->charStats[static_cast<std::size_t>(row)]);
}

void TypingRecord::RecordRight(unsigned char key) {
    ++keysJudged;
    ++rightKeys;
    Line() += static_cast<char>(key);
    const int row = CharStatRow(key);
    if (row < 0)
        return;
    ++charStats[static_cast<std::size_t>(row)].correct;
    if (ModePart* p = Part())
        ++p->charStats[static_cast<std::size_t>(row)].correct;
    // The next NoteKeyTime adds this key's time.
    rightRowPending_ = row;
}

KeyJudgement TypingRecord::Judge(unsigned char key, bool extended, const KeyContext& c) {
    KeyJudgement j;
    j.key = key;
    // Cleared first, so only a key judged right here is timed.
    rightRowPending_ = -1;
    bool skip = false;
    // After a sentence's last character, Enter is its blank. On an untouched word or sentence,
    // Enter skips it and is judged as the due character. Elsewhere it returns Ignored with nothing
    // counted.
    if (key == Key::Enter && !extended) {
        if (c.unitDone) {
            j.key = ' ';
        } else if (!IsDrill(c.kind) && c.unitUntouched) {
            skip = true;
            j.key = c.expected;
        } else {
            return j; // Enter inside a unit changes nothing
        }
    }
    // The gauge is raised before the outcome checks, so a skipping Enter raises it too.
    j.gaugeRaised = RaiseGauge(j.key, extended, c);
    if (extended) {
        j.outcome = IsFunctionKey(key) ? KeyOutcome::FunctionKey : KeyOutcome::Ignored;
        return j;
    }
    if (j.key == Key::Escape) {
        j.outcome = KeyOutcome::Escape;
        return j;
    }
    if (skip) {
        j.outcome = KeyOutcome::Skip;
        return j;
    }
    // A capital drill accepts lowercase keys by raising them.
    if (IsDrill(c.kind) && c.letterCase == LetterCase::Capitals)
        j.key = UpperChar(j.key);
    // RecordWrong sets this again for a wrong key.
    lastKeyWrong = false;
    if (j.key == c.expected) {
        RecordRight(j.key);
        j.outcome = KeyOutcome::Right;
    } else if (j.key == ' ') {
        charErrorFlag = true;
        ++keysJudged;
        j.outcome = KeyOutcome::WrongBlank;
    } else {
        RecordWrong(j.key, c);
        j.outcome = KeyOutcome::Wrong;
    }
    // The part counts keys of all three outcomes, with the right ones also counted separately.
    if (ModePart* p = Part()) {
        ++p->keys;
        if (j.outcome == KeyOutcome::Right)
            ++p->right;
    }
    return j;
}
