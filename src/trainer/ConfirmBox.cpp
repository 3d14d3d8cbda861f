/*
 * Draws a red yes/no box in the text window at columns 21 to 60, rows 10 to 15, and stores the
 * answer in Trainer().confirmNo. ConfirmBoxTop must come first, then the caller's question lines,
 * then ConfirmBox; with keyRowCode 4 a yes also resets the word list.
 */
#include "ConfirmBox.h"

#include "TrainerState.h"
#include "screen/ClickRegions.h"
#include "screen/Colours.h"
#include "screen/FrameLine.h"
#include "screen/KeyInput.h"
#include "screen/TextScreen.h"

using namespace Colour;

void ConfirmBoxTop() {
    TextColor(White);
    TextBackground(Red);
    Window(21, 10, 60, 15);
    if (Trainer().keyRowCode == 4)
        GotoXY(1, 2);
    WriteLn(
        FrameLine().Text(" ").Add(Frame::TopLeft).Lines(35).Add(Frame::TopRight).Text(" ").str());
}

void ConfirmBox() {
    Write(FrameLine().Text(" ").Add(Frame::Vertical).Text(" Sind Sie sicher?      ").str());
    TextBackground(Black);
    Write("Ja");
    TextBackground(Red);
    Write("    ");
    TextBackground(Black);
    Write("Nein");
    TextBackground(Red);
    WriteLn(FrameLine().Blanks(2).Add(Frame::Vertical).Text(" ").str());
    WriteLn(FrameLine()
                .Text(" ")
                .Add(Frame::BottomLeft)
                .Lines(35)
                .Add(Frame::BottomRight)
                .Text(" ")
                .str());
    TextBackground(Black);
    CursorOn();
    GotoXY(26, 3);
    // The answer line's fields start at column 26 ("Ja") and 32 ("Nein"), since one blank, the
    // frame and the 23-character question fill columns 1 to 25. The arrows only move between the
    // fields; Enter takes the current one, Escape or n means no, j means yes.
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
        } else if (key == Key::Enter) {
            break;
        } else if (key == Key::Escape || key == 'n' || key == 'N') {
            no = true;
            break;
        } else if (key == 'j' || key == 'J') {
            no = false;
            break;
        }
    }
    PopMouseMenu();
    Trainer().confirmNo = no;
    if (Trainer().keyRowCode == 4 && !no)
        ResetWordList();
    CursorOff();
}
