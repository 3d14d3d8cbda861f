/*
 * Reads and writes text files as lists of lines. Reading is capped through ReadSmallFile, decoded
 * with DecodeTextFileBytes, and split by SplitLines. LoadTextList and SaveTextList resolve the
 * name through ReadablePath and WritablePath first. AddHistoryEntry builds on both: it reads the
 * list, drops same-named entries, adds the new one, and saves it whole.
 */
#include "TextList.h"

#include "CharCase.h"
#include "CodePage.h"
#include "DataPlaces.h"
#include "FileLayer.h"
#include "ProgramPaths.h"

#include <algorithm>

namespace {

std::string EntryName(const std::string& entry) {
    // Without '=', find gives npos, and the whole entry is the name.
    return entry.substr(0, entry.find('='));
}

} // namespace

TextList SplitLines(const std::string& text) {
    TextList lines;
    std::size_t start = 0;
    // "a\r\nb\rc\n" gives "a", "b", "c"; "\n\n" gives two empty lines; empty text gives no lines.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A CR followed by LF ends one line, not two.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::optional<TextList> ReadTextLines(const std::string& path, std::size_t limit) {
    const auto bytes = ReadSmallFile(path, limit);
    if (!bytes)
        return std::nullopt;
    return SplitLines(DecodeTextFileBytes(*bytes));
}

TextList LoadTextList(const std::string& path) {
    return ReadTextLines(ReadablePath(path), ListFileLimit).value_or(TextList{});
}

bool SaveTextList(const std::string& path, const TextList& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        // Every line, the last included, gets CR LF; an empty list writes an empty file.
        bytes += "\r\n";
    }
    return WriteFileAtomic(WritablePath(path), bytes);
}

int RemoveEmptyLines(TextList& list) {
    const auto before = list.size();
    std::erase_if(list, [](const std::string& line) { return line.empty(); });
    return static_cast<int>(before - list.size());
}

bool AddHistoryEntry(const std::string& file, const std::string& entry, bool atTop, int maximum,
                     bool keepDuplicates) {
    const std::string path = ReadablePath(file);
    TextList list;
    if (FileExistsSafe(path)) {
        auto lines = ReadTextLines(path, ListFileLimit);
        // A file that exists but cannot be read or is too large stops here, so it is not
        // overwritten.
        if (!lines)
            return false; // saving now would throw away the entries we could not read
        list = std::move(*lines);
    }
    // Removing same-named entries before inserting makes the new entry replace them instead of
    // sitting beside them.
    if (!keepDuplicates) {
        const std::string name = EntryName(entry);
        std::erase_if(list, [&](const std::string& line) {
            return SameTextIgnoringCase(EntryName(line), name);
        });
    }
    if (atTop) {
        list.insert(list.begin(), entry);
        // Only growth at the top is trimmed, by dropping entries from the bottom; appending at the
        // bottom never trims.
        if (maximum > 0 && list.size() > static_cast<std::size_t>(maximum))
            list.resize(static_cast<std::size_t>(maximum));
    } else {
        list.push_back(entry);
    }
    // WriteFileAtomic creates the missing folders.
    return SaveTextList(file, list);
}
