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
    char hotKey;             // shown in front of the name, so a child knows what to press
    const char* description; // what it is, on the row below
};
// The key and what it starts: a hot key's capital counts too (Caps Lock must not block a child).
// 0 when the key starts nothing.
char ProgramHotKey(unsigned char key);
const ProgramEntry (&ProgramEntries())[6];
// The version shown on the title line.
const std::string& VersionText();
// The line at the foot of the title screen: the program, its publisher and their contact data;
// at most 80 cells.
std::string BannerText();
