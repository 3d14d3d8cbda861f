// The training-mode menu: keys and clicks, what each mode leaves for the engine, the click
// regions of "tastatur.mft" against the drawn menu.
#include "trainer/TrainingModes.h"
#include "ModesFixture.h"
#include "screen/GraphicsStyles.h"
#include "screen/GraphicsText.h"
#include "screen/PlaneCoordinates.h"

#include <sstream>

namespace {

// Each test gets its own menu screen object to hand to ChooseTrainingMode; mode keeps the number
// that call returned so it can be compared with the exercise kind the trainer state holds
// afterwards.
class TrainingModesTest : public ModesFixture {
  protected:
    // Runs the menu; false when the script ran out first.
    bool Choose() {
        // The fixture's NextKey throws AbortError once the script is empty, so a menu that wants
        // more keys than the case typed ends here as false instead of failing the whole test
        // binary.
        try {
            // On abort the assignment never happens, so mode keeps its earlier value.
            mode = ChooseTrainingMode(screen);
        } catch (const AbortError&) {
            return false;
        }
        return true;
    }
    grundschirm screen;
    int mode = 0;
};

// Cells of a logical rectangle (inclusive corners): 8x8 logical units per cell, counted from 1.
ClickRegion Cells(int left, int top, int right, int bottom, unsigned char code) {
    // Integer division maps logical units to 1-based cells: x 0..7 is cell 1, 8..15 cell 2, so
    // Cells(0, 96, 15, 103, c) covers columns 1..2 and row 13 only.
    return {left / 8 + 1, right / 8 + 1, top / 8 + 1, bottom / 8 + 1, code};
}

// The regions of "tastatur.mft" follow from the menu's layout: each row is a band across the
// panel from its text's top to the next row's top (the last one as high as the others), the
// ENTER line a band down to the panel's bottom. Every drawn text must lie inside its band.
TEST_F(TrainingModesTest, ShippedRegionsLieOnTheMenuRows) {
    const auto& rows = ModeMenuRows();
    // The last row has no next row to end its band, so it borrows the distance between the first
    // two rows; this needs at least two menu rows.
    const int pitch = rows[1].y - rows[0].y;
    std::vector<ClickRegion> expected;
    std::vector<PlaneRect> drawn;
    // The drawn bounds depend on the current text style, so the row style must be set before
    // measuring, and the ENTER style before the last line.
    SetMenuRowStyle();
    for (size_t i = 0; i < rows.size(); ++i) {
        // Band bottom is the next row's top, or one pitch below the last row's top.
        const int next = i + 1 < rows.size() ? rows[i + 1].y : rows[i].y + pitch;
        // A cell belongs to the row whose top lies in it or above it.
        auto band = Cells(MenuPanelLeft, rows[i].y, MenuPanelRight, next, 0);
        // The next row's top cell belongs to that row, so this band ends one cell above it.
        // Example: top 100, next 140 gives cells 13..18, trimmed to 13..17, and the next band
        // starts at 18.
        band.Bottom -= 1;
        // Row i answers with the digit key of its number: the first row '1', the fourth '4'.
        band.Code = static_cast<unsigned char>('1' + i);
        expected.push_back(band);
        PlaneRect bounds;
        OutTextXY(MenuTextX, rows[i].y, rows[i].text, bounds);
        drawn.push_back(bounds);
    }
    // The ENTER line reaches down to the panel's bottom and answers with the Enter key code
    // instead of a digit.
    expected.push_back(
        Cells(MenuPanelLeft, MenuEnterY, MenuPanelRight, MenuPanelBottom, Key::Enter));
    SetMenuEnterStyle();
    // The bounds are filled in place at the end of drawn, keeping drawn and expected at the same
    // indices.
    drawn.emplace_back();
    OutTextXY(MenuTextX, MenuEnterY, MenuEnterText, drawn.back());

    for (size_t i = 0; i < expected.size(); ++i) {
        // Right and Bottom of the drawn bounds lie one past the text, so one is taken off to get
        // inclusive corners before converting to cells.
        const ClickRegion text =
            Cells(drawn[i].Left, drawn[i].Top, drawn[i].Right - 1, drawn[i].Bottom - 1, 0);
        EXPECT_TRUE(text.Left >= expected[i].Left && text.Right <= expected[i].Right &&
                    text.Top >= expected[i].Top && text.Bottom <= expected[i].Bottom)
            << "row " << i + 1 << " drawn in cells " << text.Left << ".." << text.Right << " x "
            << text.Top << ".." << text.Bottom;
        if (i > 0) {
            // Bands must be strictly ordered top to bottom, with no cell shared by two rows.
            EXPECT_LT(expected[i - 1].Bottom, expected[i].Top) << "row " << i + 1;
        }
    }

    // The region lines the file would need, one per band: left, right, top, bottom, the code as a
    // number and a label, printed when the loaded file disagrees.
    std::ostringstream file;
    for (const auto& r : expected)
        file << r.Left << ' ' << r.Right << ' ' << r.Top << ' ' << r.Bottom << ' ' << int(r.Code)
             << ' ' << (r.Code == Key::Enter ? "ENTER" : "Zeile") << "\n";
    // Regions loaded in SetUp are already on the stack, so only the ones this load adds are
    // compared, starting at index before.
    const int before = RegionCount();
    LoadMouseMenu("", "tastatur.mft");
    ASSERT_EQ(RegionCount() - before, static_cast<int>(expected.size()))
        << "tastatur.mft should read:\n"
        << file.str();
    for (size_t i = 0; i < expected.size(); ++i) {
        const ClickRegion& got = RegionAt(before + static_cast<int>(i));
        EXPECT_TRUE(got.Left == expected[i].Left && got.Right == expected[i].Right &&
                    got.Top == expected[i].Top && got.Bottom == expected[i].Bottom &&
                    got.Code == expected[i].Code)
            << "region " << i << "; tastatur.mft should read:\n"
            << file.str();
    }
    // Pops the menu pushed above so the region stack goes back to its depth from SetUp.
    PopMouseMenu();
}

struct MenuCase {
    const char* name;
    std::vector<ScriptKey> keys;
    // Escape leaves no kind to check; kind 0 sends the case down the Escape branch of the loop.
    int kind; // exerciseKind afterwards; 0 when the menu was left with Escape
    // Expected letterCaseMode afterwards; the F-keys set it (F2 to 2, F3 to 3, F4 to 4) and it
    // stays 1 otherwise.
    int caseMode;
};

// A digit or arrow selects a row and the same digit again or Enter starts it. For "an arrow
// between breaks the pair", 2 selects row 2, Down moves to 3, then 2 selects row 2 anew and the
// last 2 starts it. The clicks at rows 13 and 14 fall in the same band, so the second starts that
// row.
TEST_F(TrainingModesTest, KeysSelectAndStart) {
    const MenuCase cases[] = {
        {"3 twice", {Ch('3'), Ch('3')}, 3, 1},
        {"3 then Enter", {Ch('3'), Ch('\r')}, 3, 1},
        {"Enter alone", {Ch('\r')}, 1, 1},
        {"a new digit is the new pair", {Ch('4'), Ch('2'), Ch('2')}, 2, 1},
        {"Down and Up",
         {Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Up), Ch('\r')},
         3,
         1},
        {"Up stays on row 1", {Sp(Qt::Key_Up), Ch('\r')}, 1, 1},
        {"Down stops at row 4 before the files",
         {Sp(Qt::Key_Down), Sp(Qt::Key_Down), Sp(Qt::Key_Down), Ch('\r')},
         4,
         1},
        {"an F-key between breaks the pair", {Ch('3'), Sp(Qt::Key_F2), Ch('3'), Ch('3')}, 3, 2},
        {"an arrow between breaks the pair", {Ch('2'), Sp(Qt::Key_Down), Ch('2'), Ch('2')}, 2, 1},
        {"F1", {Sp(Qt::Key_F1), Ch('\r')}, 1, 1},
        {"F3", {Sp(Qt::Key_F3), Ch('1'), Ch('1')}, 1, 3},
        {"F4", {Sp(Qt::Key_F4), Ch('4'), Ch('\r')}, 4, 4},
        {"letters do nothing", {Ch('a'), Ch('3'), Ch('x'), Ch('3'), Ch('3')}, 3, 1},
        {"Escape", {Ch(27)}, 0, 1},
        {"Escape after a choice", {Ch('2'), Ch(27)}, 0, 1},
        {"clicks: once selects, twice starts", {ClickAt(10, 13), ClickAt(20, 14)}, 3, 1},
        {"click a row, then the ENTER line", {ClickAt(5, 16), ClickAt(12, 29)}, 4, 1},
    };
    for (const auto& c : cases) {
        // The whole state is replaced for each case, so no choice or case mode carries into the
        // next; the lists are created again after the reset.
        Trainer() = TrainerState();
        CreateTrainerLists();
        // With typedLineIndex 4, the mode's header line is expected in typedLines[4], checked
        // below.
        Trainer().selectedProgram = 2;
        Trainer().record.typedLineIndex = 4;
        // Assign replaces whatever the last case left in the script.
        script.assign(c.keys.begin(), c.keys.end());
        ASSERT_TRUE(Choose()) << c.name;
        // An empty script means the menu read exactly the keys of the case, no fewer.
        EXPECT_TRUE(script.empty()) << c.name;
        const auto& t = Trainer();
        EXPECT_EQ(static_cast<int>(t.letterCaseMode), c.caseMode) << c.name;
        if (c.kind == 0) {
            EXPECT_EQ(t.lastKey, Key::Escape) << c.name;
            // Leaving with Escape writes no header line.
            EXPECT_EQ(t.record.typedLines[4], "") << c.name;
            continue;
        }
        EXPECT_NE(t.lastKey, Key::Escape) << c.name;
        EXPECT_EQ(KindNumber(t.exerciseKind), c.kind) << c.name;
        EXPECT_EQ(mode, c.kind) << c.name;
        EXPECT_EQ(t.currentText, LetterSet(static_cast<ExerciseKind>(c.kind))) << c.name;
        EXPECT_EQ(t.record.typedLines[4], std::to_string(c.kind) + ". Trainingsmodus = " +
                                              LetterSet(static_cast<ExerciseKind>(c.kind)))
            << c.name;
        // Only the regions from SetUp remain, so the menu popped its own regions before returning.
        EXPECT_EQ(RegionDepth(), 1) << c.name; // "tastatur.mft" was popped
    }
}

