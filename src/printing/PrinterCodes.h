#pragma once
// Dot-matrix control codes of a printer file turned into text segments with page-printer fonts.
#include <string>
#include <vector>

struct PrintFont {
    std::string name = "Courier New";
    int size = 10; // points; for a right-alignment mark the column
    bool bold = false;
    bool white = false; // marks a right-alignment mark; every other font is black

    bool operator==(const PrintFont&) const = default;
};

struct PrintSegment {
    std::string text; // a final 0xA0: the next segment goes on on the same printed line
    PrintFont font;
};

constexpr char ContinuationMark = '\xA0';

// Splits lines at their control characters (a continuation mark ends the part before) and applies
// the codes (ESC E/F/M/P/W/w, ESC 200 n, ESC 201 n); an unknown code goes with its letter. When at
// most two characters are left after a code, they are dropped.
std::vector<PrintSegment> SplitPrinterCodes(const std::vector<std::string>& lines,
                                            const std::string& defaultFont = "Courier New");
