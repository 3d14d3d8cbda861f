#include "RunTraining.h"

#include "DifficultWords.h"
#include "ExerciseEngine.h"
#include "LearnerHistory.h"
#include "ProtocolPrint.h"
#include "RunSummary.h"
#include "TrainerState.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "dialogs/AskChoice.h"
#include "dialogs/TForm_abfrage.h"
#include "grundschirm.h"
#include "screen/Colours.h"
#include "screen/FrameLine.h"
#include "screen/GraphicsMode.h"
#include "screen/GraphicsShapes.h"
#include "screen/GraphicsStyles.h"
#include "screen/KeyCodes.h"
#include "screen/ScreenSnapshots.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int RunSnapshotSlot = 3;
constexpr int BoxColumn = 34, BoxRow = 14;
// The typed lines start below the two lines of the run's summary and a blank one.
constexpr int TypedLinesRow = 4;

// What the run leaves on the graphics plane goes before text mode comes back.
void FreeExerciseScreen(grundschirm& screen) {
    if (Tfilm* film = MainFilm())
        film->Stop(); // a ringing bell must not draw over the next screen
    SetFillStyle(1, Colour::Cyan);
    Bar(0, 0, GetMaxX(), GetMaxY());
    screen.pictures.fill(std::string());
    screen.legend.clear();
    screen.rendered.fill({});
    screen.renderedLegend = QImage();
    for (int i = 0; i <= 15; ++i)
        SetPalette(i, i);
}

void ShowTypedLines(const StoredRun& stored) {
    auto& t = Trainer();
    TextColor(Colour::Yellow);
    TextBackground(Colour::Blue);
    ClrScr();
    int last = std::min(t.record.typedLineIndex, static_cast<int>(t.record.typedLines.size()) - 1);
    while (last > 0 && t.record.typedLines[static_cast<size_t>(last)].empty())
        --last;
    t.record.typedLineIndex = std::max(last, 0);
    // Entries 0 to 20, a long one wrapped onto the next rows, as many rows as the screen holds
    // above its last one.
    constexpr std::size_t Width = 80;
    constexpr int LastRow = 24;
    // First how the run went, then what was typed.
    TextColor(Colour::White);
    int row = 1;
    for (const std::string& line : RunSummaryLines(SummarizeRun(t.record))) {
        GotoXY(1, row++);
        Write(line.substr(0, Width));
    }
    // How the run compares with the earlier ones, on the blank line above the typed lines; what
    // went wrong with the history on the last line, under them.
    if (!stored.comparison.empty()) {
        GotoXY(1, row);
        Write(stored.comparison.substr(0, Width));
    }
    if (!stored.message.empty()) {
        TextColor(Colour::LightRed);
        GotoXY(1, LastRow + 1);
        Write(stored.message.substr(0, Width - 1)); // the last cell would scroll the screen
    }
    TextColor(Colour::Yellow);
    row = TypedLinesRow;
    for (int i = 0; i <= 20 && i < static_cast<int>(t.record.typedLines.size()); ++i) {
        const std::string& entry = t.record.typedLines[static_cast<size_t>(i)];
        std::size_t at = 0;
        do {
            if (row > LastRow)
                break;
            GotoXY(1, row++);
            Write(entry.substr(at, Width));
            at += Width;
        } while (at < entry.size());
    }
    TextColor(Colour::White);
    TextBackground(Colour::LightGrey);
}

// Entry 0 stays empty; the count ends one past the last word, as the editor hand-over reads it.
void TakeDifficultWords() {
    auto& t = Trainer();
    const auto& r = t.record;
    const auto words = CollectDifficultWords(r.typedLines, r.lineNotes, r.segments, r.segmentCount);
    // The new word list must not lose the name of the exercise: the protocol printed next
    // names it.
    const std::string exercise = t.exerciseFileName;
    ResetWordList();
    t.exerciseFileName = exercise;
    int count = 0;
    for (const auto& word : words)
        t.wordList[static_cast<size_t>(++count)] = word;
    if (!t.wordList[static_cast<size_t>(count)].empty())
        ++count;
    t.wordCount = count;
}

