#pragma once
// The bell animation of the keyboard trainer ("bitplane\Glocke"): a golden school bell that
// swings and rings, its chime, and the control file that sets them in order.
#include <QImage>
#include <string>
#include <vector>

constexpr int BellFrameWidth = 120, BellFrameHeight = 60; // the 60 x 30 box at twice the size
// The swing angles of the frames "glocke00.png" onward (degrees, positive to the right).
const std::vector<double>& BellAngles();
std::string BellFrameName(int n);
// Frame n on black; its visible parts hold no pure black, so they survive transparent drawing.
QImage BellFrame(int n);
// 16-bit mono samples at BellSoundRate of a soft two-strike chime.
constexpr int BellSoundRate = 22050;
std::string BellSoundSamples();
constexpr const char* BellSoundName = "glocke.wav";
// The lines of "steuer.txt": entry 10 is the chime, so a start at 10 rings at once and each
// later pass (from entry 0) wobbles a little and rings again.
std::vector<std::string> BellControlLines();
