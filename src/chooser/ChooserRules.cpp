/*
 * Pure text rules of the chooser: each function depends only on its arguments, with no state
 * shared between them.
 */
#include "ChooserRules.h"

#include "common/CharCase.h"
#include "common/TextParsing.h"

#include <algorithm>

bool IsAcceptedExtension(const std::string& name, const std::string& accepted) {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of("\\/");
    // The dot must come after the last slash or backslash, so "a.b/c" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    // A substring search: ".TXT" is found in ".TXT;.FIN", and so are fragments such as ".T" or
    // ";".
    return UpperText(accepted).find(UpperText(name.substr(dot))) != std::string::npos;
}

int LineListColumns(int lineCount) {
    if (lineCount < 60)
        return 2;
    return lineCount < 90 ? 3 : 4;
}

int FittingColumns(int columns, int widestEntry, int listWidth) {
    int fitting = std::max(columns, 1);
    // Example: 4 columns, widest 200, width 700: 700/4 = 175 is too narrow, 700/3 = 233 fits,
    // giving 3.
    while (fitting > 1 && widestEntry > listWidth / fitting)
        --fitting;
    return fitting;
}

std::string NumberedEntry(int index, int count, const std::string& text) {
    const std::string number = std::to_string(index + 1);
    const size_t digits = std::to_string(count).size();
    // Example: index 6 of 12 gives "07   text"; index 11 gives "12   text".
    return std::string(digits > number.size() ? digits - number.size() : 0, '0') + number + "   " +
           text;
}

std::string EntryText(const std::string& entry) {
    const auto blank = entry.find(' ');
    // Skips the blank and the two after it that NumberedEntry writes; an entry without a blank, or
    // too short for them, gives empty text.
    if (blank == std::string::npos || blank + 3 > entry.size())
        return {};
    return entry.substr(blank + 3);
}

std::string RecentEntryName(const std::string& entry) {
    std::string name = NameOfAssignment(entry, false);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    return name;
}

int RememberedLine(const std::vector<std::string>& entries, const std::string& name) {
    if (name.empty())
        return 0;
    for (const auto& entry : entries) {
        if (!SameTextIgnoringCase(RecentEntryName(entry), name))
            continue;
        // LeadingNumber gives the fallback for runs too long to convert.
        const int line = LeadingNumber(ValueOfAssignment(entry, false), 0);
        // Stored lines are 1-based: "=12" gives 11, and a value of 0 or less gives 0.
        return line > 0 ? line - 1 : 0;
    }
    return 0;
}

int SeparatorCount(const std::string& text) {
    int count = 0;
    for (char c : text)
        if (c == ' ' || c == '!' || c == '"' || c == ',' || c == '.' || c == ':' || c == '?')
            ++count;
    return count;
}

LineKind KindOfLine(const std::string& text) {
    const auto hash = text.find('#');
    if (hash == std::string::npos)
        return LineKind::Text;
    // Only a "~" after the first "#" counts: "a~#b" is a setting.
    return text.find('~', hash + 1) != std::string::npos ? LineKind::Comment : LineKind::Setting;
}
