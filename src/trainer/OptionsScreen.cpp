#include "OptionsScreen.h"

#include "TrainerOptions.h"
#include "TrainerState.h"
#include "screen/ClickRegions.h"
#include "screen/KeyInput.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

#include <algorithm>
#include <functional>

namespace {

constexpr int LightGrey = 7, Black = 0, White = 15, Green = 2, Blue = 1, Magenta = 5;
constexpr int BlinkingRed = 132;
constexpr unsigned char Enter = 13, Escape = 27;

// The option each row edits and the option value of each of its screen values, left first.
struct RowField {
    std::function<int()> get;
    std::function<void(int)> set;
    std::vector<int> values;
};

template <typename Field> RowField Edit(Field TrainerOptions::*field, std::vector<int> values) {
    return {[field] { return static_cast<int>(Options().*field); },
            [field](int v) { Options().*field = static_cast<Field>(v); }, std::move(values)};
}

const std::vector<RowField>& RowFields() {
    using O = TrainerOptions;
    static const std::vector<RowField> fields = {
        Edit(&O::fingersVisible, {1, 0}),    Edit(&O::keyboardVisible, {1, 0}),
        Edit(&O::keyColours, {1, 0}),        Edit(&O::letterSize, {0, 1}),
        Edit(&O::guideLine, {1, 0}),         Edit(&O::wordSentenceMode, {0, 1}),
        Edit(&O::articleMode, {0, 1}),       Edit(&O::soundMode, {0, 1, 2}),
        Edit(&O::punctuationSpeech, {0, 1}), Edit(&O::advanceMode, {0, 1}),
        Edit(&O::letterSpeech, {0, 1}),      Edit(&O::bellOff, {0, 1}),
    };
    return fields;
}

// The index of the row's current value; -1 when the option holds none of them.
int CurrentValue(int row) {
    const RowField& f = RowFields()[static_cast<size_t>(row - 1)];
    const auto at = std::find(f.values.begin(), f.values.end(), f.get());
    return at == f.values.end() ? -1 : static_cast<int>(at - f.values.begin());
}

void SetValue(int row, int index) {
    const RowField& f = RowFields()[static_cast<size_t>(row - 1)];
    f.set(f.values[static_cast<size_t>(index)]);
}

void DrawValues(int row) {
    const OptionRowLayout& r = OptionRows()[static_cast<size_t>(row - 1)];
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
    if (row == 11)
        UpdateLetterSoundFolder();
}

void DrawLabel(int row, bool highlighted) {
    const OptionRowLayout& r = OptionRows()[static_cast<size_t>(row - 1)];
    TextColor(highlighted ? BlinkingRed : Black);
    TextBackground(LightGrey);
    GotoXY(2, r.windowRow);
    Write(r.label);
    if (row == 9) {
        GotoXY(14, r.windowRow);
        Write(r.prefix);
    }
}

void DrawFrame() {
    Window(41, 3, 77, 22);
    TextColor(Black);
    TextBackground(LightGrey);
    Write(std::string("\xDA") + std::string(11, '\xD0') + "\xC2" + std::string(5, '\xD0') +
          "Optionen" + std::string(10, '\xD0') + "\xBF");
    GotoXY(1, 2);
    for (int i = 0; i < 15; ++i)
        Write("\xB3           \xB3                       \xB3");
    Write(std::string("\xC0") + std::string(11, '\xD0') + "\xC1" + std::string(23, '\xD0') +
          "\xD9");
    TextColor(LightGrey);
    TextBackground(Black);
    Write("\xB2");
    ShadeCells(78, 4, 78, 20, 8);
    ShadeCells(42, 20, 78, 20, 8);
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
    group(2, "-----------", "-F\xFCr Griffbildschule:--");
    group(6, "-----------", "---F\xFCr Zodavuzeravaz:--");
    group(9, "-----------", "-----------------------");
    for (int row = 1; row <= 12; ++row) {
        DrawLabel(row, false);
        DrawValues(row);
    }
    TextColor(Magenta);
    TextBackground(LightGrey);
    GotoXY(14, 17);
    Write("Geschwindigkeit mit F10");
}

bool IsRowEndingKey(unsigned char key, bool extended) {
    if (extended)
        return key == ';' || key == SpecialKey::Home || key == SpecialKey::Up ||
               key == SpecialKey::PageUp || key == SpecialKey::End || key == SpecialKey::Down ||
               key == SpecialKey::PageDown || (key >= 200 && key <= 220) || key == Enter ||
               key == Escape;
    return key == Enter || key == Escape || key == 'd' || key == 'e' || key == 'f' || key == 't';
}

void MoveRow(int& row, unsigned char key, bool extended) {
    if (key == Enter || (extended && key == SpecialKey::Down))
        row = row >= 12 ? 1 : row + 1;
    else if (extended && key == SpecialKey::Up)
        row = row <= 1 ? 12 : row - 1;
    else if (extended && (key == SpecialKey::Home || key == SpecialKey::PageUp))
        row = 1;
    else if (extended && (key == SpecialKey::End || key == SpecialKey::PageDown))
        row = 12;
}

} // namespace

