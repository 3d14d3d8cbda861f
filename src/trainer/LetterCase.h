#pragma once
// How drill letters are asked for (F1 to F4 in the mode menu).
enum class LetterCase {
    Capitals = 1,
    Small = 2,
    Mixed = 3,     // one letter in four a capital
    BothShown = 4, // capital and small shown, the small letter expected
};
