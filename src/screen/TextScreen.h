#pragma once
// The text-mode operations of the emulated 80x25 screen. Cells are 1-based (column x, row y)
// and relative to the current text window. Every operation draws at once into the host's back
// store and presents the damaged rectangle.
#include "ScreenState.h"

#include <string>
#include <vector>

class ScreenHost;

void InitScreen(ScreenHost* host, const PictureList* pictures);
void Window(int x1, int y1, int x2, int y2);
void GotoXY(int x, int y);
void ClrScr();
void TextColor(int c);
void TextBackground(int c);
void CursorOn();
void CursorOff();
void ShadeCells(int x1, int y1, int x2, int y2, int c);
QFont SaveFont();
void RestoreFont(const QFont& font);
int FoldValue(int a, int b);

// Values as Write shows them: integers in decimal, characters as themselves, reals in the
// general format, texts as they are.
std::string ScreenText(int value);
std::string ScreenText(long value);
std::string ScreenText(char value);
std::string ScreenText(unsigned char value);
std::string ScreenText(double value);
std::string ScreenText(const std::string& value);
std::string ScreenText(const char* value);

void WriteTexts(const std::vector<std::string>& values);
void WriteLnTexts(const std::vector<std::string>& values);

template <typename... Values> void Write(const Values&... values) {
    WriteTexts({ScreenText(values)...});
}
template <typename... Values> void WriteLn(const Values&... values) {
    WriteLnTexts({ScreenText(values)...});
}

// Font sizes from the plane width (also used when graphics mode ends).
void ComputeFontSizes();
// Rebuilds FontList from the host's installed fonts.
void BuildFontList();
