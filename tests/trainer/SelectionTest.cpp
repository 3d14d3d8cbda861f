// The program selection, the options screen and the confirmation box, driven by keys and
// clicks typed one at a time while the trainer waits.
#include "TrainerFixture.h"
#include "common/Publisher.h"
#include "screen/DictationEditor.h"
#include "screen/GraphicsMode.h"
#include "trainer/ConfirmBox.h"
#include "trainer/EditorHandOver.h"
#include "trainer/OptionsScreen.h"
#include "trainer/ProgramSelection.h"
#include "trainer/RunTrainer.h"
#include "trainer/TrainerOptions.h"

namespace {

const std::string DefaultOptions =
    "0\r\n1\r\n0\r\n1\r\n0\r\n00W\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n1\r\nmarker\r\n";

class SelectionTest : public TrainerFixture {
  protected:
    void SetUp() override {
        TrainerFixture::SetUp();
        ASSERT_TRUE(Write("tastatur.opt", DefaultOptions));
        onWait = [this] {
            selected.push_back(Trainer().selectedProgram);
            rows.push_back(Trainer().optionsRow);
        };
    }
    // Runs the trainer to its end; false when the script ran out first.
    bool RunToEnd() {
        try {
            RunTrainer();
        } catch (const AbortError&) {
            return false;
        }
        return true;
    }
    std::vector<int> selected;
    std::vector<int> rows;
};

TEST_F(SelectionTest, KeysMoveTheHighlight) {
    struct {
        ScriptKey key;
        int expected;
    } steps[] = {{Sp(Qt::Key_Down), 2},   {Sp(Qt::Key_Down), 3},     {Sp(Qt::Key_Down), 4},
                 {Sp(Qt::Key_Down), 5},   {Sp(Qt::Key_Down), 6},     {Sp(Qt::Key_Down), 6},
                 {Sp(Qt::Key_Up), 5},     {Sp(Qt::Key_Up), 4},       {Sp(Qt::Key_Up), 3},
                 {Sp(Qt::Key_Home), 1},   {Sp(Qt::Key_Up), 1},       {Sp(Qt::Key_End), 6},
                 {Sp(Qt::Key_PageUp), 1}, {Sp(Qt::Key_PageDown), 6}, {Ch('P'), 6},
                 {Sp(Qt::Key_Up), 5}};
    for (const auto& s : steps)
        Type({s.key});
    Type({Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    ASSERT_GE(selected.size(), std::size(steps) + 1);
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(selected[i + 1], steps[i].expected) << "step " << i;
    EXPECT_EQ(Trainer().trainingRuns, 0);
}

TEST_F(SelectionTest, HotKeysStartTheirPrograms) {
    // Escape leaves each trainer's mode menu; the dictation finds no text to choose here.
    Type({Ch('t'), Ch(27), Ch('d'), Ch('f'), Ch(27), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Trainer().trainingRuns, 3);
    EXPECT_EQ(Trainer().selectedProgram, 1);
    EXPECT_FALSE(Trainer().lastRunDictation);
}

// F1, pressed or clicked on the title line, shows the help page; the selection stays as it was.
TEST_F(SelectionTest, F1ShowsTheHelpPage) {
    int shown = 0;
    Screen().ShowHelp = [&] { ++shown; };
    Type({Sp(Qt::Key_Down), Sp(Qt::Key_F1), ClickAt(58, 1), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    Screen().ShowHelp = nullptr;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Trainer().selectedProgram, 2);
    EXPECT_EQ(Trainer().trainingRuns, 0);
}

// "v" (or "V", or Enter or two clicks on its entry) shows the progress window through the hook; the
// selection stays on the entry and nothing is trained. Without a window nothing happens.
TEST_F(SelectionTest, VShowsTheProgress) {
    int shown = 0;
    Screen().ShowProgress = [&] { ++shown; };
    Type({Ch('v'), Ch('V'), Sp(Qt::Key_Home), Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Down),
          Ch('\r'), ClickAt(12, 11), ClickAt(12, 11), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(Trainer().selectedProgram, 4);
    EXPECT_EQ(Trainer().trainingRuns, 0);
    Screen().ShowProgress = nullptr;
    selected.clear();
    Type({Ch('v'), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Trainer().trainingRuns, 0);
}

// Each start of the program asks the drill letters in another order.
TEST_F(SelectionTest, DrillLettersComeInAnotherOrderAtEachStart) {
    std::vector<std::string> orders;
    for (int start = 0; start < 2; ++start) {
        Trainer() = TrainerState();
        std::string letters;
        onWait = [&] {
            const auto& t = Trainer();
            if (!script.empty() || !IsDrill(t.exerciseKind) || t.unit.expected == 0)
                return;
            if (letters.size() < 12) {
                letters += static_cast<char>(t.unit.expected);
                Type({Ch(static_cast<char>(t.unit.expected))});
            }
        };
        Type({Ch('f'), Ch('1'), Ch('1')});
        EXPECT_FALSE(RunToEnd()); // the script ends inside the drill
        orders.push_back(letters);
    }
    ASSERT_EQ(orders[0].size(), 12u);
    EXPECT_NE(orders[0], orders[1]);
}

// Each entry shows the key that starts it and, below, what it is; a click there selects it too.
TEST_F(SelectionTest, EntriesShowTheirKeyAndWhatTheyAre) {
    for (QSize size : {QSize(1920, 1080), QSize(1280, 1024)}) {
        host.SetSize(size.width(), size.height());
        InitScreen(&host, nullptr);
        InitClickRegions("zelvorin");
        ShowProgramSelection();
        const struct {
            char key;
            const char* name;
            const char* what;
            int markKey;
        } entries[] = {{'f', "Zodavuzeravaz", "Finger-Trainer", 200},
                       {'t', "Griffbildschule", "Tastatur-Trainer", 201},
                       {'d', "Devededirozod", "Diktat-Trainer", 202},
                       {'v', "Fortschritt", "Lernverlauf ansehen", 203},
                       {'e', "Editor", "Diktate schreiben", 204},
                       {'o', "Optionen", "Einstellungen", 205}};
        for (const auto& e : entries) {
            int row = 0;
            for (int r = 3; r <= 25 && row == 0; ++r) // below the title line
                if (CellRowText(r).find(e.name) != std::string::npos)
                    row = r;
            ASSERT_GT(row, 0) << e.name;
            const auto name = CellRowText(row).find(e.name);
            EXPECT_EQ(CellRowText(row).substr(name - 3, 1), std::string(1, e.key)) << e.name;
            EXPECT_EQ(CellRowText(row + 1).find(e.what), name) << e.name;
            const int nameColumn = static_cast<int>(name) + 1;
            EXPECT_NE(CellAt(nameColumn - 3, row).color, CellAt(nameColumn, row).color)
                << "the key stands out";
            const auto& s = Screen();
            LastRegion() = -1;
            EXPECT_EQ(MouseToKey(12 * s.CellWidth, row * s.CellHeight + s.CellHeight / 2),
                      e.markKey)
                << "a click on the description of " << e.name;
        }
        QDir().mkpath("test-output");
        host.BackStore().save(QString("test-output/program-selection-%1x%2.png")
                                  .arg(size.width())
                                  .arg(size.height()));
    }
}

// Caps Lock must not block a child: the capitals of the hot keys start their programs too.
TEST_F(SelectionTest, CapitalHotKeysStartTheirPrograms) {
    Type({Ch('F'), Ch(27), Ch('T'), Ch(27), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Trainer().trainingRuns, 2);
    EXPECT_EQ(Trainer().selectedProgram, 2);
}

TEST_F(SelectionTest, TheBoxIsDrawnAnewWhateverWasTypedAhead) {
    // "x" typed while the training ran is drained afterwards; the box must still be redrawn,
    // or the next highlight move writes the entries over its frame in the full-screen window.
    std::vector<std::string> topRows;
    onWait = [&] { topRows.push_back(CellRowText(3)); };
    Type({Ch('f'), TypedAhead("x\x1b"), Sp(Qt::Key_Down), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Trainer().trainingRuns, 1);
    ASSERT_GE(topRows.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(topRows[i].find("Programm-Auswahl"), std::string::npos)
            << "wait " << i << ": " << topRows[i];
}

TEST_F(SelectionTest, OptionsByHotKeyHandOnTheirEndingKey) {
    // "o" opens the options screen at row 1; leaving it with "d" starts the dictation at once.
    Type({Ch('o'), Ch('d'), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rows[1], 1);
    EXPECT_EQ(Trainer().trainingRuns, 1);
    EXPECT_TRUE(Trainer().lastRunDictation);
    EXPECT_EQ(Trainer().selectedProgram, 3);
}

TEST_F(SelectionTest, OptionsByEnterStartOneRowLowerAndUseUpTheKey) {
    Type({Sp(Qt::Key_End), Ch('\r'), Ch('d'), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rows[2], 2);
    EXPECT_EQ(Trainer().trainingRuns, 0);
}

TEST_F(SelectionTest, ConfirmationBoxAnswers) {
    // Right then Enter is no; Escape in the box is no; Enter without moving is yes.
    Type({Ch(27), Sp(Qt::Key_Right), Ch('\r'), Ch(27), Ch(27), Ch(27), Sp(Qt::Key_Right),
          Sp(Qt::Key_Left), Ch('\r')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(script.empty());
    // The options screen was never opened: the file is not rewritten.
    EXPECT_EQ(Read("tastatur.opt"), DefaultOptions);
}

TEST_F(SelectionTest, ConfirmationBoxByLetters) {
    struct {
        char answer;
        bool ends;
    } cases[] = {{'n', false}, {'N', false}, {'J', true}, {'j', true}};
    for (const auto& c : cases) {
        script.clear();
        Type({Ch(27), Ch(c.answer)});
        EXPECT_EQ(RunToEnd(), c.ends) << c.answer;
    }
}

TEST_F(SelectionTest, OptionsScreenChangesValuesAndSavesAtTheEnd) {
    Type({Ch('o'), Sp(Qt::Key_Right), Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Right),
          Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Down),
          Sp(Qt::Key_Right), Sp(Qt::Key_Right), Sp(Qt::Key_Right), Ch(27), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_FALSE(Options().fingersVisible);            // row 1, right value
    EXPECT_FALSE(Options().keyColours);                // row 3, right value
    EXPECT_EQ(Options().soundMode, SoundMode::Silent); // row 8 stepped twice and no further
    EXPECT_EQ(Read("tastatur.opt"),
              "2\r\n1\r\n0\r\n0\r\n0\r\n00W\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(SelectionTest, SoundModeStepsDoNotOverflow) {
    for (const char* stored : {"2147483647", "-2147483648"}) {
        std::string options = DefaultOptions;
        options.replace(0, 1, stored);
        ASSERT_TRUE(Write("tastatur.opt", options));
        script.clear();
        const bool up = stored[0] != '-';
        // Row 8 is "Diktat/Ton".
        Type({Ch('o'), Sp(Qt::Key_Up), Sp(Qt::Key_Up), Sp(Qt::Key_Up), Sp(Qt::Key_Up),
              Sp(Qt::Key_Up), Sp(up ? Qt::Key_Right : Qt::Key_Left), Ch(27), Ch(27), Ch('j')});
        Trainer() = TrainerState();
        ASSERT_TRUE(RunToEnd()) << stored;
        EXPECT_EQ(Options().soundMode, up ? SoundMode::Silent : SoundMode::Speech) << stored;
        EXPECT_EQ(Read("tastatur.opt").substr(0, 3), up ? "2\r\n" : "0\r\n") << stored;
    }
}

TEST_F(SelectionTest, BannerFitsOneLineWithThePublisher) {
    EXPECT_LE(BannerText().size(), 80u);
    ShowTitleScreen();
    const std::string row = CellRowText(25);
    EXPECT_NE(row.find(std::string(PublisherName)), std::string::npos) << row;
    EXPECT_NE(row.find(std::string(PublisherContact)), std::string::npos) << row;
}

TEST_F(SelectionTest, EditorHandOverLeavesGraphicsModeBeforeSettingTheBox) {
    ShowProgramSelection();
    const auto& s = Screen();
    const int cellW = s.CellWidth, cellH = s.CellHeight;
    InitGraphDefault(0, 0, ProgramFolder() + "bgi7");
    ASSERT_TRUE(s.GraphicsMode);
    RunEditorHandOver();
    EXPECT_FALSE(s.GraphicsMode);
    // The box window in text-mode cells.
    EXPECT_EQ(s.CellWidth, cellW);
    EXPECT_EQ(s.WinLeft, cellW);
    EXPECT_EQ(s.WinBottom, 20 * cellH);
}

// Stands in for the editor window: records what the trainer hands over.
class RecordingEditor : public DictationEditor {
  public:
    void Prepare() override { ++prepared; }
    void ShowWithLines(const std::string& folder, const std::vector<std::string>& text) override {
        subFolder = folder;
        lines = text;
        ++shown;
    }
    void ShowFile(const std::string& path) override { file = path; }
    int prepared = 0, shown = 0;
    std::string subFolder, file;
    std::vector<std::string> lines;
};

TEST_F(SelectionTest, EditorGetsTheNonEmptyWordsInOrderAndTheScreenComesBack) {
    RecordingEditor editor;
    Screen().Editor = &editor;
    struct Case {
        std::vector<std::pair<int, std::string>> words;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{{0, "Haus"}, {3, "B\xE4ume"}, {280, "Ende"}}, {"Haus", "B\xE4ume", "Ende"}},
        {{{5, "zwei"}, {2, "eins"}}, {"eins", "zwei"}},
    };
    for (const Case& c : cases) {
        ResetWordList();
        for (const auto& [index, word] : c.words)
            Trainer().wordList.at(static_cast<size_t>(index)) = word;
        ShowProgramSelection();
        const std::string before = CellRowText(5);
        RunEditorHandOver();
        EXPECT_EQ(editor.subFolder, "Diktate");
        EXPECT_EQ(editor.lines, c.expected);
        EXPECT_EQ(CellRowText(5), before);
    }
    EXPECT_EQ(editor.shown, 3);
    Screen().Editor = nullptr;
}

// The frame bytes of the three boxes, cell by cell, read while each box waits for a key.
TEST_F(SelectionTest, BoxFramesHoldTheirFrameBytes) {
    std::vector<std::string> screen;
    onWait = [&] {
        screen.clear();
        for (int row = 1; row <= 25; ++row)
            screen.push_back(CellRowText(row) + std::string(80, ' '));
    };
    const auto cells = [&](int col, int row, size_t count) {
        return screen.at(static_cast<size_t>(row - 1)).substr(static_cast<size_t>(col - 1), count);
    };
    const auto lines = [](size_t n) { return std::string(n, '\xD0'); };
    const std::string space = " ";

    Type({Ch(27)});
    RunOptionsScreen();
    EXPECT_EQ(cells(41, 3, 37), std::string("\xDA") + lines(11) + "\xC2" + lines(5) + "Optionen" +
                                    lines(10) + "\xBF");
    for (int row = 4; row <= 18; ++row)
        EXPECT_EQ(cells(41, row, 1) + cells(53, row, 1) + cells(77, row, 1), "\xB3\xB3\xB3") << row;
    // The speed hint is written into the bottom line.
    EXPECT_EQ(cells(41, 19, 37),
              std::string("\xC0") + lines(11) + "\xC1" + "Geschwindigkeit mit F10" + "\xD9");

    ShowProgramSelection();
    Type({Ch('j')});
    ConfirmBoxTop();
    ConfirmBox();
    EXPECT_EQ(cells(2, 3, 37),
              space + "\xDA" + lines(7) + "  Programm-Auswahl " + lines(7) + "\xBF ");
    for (int row = 4; row <= 9; ++row) {
        EXPECT_EQ(cells(2, row, 2), " \xB3") << row;
        EXPECT_EQ(cells(37, row, 2), "\xB3 ") << row;
    }
    EXPECT_EQ(cells(2, 19, 37), space + "\xC0" + lines(33) + "\xD9 ");
    EXPECT_EQ(cells(21, 10, 39), space + "\xDA" + lines(35) + "\xBF ");
    EXPECT_EQ(cells(21, 11, 2) + cells(58, 11, 2), " \xB3\xB3 ");
    EXPECT_EQ(cells(21, 12, 39), space + "\xC0" + lines(35) + "\xD9 ");
}

TEST_F(SelectionTest, OpeningAndClosingOptionsRewritesTheFile) {
    Type({Ch('o'), Ch(27), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Read("tastatur.opt"),
              "0\r\n1\r\n0\r\n1\r\n0\r\n00W\r\n0\r\n0\r\n1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n");
}

TEST_F(SelectionTest, ClicksSelectThenStart) {
    // One click selects "Devededirozod", a second click on it starts it.
    Type({ClickAt(10, 9), ClickAt(10, 9), ClickAt(20, 17), ClickAt(30, 1), Ch(27), Ch(27),
          ClickAt(47, 12)});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(selected[1], 3);
    EXPECT_EQ(Trainer().trainingRuns, 1);
    EXPECT_TRUE(Trainer().lastRunDictation);
    EXPECT_EQ(selected[3], 6);             // "Optionen" selected by a click
    EXPECT_TRUE(Trainer().optionsVisited); // "O = Optionen" on the title line
}

TEST_F(SelectionTest, ClicksOnTheOptionsScreen) {
    // A click on a row selects it; further clicks on its values change them.
    Type({Ch('o'), ClickAt(45, 14), ClickAt(57, 14), ClickAt(57, 14), ClickAt(66, 14),
          ClickAt(45, 6), ClickAt(70, 6), ClickAt(70, 6), Ch(27), Ch(27), Ch('j')});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(Options().soundMode, SoundMode::Tones); // " Tippton " on row "Diktat/Ton"
    EXPECT_FALSE(Options().keyboardVisible);          // " unsichtbar " on row "Tastatur"
}

// Every region of the shipped files lies on the text it stands for and yields its key.
TEST_F(SelectionTest, ShippedRegionsMatchTheDrawnScreens) {
    Options().soundMode = SoundMode::Speech;
    ShowProgramSelection();
    struct Expect {
        int col, row;
        int key;
        const char* text;
    };
    const Expect selection[] = {{7, 5, 200, "Zodavuzeravaz"}, {7, 7, 201, "Griffbildschule"},
                                {7, 9, 202, "Devededirozod"}, {7, 15, 204, "Editor"},
                                {7, 17, 205, "Optionen"},     {29, 1, 'o', "O = Optionen"},
                                {43, 1, 27, "ESC = Ende"},    {55, 1, ';', "F1 = Hilfe"}};
    for (const auto& e : selection) {
        LastRegion() = -1;
        const int key = MouseToKey((e.col - 1) * 16 + 8, (e.row - 1) * 41 + 20);
        EXPECT_EQ(key, e.key) << e.text;
        EXPECT_NE(CellRowText(e.row).find(e.text), std::string::npos) << e.text;
        const size_t at = CellRowText(e.row).find(e.text);
        EXPECT_GE(static_cast<int>(at) + 1, e.col) << e.text;
    }
    // The options screen: row regions on the labels, value regions exactly on the values.
    std::vector<std::string> screen;
    onWait = [&] {
        for (int r = 1; r <= 25; ++r)
            screen.push_back(CellRowText(r));
    };
    Type({Ch(27)});
    RunOptionsScreen();
    onWait = nullptr;
    ASSERT_EQ(screen.size(), 25u);
    auto CellRowText = [&](int row) { return screen[static_cast<size_t>(row - 1)]; };
    LoadMouseMenu("", "tastatur.mop");
    const auto& layout = OptionRows();
    for (size_t r = 0; r < layout.size(); ++r) {
        const int row = 2 + layout[r].windowRow;
        for (size_t i = 0; i < layout[r].values.size(); ++i) {
            const int col = 40 + OptionValueColumn(static_cast<int>(r) + 1, static_cast<int>(i));
            const std::string& value = layout[r].values[i];
            EXPECT_EQ(CellRowText(row).substr(static_cast<size_t>(col - 1), value.size()), value);
            for (int c : {col, col + static_cast<int>(value.size()) - 1}) {
                LastRegion() = -1;
                const int x = (c - 1) * 16 + 8, y = (row - 1) * 41 + 20;
                EXPECT_EQ(MouseToKey(x, y), 200 + static_cast<int>(r)) << value;
                const int expected = r == 7 ? 230 + static_cast<int>(i) : (i == 0 ? 'K' : 'M');
                EXPECT_EQ(MouseToKey(x, y), expected) << value << " at column " << c;
            }
        }
        LastRegion() = -1;
        EXPECT_EQ(MouseToKey(43 * 16, (row - 1) * 41 + 20), 200 + static_cast<int>(r));
        EXPECT_NE(CellRowText(row).find(layout[r].label), std::string::npos);
    }
    PopMouseMenu();
    auto RowText = [](int row) { return ::CellRowText(row); };
    // The confirmation box: "Ja" and "Nein".
    Trainer().keyRowCode = 0;
    Type({Ch('j')});
    ConfirmBoxTop();
    WriteLn(" \xB3 Programm wirklich beenden?        \xB3 ");
    ConfirmBox();
    EXPECT_EQ(RowText(12).substr(45, 2), "Ja");
    EXPECT_EQ(RowText(12).substr(51, 4), "Nein");
    LoadMouseMenu("", "frage.mtb");
    EXPECT_EQ(MouseToKey(46 * 16 + 8, 11 * 41 + 20), 'j');
    EXPECT_EQ(MouseToKey(53 * 16 + 8, 11 * 41 + 20), 'n');
    PopMouseMenu();
}

} // namespace
