#pragma once
// Names of the colour numbers that TextColor, TextBackground and the palette take.
namespace Colour {
constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
              LightGrey = 7, DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
              LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;
// The palette entry of the graphics plane's background.
constexpr int GraphicsBackground = 16;
// Added to a text colour: the blink attribute, drawn italic and underlined.
constexpr int Blink = 128;
} // namespace Colour
