/*
 * Draws the options window on the right of the screen and runs its key loop, in which each row
 * edits one number of Options(). The rows' layout lives in OptionRows, which both the drawing code
 * and OptionValueColumn use, so value positions and column arithmetic agree. RunOptionsScreen
 * keeps the current row in Trainer().optionsRow and the last key in Trainer().menuKey. An inner
 * loop changes values until a row-ending key arrives; the outer loop then either moves to another
 * row or leaves. F9 opens the learner dialog on top of the screen. On leaving, the window area is
 * covered with shade again and the text window is set back to the left panel.
 */
#include "OptionsScreen.h"

#include "LearnerDialog.h"
#include "TrainerOptions.h"
#include "TrainerState.h"
#include "screen/ClickRegions.h"
#include "screen/Colours.h"
#include "screen/FrameLine.h"
#include "screen/KeyInput.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

#include <algorithm>

namespace {

using namespace Colour;
using Key::Enter;
using Key::Escape;
constexpr int RowCount = 12;
// Rows with a rule of their own: three values stepped by Left and Right; "sagen:" highlighted
// with the label; the letter-sound folder follows the value.
constexpr int SoundRow = 8, PunctuationRow = 9, LetterSpeechRow = 11;

const OptionRowLayout& Row(int row) {
    // Rows are numbered from 1, so row 1 is element 0.
    return OptionRows()[static_cast<size_t>(row - 1)];
}

// The index of the row's current value; -1 when the option holds none of them.
int CurrentValue(int row) {
    const OptionRowLayout& r = Row(row);
    const auto at =
        std::find(r.optionValues.begin(), r.optionValues.end(), OptionNumber(Options(), r.line));
    return at == r.optionValues.end() ? -1 : static_cast<int>(at - r.optionValues.begin());
}

void SetValue(int row, int index) {
    const OptionRowLayout& r = Row(row);
    // index picks from optionValues. On the "Finger" row, for example, index 1 stores 0, the value
    // shown as " unsichtbar ".
    SetOptionNumber(Options(), r.line, r.optionValues[static_cast<size_t>(index)]);
}

void DrawValues(int row) {
    const OptionRowLayout& r = Row(row);
    // With current at -1, no value is drawn in the selected colours.
    const int current = CurrentValue(row);
    GotoXY(14, r.windowRow);
    if (!r.prefix.empty()) {
        TextColor(Black);
        TextBackground(LightGrey);
        Write(r.prefix);
    }
    for (size_t i = 0; i < r.values.size(); ++i) {
        GotoXY(OptionValueColumn(row, static_cast<int>(i)), r.windowRow);
        const bool selected = static_cast<int>(i) == current;
        TextColor(selected ? White : Black);
        TextBackground(selected ? Green : LightGrey);
        Write(r.values[i]);
    }
    if (row == LetterSpeechRow)
        UpdateLetterSoundFolder();
}

void DrawLabel(int row, bool highlighted) {
    const OptionRowLayout& r = Row(row);
    // The highlighted row's label blinks red; every other label is black.
    TextColor(highlighted ? Blink + Red : Black);
    TextBackground(LightGrey);
    GotoXY(2, r.windowRow);
    Write(r.label);
    if (row == PunctuationRow) {
        GotoXY(14, r.windowRow);
        Write(r.prefix);
    }
}

void DrawFrame() {
    using namespace Frame;
    // The window is 37 columns wide. The top line is a corner, 11 lines, a tee, 5 lines, the
    // 8-letter title, 10 lines and a corner, which makes 37.
    Window(41, 3, 77, 22);
    TextColor(Black);
    TextBackground(LightGrey);
    Write(FrameLine()
              .Add(TopLeft)
              .Lines(11)
              .Add(TeeDown)
              .Lines(5)
              .Text("Optionen")
              .Lines(10)
              .Add(TopRight)
              .str());
    GotoXY(1, 2);
    // Labels fill the 11 columns left of the inner vertical, which stands in column 13, so values
    // start at column 14 in the 23 columns to its right.
    const std::string side =
        FrameLine().Add(Vertical).Blanks(11).Add(Vertical).Blanks(23).Add(Vertical).str();
    for (int i = 0; i < 15; ++i)
        Write(side);
    Write(FrameLine().Add(BottomLeft).Lines(11).Add(TeeUp).Lines(23).Add(BottomRight).str());
    TextColor(LightGrey);
    TextBackground(Black);
    Write(std::string(1, Shade));
    // The drop shadow sits one column right of the frame and one row below it.
    ShadeCells(78, 4, 78, 20, DarkGrey);
    ShadeCells(42, 20, 78, 20, DarkGrey);
}

void DrawContents() {
    auto group = [](int row, const char* left, const char* right) {
        TextColor(Blue);
        TextBackground(LightGrey);
        GotoXY(2, row);
        Write(left);
        GotoXY(14, row);
        Write(right);
    };
    // The group headings use rows 2, 6 and 9, which sit between the option rows.
    group(2, "-----------", "-F\xFCr Griffbildschule:--");
    group(6, "-----------", "---F\xFCr Zodavuzeravaz:--");
    group(9, "-----------", "----Lernende mit F9----");
    for (int row = 1; row <= RowCount; ++row) {
        DrawLabel(row, false);
        DrawValues(row);
    }
    TextColor(Magenta);
    TextBackground(LightGrey);
    GotoXY(14, 17);
    Write("Geschwindigkeit mit F10");
}

// Keys that end the inner loop. Plain keys: Enter, Escape and the letters d, e, f and t. Extended
// keys: ';', the moving keys, the click codes of a row, Enter and Escape.
bool IsRowEndingKey(unsigned char key, bool extended) {
    if (extended)
        return key == ';' || key == SpecialKey::Home || key == SpecialKey::Up ||
               key == SpecialKey::PageUp || key == SpecialKey::End || key == SpecialKey::Down ||
               key == SpecialKey::PageDown ||
               (key >= ClickCode::RowFirst && key <= ClickCode::RowLast) || key == Enter ||
               key == Escape;
    return key == Enter || key == Escape || key == 'd' || key == 'e' || key == 'f' || key == 't';
}

void MoveRow(int& row, unsigned char key, bool extended) {
    // Movement wraps round: Down on row 12 gives row 1, and Up on row 1 gives row 12.
    if (key == Enter || (extended && key == SpecialKey::Down))
        row = row >= RowCount ? 1 : row + 1;
    else if (extended && key == SpecialKey::Up)
        row = row <= 1 ? RowCount : row - 1;
    else if (extended && (key == SpecialKey::Home || key == SpecialKey::PageUp))
        row = 1;
    else if (extended && (key == SpecialKey::End || key == SpecialKey::PageDown))
        row = RowCount;
}

} // namespace

