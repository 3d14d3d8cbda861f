/*
 * Reads and writes the trainer's line files: TextFileIn loads every line at Open and hands them
 * out in order, one per Read call. TextFileOut gathers appended text in memory and writes it in
 * one WriteFileAtomic call at Close. Both resolve their path against the program folder.
 */
#include "TextFileLines.h"

#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"
#include "common/Trim.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

bool TextFileIn::Open(const std::string& path, std::size_t limit) {
    auto lines = ReadTextLines(ResolveProgramPath(path), limit);
    // A failed open leaves no lines, so AtEnd is true at once and every read gives an empty
    // string.
    lines_ = lines ? std::move(*lines) : std::vector<std::string>();
    next_ = 0;
    return lines.has_value();
}

std::string TextFileIn::NextLine() {
    if (AtEnd())
        return std::string();
    return lines_[next_++];
}

TextFileOut::TextFileOut(std::string path) : path_(ResolveProgramPath(path)) {}

bool TextFileOut::Close() {
    return WriteFileAtomic(path_, content_);
}

void ReadTextLine(TextFileIn& f, std::string& s) {
    s = f.NextLine();
}

int ToIntegerStrict(const std::string& text) {
    const std::string t = Trim(text, " \t");
    if (t.empty())
        throw ConversionError("'' is not a valid integer value");
    // Only an optional sign followed by digits passes: " -42 " gives -42, while "4 2", "+" or
    // "0x1A" throw.
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size())
        throw ConversionError("'" + text + "' is not a valid integer value");
    for (size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9')
            throw ConversionError("'" + text + "' is not a valid integer value");
    errno = 0;
    long long v = std::strtoll(t.c_str(), nullptr, 10);
    // ERANGE catches values beyond long long, and the int limits are checked on the result.
    if (errno == ERANGE || v > INT_MAX || v < INT_MIN)
        throw ConversionError("'" + text + "' is not a valid integer value");
    return static_cast<int>(v);
}

void ReadNumberLine(TextFileIn& f, int& n) {
    // At the end of the file the variable keeps its value; a malformed line throws
    // ConversionError.
    if (!f.AtEnd())
        n = ToIntegerStrict(f.NextLine());
}

void ReadFlagLine(TextFileIn& f, bool& b) {
    if (!f.AtEnd())
        b = ToIntegerStrict(f.NextLine()) != 0;
}

void WriteFileText(TextFileOut& f, const std::string& text) {
    f.Append(text);
}

void WriteFileLineTexts(TextFileOut& f, const std::vector<std::string>& values) {
    for (const auto& v : values)
        f.Append(v);
    // Values are joined with no separator and the line ends with CR LF.
    f.Append("\r\n");
}
