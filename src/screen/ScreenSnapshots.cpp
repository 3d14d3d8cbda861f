#include "ScreenSnapshots.h"

#include "ScreenHost.h"
#include "ScreenState.h"

namespace {
bool ValidSlot(int slot) {
    return slot >= 1 && slot <= 6;
}
} // namespace

bool ScreenSaved(int slot) {
    return ValidSlot(slot) && Screen().Slots[slot].has_value();
}

void SaveScreen(int slot) {
    auto& s = Screen();
    if (!ValidSlot(slot) || !s.Host)
        return;
    const QImage& store = s.Host->BackStore();
    // Created with the client size on first use; a later resize does not resize it.
    if (!s.Slots[slot])
        s.Slots[slot] = TiledImage(store.size(), qRgb(0, 0, 0));
    s.Slots[slot]->Store(store, store.rect());
    // The record of the cells travels with the pixels, so that it tells what is on screen.
    s.SlotCells[slot] = s.Cells;
}

void RestoreScreen(int slot, bool release) {
    auto& s = Screen();
    if (!ValidSlot(slot) || !s.Host || !s.Slots[slot])
        return;
    QImage& store = s.Host->BackStore();
    s.Slots[slot]->CopyTo(store, store.rect());
    s.Host->Present(store.rect());
    if (s.SlotCells[slot].size() == s.Cells.size())
        s.Cells = s.SlotCells[slot];
    if (release) {
        s.Slots[slot].reset();
        s.SlotCells[slot].clear();
    }
}

void ReleaseScreen(int slot) {
    if (ValidSlot(slot)) {
        Screen().Slots[slot].reset();
        Screen().SlotCells[slot].clear();
    }
}

void ReleaseAllScreens() {
    for (auto& slot : Screen().Slots)
        slot.reset();
    for (auto& cells : Screen().SlotCells)
        cells.clear();
}