const std::vector<OptionRowLayout>& OptionRows() {
    // Each entry gives the window row, label, prefix, shown values, gap, options-file line, and
    // the stored value for each shown value, left first.
    static const std::vector<OptionRowLayout> rows = {
        {3, "Finger", "", {" sichtbar ", " unsichtbar "}, 0, 4, {1, 0}},
        {4, "Tastatur", "", {" sichtbar ", " unsichtbar "}, 0, 2, {1, 0}},
        {5, "Tastenfarbe", "", {" farbig ", " schwarz/wei\xDF "}, 0, 14, {1, 0}},
        {7, "Buchstaben", "", {" sehr gro\xDF ", " normal "}, 2, 9, {0, 1}},
        {8, "Hilfslinie", "", {" ein ", " aus "}, 2, 10, {1, 0}},
        {10, "Wort/Satz", "", {" abschreiben ", " Diktat "}, 0, 7, {0, 1}},
        {11, "Artikel", "", {"  mit  ", "  ohne  "}, 0, 8, {0, 1}},
        {12, "Diktat/Ton", "", {" Sprache ", " Tippton ", " aus "}, 0, 1, {0, 1, 2}},
        {13, "Satzzeichen", "sagen:", {" immer ", "bei Fehler"}, 0, 5, {0, 1}},
        {14, "weiter", "", {" mit Taste ", " automatisch"}, 0, 11, {0, 1}},
        {15, "Buchstaben", "", {" Namen sagen ", " lautieren"}, 0, 12, {0, 1}},
        {16, "Weltmeister", "", {" Glocke ein ", " Glocke aus"}, 0, 13, {0, 1}},
    };
    return rows;
}

