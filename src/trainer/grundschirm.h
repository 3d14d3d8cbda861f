#pragma once
// The exercise screen of one training run: its picture slots, the read position in the chosen
// exercise files and what the run must give back at its end. Created and freed by RunTraining.
#include "SoundMode.h"

#include <QImage>
#include <QSize>
#include <array>
#include <string>
#include <vector>

constexpr int PictureSlots = 28;

struct grundschirm {
    // Picture files by slot (program-folder relative, "bitplane\..."); empty slots draw nothing.
    // 11..16 finger pictures or circles, 17..27 keyboard pictures.
    std::array<std::string, PictureSlots> pictures;
    std::string legend; // "bitplane\f-tasten.wmf" or "bitplane\f-tastenaus.wmf" when drawn
    // The slots' pictures rendered for one window size with black made see-through: rendered on
    // first use, so an animation step only copies.
    struct Rendering {
        QImage image;
        // See-through everywhere: the patch, which only restores what lies under it.
        bool blank = false;
    };
    std::array<Rendering, PictureSlots> rendered;
    QImage renderedLegend;
    std::string renderedLegendName;
    QSize renderedFor;
    int shownKeyboard = -1; // keyboard picture number on screen, -1 none
    bool randomLetters = true;
    std::vector<std::string> fileLines;
    int lineIndex = 0, lastLine = 0, charPosition = 0;
    std::vector<std::string> chosenFiles;
    int trainingMode = 1; // 1..5, 6 for a dictation run: picks the keyboard picture
    int bellX = 580, bellY = 0;
    bool bellPlayed = false; // the bell rings once per run
    SoundMode savedSoundMode = SoundMode::Speech;
    // A dictation run hides fingers and text and speaks; these come back at its end.
    bool savedFingersVisible = false, savedTextHidden = false;
};
