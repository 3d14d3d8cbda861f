#pragma once
// Whole-window snapshots in slots 1 to 6.
#include <QImage>

void SaveScreen(int slot);
void RestoreScreen(int slot, bool release);
void ReleaseScreen(int slot);
// The slot's image, or nullptr when the slot is empty or out of range.
QImage* ScreenSlot(int slot);
void ReleaseAllScreens();