int OptionValueColumn(int row, int index) {
    const OptionRowLayout& r = Row(row);
    // Example: the "Satzzeichen" row has the 6-character prefix "sagen:", so value 0 starts at
    // column 20 and value 1 at 20 + 7 + 0 = 27.
    int col = 14 + static_cast<int>(r.prefix.size());
    for (int i = 0; i < index; ++i)
        col += static_cast<int>(r.values[static_cast<size_t>(i)].size()) + r.gap;
    return col;
}

void RunOptionsScreen() {
    auto& t = Trainer();
    t.keyRowCode = 0;
    DrawFrame();
    DrawContents();
    t.optionsVisited = true;
    LoadMouseMenu("", "tastatur.mop");
    int& row = t.optionsRow;
    bool extended = false; // the key that opened the screen is a plain one
    for (;;) {
        // TakeClickedRow may set the row first. MoveRow then applies the key that ended the last
        // row. On entry that key is the one that opened the screen, treated as plain, so the row
        // stays where it was left unless the key was Enter.
        TakeClickedRow(row, 1, RowCount);
        MoveRow(row, t.menuKey, extended);
        DrawLabel(row, true);
        for (;;) {
            t.menuKey = ReadKey();
            extended = ExtendedKey();
            if (IsRowEndingKey(t.menuKey, extended))
                break;
            if (extended && t.menuKey == SpecialKey::F9) {
                RunLearnerDialog();
                // The loop goes on with the same row; the dialog does not end the row.
                continue;
            }
            if (extended && (t.menuKey == SpecialKey::Left || t.menuKey == SpecialKey::Right)) {
                const bool right = t.menuKey == SpecialKey::Right;
                if (row == SoundRow) {
                    // Any number may stand in the file: step in 64 bits, 2147483647 + 1
                    // must not wrap round to a negative value.
                    auto& mode = Options().soundMode;
                    mode = static_cast<SoundMode>(
                        std::clamp(static_cast<long long>(mode) + (right ? 1 : -1), 0LL, 2LL));
                } else {
                    // Two-value rows are set directly: Left picks the left value and Right picks
                    // the right one.
                    SetValue(row, right ? 1 : 0);
                }
                DrawValues(row);
            } else if (extended && t.menuKey >= 230 && t.menuKey <= 241 && row == SoundRow) {
                int mode = static_cast<int>(Options().soundMode);
                if (TakeClickedItem(mode, 0, 2))
                    Options().soundMode = static_cast<SoundMode>(mode);
                DrawValues(row);
            }
        }
        DrawLabel(row, false);
        const unsigned char k = t.menuKey;
        // Only Escape and the plain letters d, e, f and t leave the screen. Enter and the moving
        // keys go round to another row.
        if (k == Escape || (!extended && (k == 'd' || k == 'e' || k == 'f' || k == 't')))
            break;
    }
    PopMouseMenu();
    Window(1, 1, 80, 25);
    TextColor(LightGrey);
    TextBackground(Black);
    // Covers screen rows 3 to 20, columns 41 to 78, with shade, frame and shadow included, before
    // the left panel's window is restored.
    for (int r = 3; r <= 20; ++r) {
        GotoXY(41, r);
        Write(std::string(38, Frame::Shade));
    }
    Window(2, 3, 39, 19);
}
