/*
 * Reads the key=value lines of one exception file into a map keyed by upper-case text and answers
 * whole-text lookups against it, rejecting texts longer than the longest key before converting
 * them.
 */
#include "SoundExceptions.h"

#include "common/CharCase.h"
#include "common/TextList.h"

#include <algorithm>

// Earlier entries are cleared even when no file is found; only the first folder that exists and
// has a matching file is read, and later folders are ignored.
void SoundExceptions::Load(SoundLibraryView& library, const std::vector<std::string>& folders) {
    entries_.clear();
    longestKey_ = 0;
    for (const std::string& folder : folders) {
        const auto resolved = library.Folder(folder);
        if (!resolved)
            continue;
        const auto name = library.FirstFile(folder, "ausnahme", ".txt");
        if (!name)
            continue;
        // A folder that resolves to the root itself (empty name) gets no separator before the file
        // name.
        const std::string path =
            library.RootOf(folder) + (resolved->empty() ? "" : *resolved + '\\') + *name;
        for (const std::string& line : ReadTextLines(path).value_or(TextList{})) {
            const auto eq = line.find('=');
            // Lines without '=', with an empty key or with an empty value are skipped: "abc=" and
            // "=abc" both are.
            if (eq == std::string::npos || eq == 0 || eq + 1 >= line.size())
                continue;
            longestKey_ = std::max(longestKey_, eq);
            // Since emplace does not overwrite, the first of several keys that are equal ignoring
            // case wins.
            entries_.emplace(UpperText(line.substr(0, eq)), line.substr(eq + 1));
        }
        return;
    }
}

// A text longer than every key cannot match, so it is rejected before being upper-cased.
std::optional<std::string> SoundExceptions::Find(std::string_view text) const {
    if (text.size() > longestKey_)
        return std::nullopt;
    const auto it = entries_.find(UpperText(std::string(text)));
    if (it == entries_.end())
        return std::nullopt;
    return it->second;
}