const std::vector<OptionRowLayout>& OptionRows() {
    static const std::vector<OptionRowLayout> rows = {
        {3, "Finger", "", {" sichtbar ", " unsichtbar "}, 0},
        {4, "Tastatur", "", {" sichtbar ", " unsichtbar "}, 0},
        {5, "Tastenfarbe", "", {" farbig ", " schwarz/wei\xDF "}, 0},
        {7, "Buchstaben", "", {" sehr gro\xDF ", " normal "}, 2},
        {8, "Hilfslinie", "", {" ein ", " aus "}, 2},
        {10, "Wort/Satz", "", {" abschreiben ", " Diktat "}, 0},
        {11, "Artikel", "", {"  mit  ", "  ohne  "}, 0},
        {12, "Diktat/Ton", "", {" Sprache ", " Tippton ", " aus "}, 0},
        {13, "Satzzeichen", "sagen:", {" immer ", "bei Fehler"}, 0},
        {14, "weiter", "", {" mit Taste ", " automatisch"}, 0},
        {15, "Buchstaben", "", {" Namen sagen ", " lautieren"}, 0},
        {16, "Weltmeister", "", {" Glocke ein ", " Glocke aus"}, 0},
    };
    return rows;
}

int OptionValueColumn(int row, int index) {
    const OptionRowLayout& r = OptionRows()[static_cast<size_t>(row - 1)];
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
        TakeClickedRow(row, 1, 12);
        MoveRow(row, t.menuKey, extended);
        DrawLabel(row, true);
        for (;;) {
            t.menuKey = ReadKey();
            extended = ExtendedKey();
            if (IsRowEndingKey(t.menuKey, extended))
                break;
            if (extended && (t.menuKey == SpecialKey::Left || t.menuKey == SpecialKey::Right)) {
                const bool right = t.menuKey == SpecialKey::Right;
                if (row == 8) {
                    auto& mode = Options().soundMode;
                    mode = std::clamp(mode + (right ? 1 : -1), 0, 2);
                } else {
                    SetValue(row, right ? 1 : 0);
                }
                DrawValues(row);
            } else if (extended && t.menuKey >= 230 && t.menuKey <= 241 && row == 8) {
                TakeClickedItem(Options().soundMode, 0, 2);
                DrawValues(row);
            }
        }
        DrawLabel(row, false);
        const unsigned char k = t.menuKey;
        if (k == Escape || (!extended && (k == 'd' || k == 'e' || k == 'f' || k == 't')))
            break;
    }
    PopMouseMenu();
    Window(1, 1, 80, 25);
    TextColor(LightGrey);
    TextBackground(Black);
    for (int r = 3; r <= 20; ++r) {
        GotoXY(41, r);
        Write(std::string(38, '\xB2'));
    }
    Window(2, 3, 39, 19);
}
