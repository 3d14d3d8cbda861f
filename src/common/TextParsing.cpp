/*
 * Parses comma lists and "name=value" assignments in which double quotes shield '=' and ','.
 * AssignmentPosition finds the first unquoted '=' and is used by NameOfAssignment,
 * ValueOfAssignment and CommaItem. QuoteIfNeeded and Unquoted add or remove the surrounding quotes
 * of an item. The rest are small helpers for file names, filter strings, numbers and splitting.
 */
#include "TextParsing.h"

#include "CharCase.h"

#include <climits>

namespace {

bool IsQuoted(const std::string& text) {
    // At least two bytes are needed, so a lone '"' is not taken as quoted.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

std::string Unquoted(const std::string& text) {
    return IsQuoted(text) ? text.substr(1, text.size() - 2) : text;
}

} // namespace

std::string QuoteIfNeeded(const std::string& text) {
    // Only text holding a space or comma is wrapped: "a b" becomes "\"a b\"", while "ab" and
    // already quoted text stay as they are.
    if (text.find_first_of(" ,") == std::string::npos || IsQuoted(text))
        return text;
    return '"' + text + '"';
}

std::size_t AssignmentPosition(const std::string& text) {
    bool inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each quote toggles the state, so in "\"x=y\"=3" the first '=' is skipped and 5 is
        // returned.
        if (text[i] == '"')
            inQuotes = !inQuotes;
        else if (text[i] == '=' && !inQuotes)
            return i;
    }
    return std::string::npos;
}

int SplitText(const std::string& text, const std::string& separator, std::vector<std::string>& list,
              bool keepSeparator) {
    list.clear();
    if (text.empty())
        return 0;
    if (separator.empty()) {
        list.push_back(text);
        return 1;
    }
    std::size_t start = 0;
    // "a,,b," with "," gives "a", "", "b", or "a,", ",", "b," when keepSeparator; a trailing
    // separator adds no empty last item.
    for (auto at = text.find(separator); at != std::string::npos;
         at = text.find(separator, start)) {
        const std::size_t end = keepSeparator ? at + separator.size() : at;
        list.push_back(text.substr(start, end - start));
        start = at + separator.size();
    }
    if (start < text.size())
        list.push_back(text.substr(start));
    return static_cast<int>(list.size());
}

int LeadingNumber(const std::string& text, int fallback) {
    // The first digit anywhere starts the number and a sign is ignored: "x-12y" gives 12.
    std::size_t at = text.find_first_of("0123456789");
    if (at == std::string::npos)
        return fallback;
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Checking after each digit keeps value far below the long long limit and sends anything
        // above INT_MAX to the fallback.
        if (value > INT_MAX)
            return fallback;
    }
    return static_cast<int>(value);
}

std::string NameOfAssignment(const std::string& text, bool quote) {
    // Without '=', substr with npos keeps the whole text as the name.
    const std::string name = text.substr(0, AssignmentPosition(text));
    return quote ? QuoteIfNeeded(name) : name;
}

std::string ValueOfAssignment(const std::string& text, bool quote) {
    const auto at = AssignmentPosition(text);
    // Without '=', the value is empty text.
    const std::string value = at == std::string::npos ? std::string() : text.substr(at + 1);
    return quote ? QuoteIfNeeded(value) : value;
}

std::string CommaItem(const std::string& text, int index, bool quote) {
    if (index < 0)
        return {};
    const auto at = AssignmentPosition(text);
    const std::string values = at == std::string::npos ? text : text.substr(at + 1);
    int current = 0;
    bool inQuotes = false;
    std::size_t start = 0;
    // The loop runs to i == size so that the last item is closed like the others; with empty
    // values, index 0 gives empty text.
    for (std::size_t i = 0; i <= values.size(); ++i) {
        if (i < values.size() && values[i] == '"')
            inQuotes = !inQuotes;
        if (i < values.size() && (values[i] != ',' || inQuotes))
            continue;
        // For "k=1,\"a,b\",3" and index 1, the item is "\"a,b\"": Unquoted gives "a,b", while
        // quote keeps the quotes.
        if (current == index) {
            const std::string item = values.substr(start, i - start);
            return quote ? QuoteIfNeeded(item) : Unquoted(item);
        }
        ++current;
        start = i + 1;
    }
    return {};
}

std::string DisplayFileName(const std::string& path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is kept.
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    // Files are named "Hund der" so that they sort by the noun; people read "der Hund".
    if (const auto blank = name.find(' '); blank != std::string::npos)
        name = name.substr(blank + 1) + ' ' + name.substr(0, blank);
    return name;
}

std::string FilterExtension(const std::string& filter, int index) {
    std::vector<std::string> parts;
    SplitText(filter, "|", parts, false);
    // "Text|*.txt;*.asc|Alle|*.*" splits into 4 parts, that is 2 pairs of name and pattern; a
    // stray odd part is ignored.
    const int pairs = static_cast<int>(parts.size() / 2);
    if (pairs == 0)
        return {};
    // An index out of range falls back to the first pair.
    if (index < 1 || index > pairs)
        index = 1;
    // A pattern may list several masks ("*.txt;*.asc"): the first one names the extension.
    const std::string pattern = parts[static_cast<std::size_t>(2 * index - 1)];
    const std::string mask = pattern.substr(0, pattern.find(';'));
    const auto dot = mask.rfind('.');
    if (dot == std::string::npos)
        return {};
    const std::string extension = mask.substr(dot);
    // Index 1 gives ".txt"; index 2 gives ".*", which holds a wildcard and so yields empty text.
    return extension.find_first_of("*?") == std::string::npos ? extension : std::string();
}

std::string StripSuffix(const std::string& text, const std::string& suffix) {
    if (suffix.size() > text.size())
        return text;
    const std::size_t head = text.size() - suffix.size();
    // The comparison respects letter case, and an empty suffix leaves the text unchanged.
    return text.compare(head, suffix.size(), suffix) == 0 ? text.substr(0, head) : text;
}
