#include "RunTrainer.h"

#include "screen/KeyInput.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"

// A first screen until the program selection exists: a framed box, the colours, and the keys
// typed echoed back. Escape leaves.
namespace {

void Frame(int x1, int y1, int x2, int y2) {
    GotoXY(x1, y1);
    Write(std::string(1, '\xDA') + std::string(x2 - x1 - 1, '\xD0') + '\xBF');
    for (int y = y1 + 1; y < y2; ++y) {
        GotoXY(x1, y);
        Write('\xB3');
        GotoXY(x2, y);
        Write('\xB3');
    }
    GotoXY(x1, y2);
    Write(std::string(1, '\xC0') + std::string(x2 - x1 - 1, '\xD0') + '\xD9');
}

} // namespace

void RunTrainer() {
    Screen().AnsiTexts = true;
    TextBackground(1);
    ClrScr();
    TextColor(15);
    Frame(10, 3, 71, 22);
    ShadeCells(11, 23, 72, 23, 7);
    ShadeCells(72, 4, 72, 23, 7);
    GotoXY(30, 4);
    TextColor(14);
    Write("Zelvorin \x96 Tastschreiben");
    for (int c = 0; c < 16; ++c) {
        GotoXY(14 + (c / 8) * 28, 6 + c % 8);
        TextColor(c);
        TextBackground(c == 1 ? 0 : 1);
        Write(std::to_string(c) + ": \xC4pfel \xFC"
                                  "ber \xD6l, Stra\xDF"
                                  "e");
    }
    TextBackground(1);
    TextColor(7);
    GotoXY(14, 15);
    Write("Tippe etwas (Esc beendet):");
    GotoXY(14, 17);
    TextColor(15);
    CursorOn();
    for (;;) {
        const unsigned char key = ReadKey();
        if (key == 27 && !ExtendedKey())
            break;
        if (key == 13 && !ExtendedKey()) {
            GotoXY(14, 17);
            Write(std::string(54, ' '));
            GotoXY(14, 17);
            continue;
        }
        if (ExtendedKey()) {
            Write(std::string("<") + static_cast<char>(key) + ">");
        } else if (key == 8) {
            Write("\b");
            Write(" ");
            Write("\b");
        } else {
            Write(static_cast<char>(key));
        }
        if (Screen().CursorX / Screen().CellWidth >= 68) {
            GotoXY(14, 17);
        }
    }
    CursorOff();
}
