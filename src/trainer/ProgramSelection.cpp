#include "ProgramSelection.h"

#include "TrainerState.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

namespace {
constexpr int Black = 0, Blue = 1, Cyan = 3, Red = 4, LightGrey = 7, LightGreen = 10, Yellow = 14;
}

const ProgramEntry (&ProgramEntries())[5] {
    static const ProgramEntry entries[5] = {
        {1, 3, "    Zodavuzeravaz          ", 'f'},  {2, 5, "    Griffbildschule        ", 't'},
        {3, 7, "    Devededirozod          ", 'd'},  {5, 13, "    Editor            ", 'e'},
        {6, 15, "    Optionen               ", 'o'},
    };
    return entries;
}

const std::string& VersionText() {
    static const std::string version = " 1.0   ";
    return version;
}

void ShowTitleScreen() {
    Window(1, 1, 80, 25);
    TextBackground(Black);
    TextColor(LightGrey);
    ClrScr();
    const std::string shade(80, '\xB2');
    for (int row = 1; row <= 25; ++row) {
        GotoXY(1, row);
        Write(shade);
    }
    TextColor(LightGreen);
    TextBackground(Black);
    GotoXY(1, 25);
    Write("  Zelvorin \x96 Tastschreiben mit Diktat  \x95  Q.K. Lernsoftware  \x95  "
          "f\xFCr Schule und Zuhause  ");
    GotoXY(1, 1);
    TextBackground(Cyan);
    TextColor(Black);
    Write("  Programm:  ");
    TextColor(Red);
    Write("Zelvorin");
    Write(VersionText());
    TextColor(Black);
    Write("O = Optionen  ESC = Ende               ");
}

void ShowProgramSelection() {
    ShowTitleScreen();
    TextColor(Yellow);
    TextBackground(Red);
    Window(2, 3, 38, 21);
    Write(std::string(" \xDA") + std::string(7, '\xD0') + "  Programm-Auswahl " +
          std::string(7, '\xD0') + "\xBF ");
    for (int i = 0; i < 15; ++i) {
        TextColor(Yellow);
        TextBackground(Red);
        Write(" \xB3");
        TextBackground(Blue);
        Write(std::string(33, ' '));
        TextBackground(Red);
        Write("\xB3 ");
    }
    Write(std::string(" \xC0") + std::string(33, '\xD0') + "\xD9 ");
    ShadeCells(39, 4, 39, 20, 8);
    ShadeCells(3, 20, 39, 20, 8);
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
    }
}
