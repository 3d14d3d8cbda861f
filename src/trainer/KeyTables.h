#pragma once
// Where each key lies and which finger types it, for the keyboard trainer's pictures and the
// finger trainer's drawn hands. The build-time picture generator includes this header too, so
// the keyboard pictures and the coordinates the trainer draws at come from the same numbers.
// Characters are Windows-1252 bytes in their upper-case form; coordinates are logical (640x480).
// Header only and free of Qt, so the generator needs nothing else.
#include <array>
#include <optional>
#include <string_view>

namespace KeyTables {

// Rows by the y of their keys; the finger's home position is always in the home row.
constexpr int NumberRowY = 272, TopRowY = 310, HomeRowY = 352, BottomRowY = 394;

struct KeyPlace {
    unsigned char ch;
    int keyX, keyY, homeX;
};

inline constexpr std::array<KeyPlace, 59> Keys{{
    {'1', 64, 272, 98},    {'!', 64, 272, 98},    {'2', 105, 272, 98},   {'"', 105, 272, 98},
    {'3', 146, 272, 139},  {0xA7, 146, 272, 139}, {'4', 187, 272, 180},  {'$', 187, 272, 180},
    {'5', 228, 272, 221},  {'%', 228, 272, 221},  {'6', 269, 272, 221},  {'&', 269, 272, 221},
    {'7', 310, 272, 344},  {'/', 310, 272, 344},  {'8', 351, 272, 344},  {'(', 351, 272, 344},
    {'9', 392, 272, 385},  {')', 392, 272, 385},  {'0', 433, 272, 426},  {'=', 433, 272, 426},
    {0xDF, 474, 272, 467}, {'?', 474, 272, 467},  {'Q', 88, 310, 98},    {'W', 129, 310, 139},
    {'E', 170, 310, 180},  {'R', 211, 310, 221},  {'T', 250, 310, 221},  {'Z', 290, 310, 344},
    {'U', 334, 310, 344},  {'I', 375, 310, 385},  {'O', 416, 310, 426},  {'P', 457, 310, 467},
    {0xDC, 496, 310, 467}, {'*', 538, 310, 467},  {'+', 538, 310, 467},  {'A', 98, 352, 98},
    {'S', 139, 352, 139},  {'D', 180, 352, 180},  {'F', 221, 352, 221},  {'G', 262, 352, 221},
    {'H', 303, 352, 344},  {'J', 344, 352, 344},  {'K', 385, 352, 385},  {'L', 426, 352, 426},
    {0xD6, 467, 352, 467}, {0xC4, 508, 352, 467}, {'\'', 549, 352, 467}, {'Y', 119, 394, 98},
    {'X', 160, 394, 139},  {'C', 201, 394, 180},  {'V', 242, 394, 221},  {'B', 283, 394, 221},
    {'N', 324, 394, 344},  {'M', 365, 394, 344},  {',', 406, 394, 385},  {';', 406, 394, 385},
    {'.', 447, 394, 426},  {':', 447, 394, 426},  {'-', 488, 394, 467},
}};

struct Fingertip {
    unsigned char ch;
    int circleX, circleY;
    bool guideLine;
    int lineX, lineY;
};

inline constexpr std::array<Fingertip, 60> Fingertips{{
    {'1', 81, 275, true, 115, 370},   {'!', 81, 275, true, 115, 370},
    {'2', 123, 270, true, 117, 365},  {'"', 123, 270, true, 117, 365},
    {'3', 165, 265, true, 159, 360},  {0xA7, 165, 265, true, 159, 360},
    {'4', 207, 260, true, 201, 355},  {'$', 207, 260, true, 201, 355},
    {'5', 249, 260, true, 241, 355},  {'%', 249, 260, true, 241, 355},
    {'6', 291, 260, true, 241, 355},  {'&', 291, 260, true, 241, 355},
    {'7', 367, 260, true, 401, 355},  {'/', 367, 260, true, 401, 355},
    {'8', 409, 260, true, 403, 355},  {'(', 409, 260, true, 403, 355},
    {'9', 451, 260, true, 445, 355},  {')', 451, 260, true, 445, 355},
    {'0', 493, 265, true, 487, 360},  {'=', 493, 265, true, 487, 360},
    {0xDF, 535, 275, true, 527, 370}, {'?', 535, 275, true, 527, 370},
    {'Q', 90, 310, true, 115, 360},   {'W', 132, 290, true, 157, 340},
    {'E', 174, 280, true, 199, 330},  {'R', 216, 290, true, 241, 340},
    {'T', 258, 290, true, 238, 340},  {'Z', 334, 290, true, 399, 340},
    {'U', 376, 290, true, 401, 340},  {'I', 418, 280, true, 443, 330},
    {'O', 460, 290, true, 485, 340},  {'P', 502, 310, true, 527, 360},
    {0xDC, 544, 310, true, 524, 360}, {'*', 586, 310, true, 526, 360},
    {'+', 586, 310, true, 526, 360},  {'A', 99, 345, false, 0, 0},
    {'S', 141, 325, false, 0, 0},     {'D', 183, 315, false, 0, 0},
    {'F', 225, 325, false, 0, 0},     {'G', 267, 325, true, 240, 340},
    {'H', 343, 325, true, 400, 340},  {'J', 385, 325, false, 0, 0},
    {'K', 427, 315, false, 0, 0},     {'L', 469, 325, false, 0, 0},
    {0xD6, 511, 345, false, 0, 0},    {0xC4, 553, 345, true, 526, 360},
    {'\'', 595, 345, true, 535, 395}, {'Y', 106, 380, true, 115, 360},
    {'X', 148, 360, true, 157, 340},  {'C', 190, 350, true, 199, 330},
    {'V', 232, 360, true, 241, 340},  {'B', 274, 360, true, 241, 340},
    {'N', 350, 360, true, 400, 340},  {'M', 392, 360, true, 401, 340},
    {',', 434, 350, true, 443, 330},  {';', 434, 350, true, 443, 330},
    {'.', 476, 360, true, 485, 340},  {':', 476, 360, true, 485, 340},
    {'-', 518, 380, true, 527, 360},  {' ', 305, 400, false, 0, 0},
}};

constexpr std::optional<KeyPlace> FindKey(unsigned char ch) {
    for (const auto& k : Keys)
        if (k.ch == ch)
            return k;
    return std::nullopt;
}

constexpr std::optional<Fingertip> FindFingertip(unsigned char ch) {
    for (const auto& f : Fingertips)
        if (f.ch == ch)
            return f;
    return std::nullopt;
}

// Capitals and shifted signs typed with the left hand take the right shift key, those of the
// right hand the left one. Small letters and unshifted signs need no shift.
constexpr bool NeedsRightShift(unsigned char ch) {
    constexpr std::string_view signs = "!\"$%&\xA7";
    return (ch >= 'A' && ch <= 'G') || (ch >= 'Q' && ch <= 'T') || (ch >= 'V' && ch <= 'X') ||
           ch == 'Y' || signs.find(static_cast<char>(ch)) != std::string_view::npos;
}
constexpr bool NeedsLeftShift(unsigned char ch) {
    constexpr std::string_view signs = "'()*/:;=?\xC4\xD6\xDC";
    return (ch >= 'H' && ch <= 'P') || ch == 'U' || ch == 'Z' ||
           signs.find(static_cast<char>(ch)) != std::string_view::npos;
}

// Positions of the shift pictures and the thumb.
constexpr int RightShiftX = 528, LeftShiftX = 22, ShiftY = 394;
constexpr int ThumbX = 310, ThumbY = 430;

// Home fingers: x = 98 + 41 * i in the home row, i = 0..3 (left) and 6..9 (right).
constexpr int HomeFingerX(int i) {
    return 98 + 41 * i;
}

// Picture sizes in logical units. The keyboard picture covers the lower screen part from y 248.
constexpr int KeyboardX = 0, KeyboardY = 248, KeyboardWidth = 640, KeyboardHeight = 232;
constexpr int FingerWidth = 30, FingerHeight = 38;
constexpr int CircleSize = 32;

// The function-key legend's text lies in these areas left and right of the space bar, below the
// shift keys and the little fingers' pictures on them, and around the unit counter the engine
// draws at (10, 456)..(80, 474): clear of every key.
struct LegendArea {
    int x, y, w, h;
};
inline constexpr std::array<LegendArea, 3> LegendAreas{
    {{4, 434, 202, 21}, {84, 455, 122, 23}, {452, 434, 184, 44}}};

// The key faces of the generated keyboard picture: every key of the table lies on the face whose
// left edge is 4 to the left of its key x; the rows are 40 apart and 36 high.
constexpr int KeyWidth = 37, KeyHeight = 36, KeyPitch = 41;
constexpr int RowTop(int keyY) {
    return keyY == NumberRowY ? 266 : keyY == TopRowY ? 306 : keyY == HomeRowY ? 346 : 386;
}
constexpr int SpaceRowTop = 426, SpaceLeft = 210, SpaceRight = 450;
// Left edge of the face of column c (0 = the first character key) in a row.
constexpr int ColumnLeft(int keyY, int c) {
    const int first = keyY == NumberRowY ? 60 : keyY == TopRowY ? 84 : keyY == HomeRowY ? 94 : 115;
    return first + KeyPitch * c;
}

// The finger that types a key, by its home x: 0..3 little to index of the left hand, 4..7 index
// to little of the right hand.
constexpr int FingerOf(int homeX) {
    switch (homeX) {
    case 98:
        return 0;
    case 139:
        return 1;
    case 180:
        return 2;
    case 221:
        return 3;
    case 344:
        return 4;
    case 385:
        return 5;
    case 426:
        return 6;
    default:
        return 7;
    }
}

} // namespace KeyTables
