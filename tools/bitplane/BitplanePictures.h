#pragma once
// The SVG pictures of the program folder's "bitplane\": keyboards, fingers, circles and the
// function-key legend. The keyboards are laid out from the trainer's key table.
#include <string>
#include <vector>

struct BitplaneFile {
    std::string name; // file name inside "bitplane"
    std::string svg;
};

// Keyboard n (0..10): 0 to 5 plain, 6 to 10 coloured by finger; n mod 5 (5 for 5 and 10) is the
// training mode whose letters stand out, 0 none.
std::string KeyboardSvg(int n);
// Finger pictures 0..5: at rest, thumb, fingertip on a key, little finger on shift, spare, and
// the empty-key patch (all transparent, so drawing it shows what lies under it).
std::string FingerSvg(int n);
// Circle (0) and filled circle (5) of the finger trainer.
std::string CircleSvg(int n);
// The legend of the function keys; soundOn selects "f-tasten.wmf", else "f-tastenaus.wmf".
std::string LegendSvg(bool soundOn);

std::vector<BitplaneFile> AllBitplaneFiles();
