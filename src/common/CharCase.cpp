/*
 * Maps single Windows-1252 bytes between upper and lower case by fixed offsets plus a few explicit
 * cases, and builds whole-string conversion and case-blind comparison on those two byte functions.
 * The comparison goes through UpperChar, so it agrees with UpperText.
 */
#include "CharCase.h"

#include <algorithm>

// ASCII letters and the 0xE0-0xFE block lie 0x20 above their upper forms, e.g. 0x61 becomes 0x41
// and 0xE4 becomes 0xC4; digits, 0xDF and every other byte outside the cases come back unchanged.
std::uint8_t UpperChar(std::uint8_t c) {
    if (c >= 'a' && c <= 'z')
        return static_cast<std::uint8_t>(c - 0x20);
    // à-þ except ÷; ß (0xDF) has no single upper-case byte and µ none at all.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<std::uint8_t>(c - 0x20);
    switch (c) {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        // These three lie 0x10 above their upper forms: 0x9A becomes 0x8A.
        return static_cast<std::uint8_t>(c - 0x10);
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return c;
    }
}

// Each branch mirrors one in UpperChar, so UpperChar(LowerChar(c)) gives back c for every
// upper-case byte handled here.
std::uint8_t LowerChar(std::uint8_t c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<std::uint8_t>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<std::uint8_t>(c + 0x20);
    switch (c) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return static_cast<std::uint8_t>(c + 0x10);
    case 0x9F: // Ÿ
        return 0xFF;
    default:
        return c;
    }
}

std::string UpperText(std::string text) {
    for (char& ch : text)
        ch = static_cast<char>(UpperChar(static_cast<std::uint8_t>(ch)));
    return text;
}

std::string LowerText(std::string text) {
    for (char& ch : text)
        ch = static_cast<char>(LowerChar(static_cast<std::uint8_t>(ch)));
    return text;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    // With both ranges given, std::equal treats strings of different length as unequal before
    // comparing bytes.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return UpperChar(static_cast<std::uint8_t>(x)) == UpperChar(static_cast<std::uint8_t>(y));
    });
}
