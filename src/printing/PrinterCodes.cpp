#include "PrinterCodes.h"

#include <cstdint>

namespace {

constexpr char Esc = '\x1B';

bool TakesParameter(std::uint8_t code) {
    return code == 'W' || code == 'w' || code == 200 || code == 201;
}

// The first character below 32 after the line's first; npos when there is none. The parameter
// byte of a code at the line's start is not looked at: sizes and columns below 32 are bytes
// below 32, and splitting there would cut them off their code.
std::size_t ControlAfterFirst(const std::string& line) {
    const bool parameter =
        line.size() > 1 && line[0] == Esc && TakesParameter(static_cast<std::uint8_t>(line[1]));
    for (std::size_t i = parameter ? 3 : 1; i < line.size(); ++i)
        if (static_cast<std::uint8_t>(line[i]) < 32)
            return i;
    return std::string::npos;
}

// Applies the code at the start of line (which begins with ESC and has at least two
// characters) to font and removes it with its parameter byte.
void ApplyCode(std::string& line, PrintFont& font, const std::string& defaultFont) {
    const auto code = static_cast<std::uint8_t>(line[1]);
    const bool hasParameter = TakesParameter(code);
    const int n = hasParameter && line.size() > 2 ? static_cast<std::uint8_t>(line[2]) : -1;
    if (code != 201)
        font.white = false;
    switch (code) {
    case 'E':
        font.bold = true;
        break;
    case 'F':
        font.bold = false;
        break;
    case 'M':
        font.name = "Arial Narrow";
        font.size = 8;
        break;
    case 'P':
        font.name = defaultFont;
        font.size = 10;
        break;
    case 'W':
    case 'w':
        if (n == 0 || n == 32) {
            font.size = 10;
            font.bold = false;
        } else if (n == 1) {
            font.size = 12;
            font.bold = true;
        } else if (n == 2 || n == 3) {
            font.size = n == 2 ? 14 : 16;
            font.bold = false;
        }
        break;
    case 200:
        if (n >= 0) {
            font.name = "DADUDEZ";
            font.size = n;
            font.bold = false;
        }
        break;
    case 201:
        if (n >= 0) {
            font.size = n;
            font.white = true;
        }
        break;
    default:
        break; // unknown: only ESC and the letter go
    }
    line.erase(0, hasParameter ? std::min<std::size_t>(3, line.size()) : 2);
}

} // namespace

std::vector<PrintSegment> SplitPrinterCodes(const std::vector<std::string>& lines,
                                            const std::string& defaultFont) {
    std::vector<PrintSegment> segments;
    PrintFont font;
    font.name = defaultFont;
    // The parts split off a line are visited right after it: a stack of the line's rests
    // (innermost last) instead of inserting into the list.
    std::vector<std::string> rests;
    for (const auto& original : lines) {
        rests.assign(1, original);
        while (!rests.empty()) {
            std::string line = std::move(rests.back());
            rests.pop_back();
            for (;;) {
                const std::size_t p = ControlAfterFirst(line);
                if (p != std::string::npos) {
                    rests.push_back(line.substr(p));
                    line.resize(p);
                    line += ContinuationMark;
                }
                if (line.size() <= 1 || line[0] != Esc) {
                    segments.push_back({std::move(line), font});
                    break;
                }
                ApplyCode(line, font, defaultFont);
                if (line.size() <= 2)
                    break; // at most two characters left: dropped
            }
        }
    }
    return segments;
}
