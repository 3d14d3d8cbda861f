#pragma once
// Whole-window snapshots in slots 1 to 6.

void SaveScreen(int slot);
void RestoreScreen(int slot, bool release);
void ReleaseScreen(int slot);
// Whether the slot holds a screen.
bool ScreenSaved(int slot);
void ReleaseAllScreens();
