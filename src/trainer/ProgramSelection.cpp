/*
 * Draws the start screen: a shaded background with a title line and a banner, and a framed menu of
 * the six programs. Each ProgramEntry holds its number, screen row, padded text, hot key and
 * description. DrawProgramEntries highlights the entry whose number equals
 * Trainer().selectedProgram and also resets the dictation and hidden-text flags. ProgramHotKey
 * maps a pressed key to the hot key of an entry.
 */
#include "ProgramSelection.h"

#include "TrainerState.h"
#include "common/CharCase.h"
#include "common/Publisher.h"
#include "screen/Colours.h"
#include "screen/FrameLine.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

using namespace Colour;

const ProgramEntry (&ProgramEntries())[6] {
    // Entries sit on every second row from 3, with a gap before the entry on row 13; each
    // description goes on the row below its entry.
    static const ProgramEntry entries[6] = {
        {1, 3, "    Zodavuzeravaz          ", 'f', "Finger-Trainer"},
        {2, 5, "    Griffbildschule        ", 't', "Tastatur-Trainer"},
        {3, 7, "    Devededirozod          ", 'd', "Diktat-Trainer"},
        {4, 9, "    Fortschritt            ", 'v', "Lernverlauf ansehen"},
        {5, 13, "    Editor            ", 'e', "Diktate schreiben"},
        {6, 15, "    Optionen               ", 'o', "Einstellungen"},
    };
    return entries;
}

char ProgramHotKey(unsigned char key) {
    // The key goes through LowerChar before it is compared with the stored hot keys. The result is
    // 0 when no entry matches.
    const unsigned char lower = LowerChar(key);
    for (const ProgramEntry& e : ProgramEntries())
        if (lower == static_cast<unsigned char>(e.hotKey))
            return e.hotKey;
    return 0;
}

const std::string& VersionText() {
    static const std::string version = " 1.0   ";
    return version;
}

std::string BannerText() {
    return "  Zelvorin  \x95  " + PublisherLine() + "  ";
}

void ShowTitleScreen() {
    Window(1, 1, 80, 25);
    TextBackground(Black);
    TextColor(LightGrey);
    ClrScr();
    const std::string shade(80, Frame::Shade);
    for (int row = 1; row <= 25; ++row) {
        GotoXY(1, row);
        Write(shade);
    }
    TextColor(LightGreen);
    TextBackground(Black);
    const std::string banner = BannerText();
    // Centres the banner on the bottom row. A 40-byte banner, for example, starts at column (80 -
    // 40) / 2 + 1 = 21.
    GotoXY(static_cast<int>(80 - banner.size()) / 2 + 1, 25);
    Write(banner);
    GotoXY(1, 1);
    TextBackground(Cyan);
    TextColor(Black);
    Write("  Programm:  ");
    TextColor(Red);
    Write("Zelvorin");
    Write(VersionText());
    TextColor(Black);
    Write("O = Optionen  ESC = Ende  F1 = Hilfe   ");
}

void ShowProgramSelection() {
    ShowTitleScreen();
    TextColor(Yellow);
    TextBackground(Red);
    // The window is 37 columns wide. Blank, corner, 7 lines, the 19-character title, 7 lines,
    // corner and blank make 37. The side rows use 1 + 1 + 33 + 1 + 1 columns.
    Window(2, 3, 38, 21);
    using namespace Frame;
    Write(FrameLine()
              .Text(" ")
              .Add(TopLeft)
              .Lines(7)
              .Text("  Programm-Auswahl ")
              .Lines(7)
              .Add(TopRight)
              .Text(" ")
              .str());
    for (int i = 0; i < 15; ++i) {
        TextColor(Yellow);
        TextBackground(Red);
        Write(FrameLine().Text(" ").Add(Vertical).str());
        TextBackground(Blue);
        Write(std::string(33, ' '));
        TextBackground(Red);
        Write(FrameLine().Add(Vertical).Text(" ").str());
    }
    Write(FrameLine().Text(" ").Add(BottomLeft).Lines(33).Add(BottomRight).Text(" ").str());
    // The shadow takes the column right of the menu and the row below it.
    ShadeCells(39, 4, 39, 20, DarkGrey);
    ShadeCells(3, 20, 39, 20, DarkGrey);
    DrawProgramEntries();
}

void DrawProgramEntries() {
    auto& t = Trainer();
    t.dictationMode = false;
    t.textHidden = false;
    for (const ProgramEntry& e : ProgramEntries()) {
        const bool selected = e.number == t.selectedProgram;
        TextColor(selected ? Black : Yellow);
        TextBackground(selected ? LightGrey : Blue);
        GotoXY(6, e.row);
        Write(e.text);
        // The key in front of the name, and what the entry is below it.
        TextColor(selected ? Blue : White);
        // Each text begins with four blanks, so the hot key written at column 7 falls on a blank
        // inside the highlighted text.
        GotoXY(7, e.row);
        Write(std::string(1, e.hotKey));
        TextColor(LightGrey);
        TextBackground(Blue);
        GotoXY(10, e.row + 1);
        Write(e.description);
    }
}
