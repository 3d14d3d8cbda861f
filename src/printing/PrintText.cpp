/*
 * Turns the bytes of a printer file into lines. ReadPrintText reads the file through ReadSmallFile
 * with the PrinterFileLimit cap and passes the bytes to PrintTextLines. PrintTextLines blanks zero
 * bytes, maps the code page through OemToAnsi when asked, and splits the text with SplitLines.
 */
#include "PrintText.h"

#include "common/FileLayer.h"
#include "common/TextList.h"

#include <array>
#include <cstdint>

namespace {

// Code page 437 128..175 in Windows-1252; 0 where the byte stays.
constexpr std::array<std::uint8_t, 48> OemHigh = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 0x00, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0x00, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB};

std::uint8_t OemToAnsi(std::uint8_t c) {
    // Bytes 128..175 index the 48-entry table at c - 128; a zero entry keeps the byte as it is.
    if (c >= 128 && c <= 175)
        return OemHigh[c - 128] ? OemHigh[c - 128] : c;
    // Outside the table only these three bytes change; every byte below 128 or above 175 that is
    // not listed passes through.
    switch (c) {
    case 196:
        return 151;
    case 225:
        return 223;
    case 249:
        return 183;
    default:
        return c;
    }
}

} // namespace

void OemToAnsiText(std::string& text) {
    for (char& c : text)
        c = static_cast<char>(OemToAnsi(static_cast<std::uint8_t>(c)));
}

std::optional<std::vector<std::string>> ReadPrintText(const std::string& path, bool convert) {
    auto bytes = ReadSmallFile(path, PrinterFileLimit);
    // A failed read (missing, unreadable or over the limit) comes back as nullopt; no lines are
    // made.
    if (!bytes)
        return std::nullopt;
    return PrintTextLines(std::move(*bytes), convert);
}

std::vector<std::string> PrintTextLines(std::string text, bool convert) {
    // Zero bytes become blanks before the code page step, so no zero byte reaches SplitLines.
    for (char& c : text)
        if (c == '\0')
            c = ' ';
    if (convert)
        OemToAnsiText(text);
    return SplitLines(text);
}