TEST_F(TrainingModesTest, CountersStartAnew) {
    auto& t = Trainer();
    t.unitCounter = 7;
    t.record.speedGauge = 300;
    t.sentenceLineOffset = 40;
    t.skipUnit = true;
    t.previousLetter = 5;
    screen.lineIndex = 3;
    // Pressing 1 twice selects mode 1 and starts it, which must reset every counter set above.
    Type({Ch('1'), Ch('1')});
    ASSERT_TRUE(Choose());
    EXPECT_EQ(t.unitCounter, 0);
    EXPECT_EQ(t.record.speedGauge, 0);
    EXPECT_EQ(t.sentenceLineOffset, 0);
    EXPECT_FALSE(t.skipUnit);
    EXPECT_EQ(t.previousLetter, 0);
    EXPECT_EQ(screen.lineIndex, 0);
}

// Mode 5 and 6 take their files; the folder of the file decides finger exercise, words or
// sentences.
TEST_F(TrainingModesTest, TheFileDecidesTheExerciseKind) {
    // The literal is split after \xFC because a hex escape would otherwise also swallow the
    // following 'b'.
    ASSERT_TRUE(Write("Diktate/1-Finger\xFC"
                      "bungen/a asdf.txt",
                      "asdf\r\njkl\xF6\r\n"));
    ASSERT_TRUE(Write("Diktate/2-Wort\xFC"
                      "bungen/tiere.txt",
                      "Hund\r\nKatze\r\nMaus\r\n"));
    ASSERT_TRUE(Write("Diktate/Klasse 2/hund.txt", "Ich habe einen Hund.\r\nEr bellt.\r\n"));
    const std::string sentences = "6. Trainingsmodus = S\xE4tze";
    const std::string words = "5. Trainingsmodus = W\xF6rter / Finger\xFC"
                              "bungen";
    // One case: the mode key pressed, the content of the recent-files list, and what the trainer
    // state must show afterwards.
    struct {
        const char* name;
        char mode;
        // Entries are a backslash path with "=n", n the line to start at; wordIndex is n - 1 when
        // that line exists (=2 gives 1, =3 gives 2) and 0 when it does not (=9 in a three-word
        // file).
        std::string recent; // "Bgi7\letzte.txt"
        int kind;
        std::string header;
        int wordIndex;
        std::string hint;
    } cases[] = {
        {"mode 6, a word file", '6',
         "Diktate\\2-Wort\xFC"
         "bungen\\tiere.txt=2\r\n",
         6, words, 1,
         "Diktate\\2-Wort\xFC"
         "bungen\\tiere"},
        {"mode 6, a finger file", '6',
         "Diktate\\1-Finger\xFC"
         "bungen\\a asdf.txt=1\r\n",
         5, words, 0,
         "Diktate\\1-Finger\xFC"
         "bungen\\a asdf"},
        {"mode 6, a dictation", '6', "Diktate\\Klasse 2\\hund.txt=2\r\n", 7, sentences, 1,
         "Diktate\\Klasse 2\\hund"},
        {"mode 5 without a recent file", '5', "", 5, words, 0,
         "Diktate\\1-Finger\xFC"
         "bungen\\a asdf"},
        {"mode 5, a word file", '5',
         "gone.txt=1\r\n2-Wort\xFC"
         "bungen\\tiere.txt=3\r\n",
         6, words, 2,
         "Diktate\\2-Wort\xFC"
         "bungen\\tiere"},
        {"a start line past the end", '5',
         "2-Wort\xFC"
         "bungen\\tiere.txt=9\r\n",
         6, words, 0,
         "Diktate\\2-Wort\xFC"
         "bungen\\tiere"},
    };
    for (const auto& c : cases) {
        Trainer() = TrainerState();
        CreateTrainerLists();
        Trainer().selectedProgram = 1;
        // The recent-files list is overwritten for each case, an empty string making it empty.
        ASSERT_TRUE(Write("Bgi7/letzte.txt", c.recent));
        script.clear();
        Type({Ch(c.mode), Ch(c.mode)});
        ASSERT_TRUE(Choose()) << c.name;
        const auto& t = Trainer();
        EXPECT_NE(t.lastKey, Key::Escape) << c.name;
        EXPECT_EQ(KindNumber(t.exerciseKind), c.kind) << c.name;
        // The menu returns 5 for any file-based kind, while exerciseKind tells 5, 6 or 7 apart;
        // the header comes from the file's folder, not the key, so a word file under mode 6 still
        // gets the words header.
        EXPECT_EQ(mode, std::min(c.kind, 5)) << c.name;
        EXPECT_EQ(t.record.typedLines[0], c.header) << c.name;
        EXPECT_EQ(t.wordIndex, c.wordIndex) << c.name;
        EXPECT_EQ(t.exerciseFolderHint, c.hint) << c.name;
        // File modes leave no letter set in currentText, unlike the letter drills.
        EXPECT_EQ(t.currentText, "") << c.name;
    }
}

