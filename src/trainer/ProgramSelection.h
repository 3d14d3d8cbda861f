#pragma once
// The title screen and the program-selection box.
#include <string>

void ShowTitleScreen();
void ShowProgramSelection();
void DrawProgramEntries();

struct ProgramEntry {
    int number; // selectedProgram value
    int row;    // row in the box window (2, 3, 38, 21)
    const char* text;
    char hotKey;
};
const ProgramEntry (&ProgramEntries())[5];
// The version shown on the title line.
const std::string& VersionText();
// The line at the foot of the title screen: the program, its publisher and their contact data;
// at most 80 cells.
std::string BannerText();