void ShowDifficultWordsBox() {
    TextColor(Colour::Black);
    TextBackground(Colour::LightGrey);
    int row = BoxRow;
    for (const auto& line : DifficultWordsBox()) {
        GotoXY(BoxColumn, row++);
        Write(line);
    }
}

// Where the question goes, in the plane units AskChoice takes: over the left half, where
// Window(2, 3, 39, 19) puts the answers, beside the difficult-words box; where the window is too
// narrow for both side by side (1280 wide: the box starts at x 528), above the box. The dialog is
// placed from the centre of the window by an offset in 1/200 of the centring distance.
struct QuestionPlace {
    int x = 0, y = 0;
};

QuestionPlace QuestionPosition() {
    const auto& s = Screen();
    const int w = s.CellWidth * 80, h = s.CellHeight * 25;
    const int width = TForm_abfrage::DesignWidth;
    const int height = TForm_abfrage::DesignHeight - 8 * TForm_abfrage::RowPitch; // two answers
    const int dx = (w - width) / 2, dy = (h - height) / 2;
    if (dx <= 0 || s.PlaneWidth <= 0 || s.PlaneHeight <= 0)
        return {};
    constexpr int Gap = 8;
    const int boxLeft = (BoxColumn - 1) * s.CellWidth, boxTop = (BoxRow - 1) * s.CellHeight;
    int left = std::max(0, std::min(w / 4 - width / 2, boxLeft - width - Gap));
    int top = dy;
    if (left + width > boxLeft - Gap) {
        left = std::max(0, w / 4 - width / 2);
        top = std::max(0, boxTop - Gap - height);
    }
    QuestionPlace place;
    place.x = static_cast<int>(std::lround((left - dx) * 200.0 / dx * 640 / s.PlaneWidth));
    if (dy > 0)
        place.y = static_cast<int>(std::lround((top - dy) * 200.0 / dy * 480 / s.PlaneHeight));
    return place;
}

} // namespace

const std::vector<std::string>& DifficultWordsBox() {
    static const std::vector<std::string> box = {
        FrameLine().Text(" ").Add(Frame::TopLeft).Lines(37).Add(Frame::TopRight).Text(" ").str(),
        " \xB3  Schwierige W\xF6rter befinden sich    \xB3 ",
        " \xB3  jetzt im Editor und k\xF6nnen f\xFCr     \xB3 ",
        " \xB3  weitere \xDC"
        "bungen gespeichert werden.\xB3 ",
        FrameLine()
            .Text(" ")
            .Add(Frame::BottomLeft)
            .Lines(37)
            .Add(Frame::BottomRight)
            .Text(" ")
            .str()};
    return box;
}

void ShowRunResults(const StoredRun& stored) {
    auto& t = Trainer();
    // However short the run, a typed key gives a result; a run with none shows nothing.
    if (t.record.keysJudged == 0)
        return;
    ShowTypedLines(stored);
    if (t.record.segmentCount > 0) {
        TakeDifficultWords();
        if (t.wordCount > 0)
            ShowDifficultWordsBox();
    }
    Window(2, 3, 39, 19);
    const QuestionPlace place = QuestionPosition();
    if (AskChoice({"Hauptmen\xFC", "Protokoll drucken"}, Colour::Blue, place.x, place.y) == 1)
        PrintProtocol();
    RestoreScreen(RunSnapshotSlot, false);
}

void RunTraining() {
    auto& t = Trainer();
    ++t.trainingRuns;
    t.lastRunDictation = t.dictationMode;
    SaveScreen(RunSnapshotSlot);
    const QDateTime started = QDateTime::currentDateTime();
    {
        grundschirm screen;
        RunExercise(screen);
        FreeExerciseScreen(screen);
    }
    const StoredRun stored = StoreRun(t.record, t.selectedProgram, t.dictationMode, started);
    CloseGraph();
    ClrScr();
    ShowRunResults(stored);
    t.menuKey = 0;
    t.lastKey = Key::Escape;
}