TEST_F(TrainingModesTest, NoFileToChooseEndsTheChoiceLikeEscape) {
    // A file holding only blank lines is the only dictation, so modes 5 and 6 have nothing to
    // offer.
    ASSERT_TRUE(Write("Diktate/leer.txt", "\r\n  \r\n"));
    for (char m : {'5', '6'}) {
        // lastKey starts as a blank so Escape afterwards can only come from the menu giving up.
        Trainer().lastKey = ' ';
        Trainer().exerciseFolderHint = "old";
        script.clear();
        Type({Ch(m), Ch('\r')});
        ASSERT_TRUE(Choose()) << m;
        EXPECT_EQ(Trainer().lastKey, Key::Escape) << m;
        EXPECT_EQ(Trainer().record.typedLines[0], "") << m;
    }
}

TEST_F(TrainingModesTest, MenuScreenshot) {
    Trainer().letterCaseMode = LetterCase::Small;
    // onWait runs before each key is fed; with one key left, 3 has been read and Escape is next,
    // so the screenshot shows row 3 selected.
    onWait = [this] {
        if (script.size() == 1)
            Screenshot("training-mode-menu");
    };
    Type({Ch('3'), Ch(27)});
    ASSERT_TRUE(Choose());
    // Row 3 is selected: rows 1 to 3 white, row 4 grey, on the blue panel.
    const auto& rows = ModeMenuRows();
    // Scans a strip 20 logical units high from the text's left edge to just inside the panel's
    // right, scaled to pixels, and stops at the first white pixel.
    auto rowIsWhite = [&](int row) {
        int x0 = MenuTextX, y0 = rows[static_cast<size_t>(row - 1)].y;
        int x1 = MenuPanelRight - 2, y1 = y0 + 20;
        ScalePoint(x0, y0);
        ScalePoint(x1, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (host.Pixel(x, y) == 0xFFFFFF)
                    return true;
        return false;
    };
    EXPECT_TRUE(rowIsWhite(1));
    EXPECT_TRUE(rowIsWhite(3));
    EXPECT_FALSE(rowIsWhite(4));
}

} // namespace
