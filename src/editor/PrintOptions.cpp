/*
 * Reads and writes the print-options state file: a header line, then name=value lines ending in CR
 * LF. Reading splits the bytes into lines and requires the header. It then routes each line to the
 * caption, to the bottom lines, or through kSwitches to a bool field. Writing walks the same
 * table, then writes the caption and one line per bottom entry, and replaces the file atomically;
 * sharing the table keeps each control name paired with its field in both directions.
 */
#include "PrintOptions.h"

#include "FileLayer.h"

#include <array>
#include <cstddef>

namespace {

constexpr const char* kHeader = "Zelvorin Printopt 1";
constexpr std::size_t kFileLimit = 1024 * 1024;
constexpr const char* kCaption = "Edit_caption";
constexpr const char* kBottom = "Memo_bottom";

// The switches under their control names, in the order of tprintoptions.
struct Switch {
    const char* name;
    // A pointer to member, so one loop can both read and set each switch by its name.
    bool tprintoptions::*field;
};
constexpr std::array<Switch, 6> kSwitches{{
    {"CB_Printcaption", &tprintoptions::printcaption},
    {"RB_printlags", &tprintoptions::printlags},
    {"cb_printbottom", &tprintoptions::printbottom},
    {"CB_printparagraph", &tprintoptions::printparagraph},
    {"cb_printdate", &tprintoptions::printdate},
    {"CB_printnamefield", &tprintoptions::printnamefield},
}};

// Each CR, LF or CR LF ends a line, so "a", CR LF, CR LF, "b" gives "a", "", "b"; a final break
// adds no empty line, and text after the last break is kept.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

// Line breaks inside a value would split it into lines of their own.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

std::optional<tprintoptions> ReadPrintOptionsFile(const std::string& path) {
    const auto bytes = ReadSmallFile(path, kFileLimit);
    if (!bytes)
        return std::nullopt;
    const std::vector<std::string> lines = Lines(*bytes);
    if (lines.empty() || lines.front() != kHeader)
        return std::nullopt;
    tprintoptions options;
    std::array<bool, kSwitches.size()> seen{};
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue; // not ours: skipped, as are unknown names
        // Split at the first '=', so a value may itself hold '='.
        const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        if (name == kCaption) {
            options.caption = value;
        } else if (name == kBottom) {
            // Every bottom line appends in file order, while a repeated caption line overwrites
            // the earlier one.
            options.bottom.push_back(value);
        } else {
            for (std::size_t k = 0; k < kSwitches.size(); ++k) {
                if (name != kSwitches[k].name)
                    continue;
                // One bad switch value rejects the whole file, not just that switch.
                if (value != "0" && value != "1")
                    return std::nullopt;
                options.*kSwitches[k].field = value == "1";
                seen[k] = true;
            }
        }
    }
    // A switch may repeat (the last one wins), but each of the six must appear at least once.
    for (bool s : seen)
        if (!s)
            return std::nullopt;
    return options;
}

bool WritePrintOptionsFile(const std::string& path, const tprintoptions& options) {
    std::string bytes = std::string(kHeader) + "\r\n";
    for (const Switch& s : kSwitches)
        bytes += std::string(s.name) + "=" + (options.*s.field ? "1" : "0") + "\r\n";
    // Breaks in the caption or a bottom line become blanks, so reading gives back one line per
    // entry.
    bytes += std::string(kCaption) + "=" + OneLine(options.caption) + "\r\n";
    for (const std::string& line : options.bottom)
        bytes += std::string(kBottom) + "=" + OneLine(line) + "\r\n";
    return WriteFileAtomic(path, bytes);
}
