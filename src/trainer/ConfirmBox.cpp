#include "ConfirmBox.h"

#include "TrainerState.h"
#include "screen/ClickRegions.h"
#include "screen/KeyInput.h"
#include "screen/TextScreen.h"

bool& ConfirmNo() {
    static bool no = false;
    return no;
}

void ConfirmBoxTop() {
    TextColor(15);
    TextBackground(4);
    Window(21, 10, 60, 15);
    if (Trainer().keyRowCode == 4)
        GotoXY(1, 2);
    WriteLn(std::string(" \xDA") + std::string(35, '\xD0') + "\xBF ");
}

void ConfirmBox() {
    Write(" \xB3 Sind Sie sicher?      ");
    TextBackground(0);
    Write("Ja");
    TextBackground(4);
    Write("    ");
    TextBackground(0);
    Write("Nein");
    TextBackground(4);
    WriteLn("  \xB3 ");
    WriteLn(std::string(" \xC0") + std::string(35, '\xD0') + "\xD9 ");
    TextBackground(0);
    CursorOn();
    GotoXY(26, 3);
    bool no = false;
    LoadMouseMenu("", "frage.mtb");
    for (;;) {
        const unsigned char key = ReadKey();
        const bool extended = ExtendedKey();
        if (extended && key == SpecialKey::Left) {
            no = false;
            GotoXY(26, 3);
        } else if (extended && key == SpecialKey::Right) {
            no = true;
            GotoXY(32, 3);
        } else if (key == 13) {
            break;
        } else if (key == 27 || key == 'n' || key == 'N') {
            no = true;
            break;
        } else if (key == 'j' || key == 'J') {
            no = false;
            break;
        }
    }
    PopMouseMenu();
    ConfirmNo() = no;
    if (Trainer().keyRowCode == 4 && !no)
        ResetWordList();
    CursorOff();
}
