#pragma once
// The worksheet print options (the editor's printOptions) and the file "Printopt.dfm" that keeps
// the options dialog's state from run to run. Texts are Windows-1252.
#include <optional>
#include <string>
#include <vector>

struct tprintoptions {
    bool printcaption = true;    // "Überschrift / Dateiname"
    bool printlags = true;       // gap texts as blanks to fill in
    bool printbottom = true;     // the bottom lines after the text
    bool printparagraph = false; // keep the "¶" marks
    bool printdate = true;
    bool printnamefield = true;
    std::string caption;             // the text's name; only its file-name part is printed
    std::vector<std::string> bottom; // remark or task after the text

    bool operator==(const tprintoptions&) const = default;
};

// nullopt when the file is missing, unreadable, too large or not a state file of ours, or when
// one of the six switches is missing or not 0 / 1: a damaged file counts as none.
std::optional<tprintoptions> ReadPrintOptionsFile(const std::string& path);
// Replaces the file atomically; false when it could not be written (the old one is then kept).
bool WritePrintOptionsFile(const std::string& path, const tprintoptions& options);
