/*
 * Turns a folder listing and the lines of its control file into the play sequence.
 * DefaultControlLines builds the lines for a folder that has no control file, and ApplyControlList
 * maps each line to a picture entry from the listing, a sound path under the folder, or a bare
 * number. FoldedName is the lowercase key that both the listing and the lookups use, so lines
 * match file names in any letter case.
 */
#include "ControlList.h"

#include "common/FileLayer.h"

#include <algorithm>
#include <charconv>

std::string FoldedName(const std::string& name) {
    std::string s = name;
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::optional<long> LineInteger(const std::string& line) {
    long value = 0;
    const char* end = line.data() + line.size();
    const char* first = line.data();
    // std::from_chars does not accept a leading '+', so it is skipped here: "+250" gives 250, "-5"
    // gives -5, and "12a" or "" give nothing.
    if (first != end && *first == '+')
        ++first;
    const auto r = std::from_chars(first, end, value);
    if (line.empty() || r.ec != std::errc() || r.ptr != end)
        return std::nullopt;
    return value;
}

// The map iterates in folded-name order, so the lines follow that order with the delay line
// second, e.g. delay 80 gives "80" and delay 30 gives "200".
std::vector<std::string> DefaultControlLines(const FolderListing& listing, int delay) {
    std::vector<std::string> lines;
    for (const auto& [key, entry] : listing) {
        lines.push_back(entry.text);
        if (lines.size() == 1)
            lines.push_back(delay >= 50 ? std::to_string(delay) : "200");
    }
    return lines;
}

std::vector<FilmEntry> ApplyControlList(const std::vector<std::string>& lines,
                                        const FolderListing& listing, const std::string& folder,
                                        int& lastPicture) {
    std::vector<FilmEntry> result;
    for (const std::string& line : lines) {
        // Listed sounds have no bitmap, so they fall through to the checks below and are added
        // with their full path when the file exists. Lines naming nothing that exists, and empty
        // lines, are dropped. lastPicture is written only for picture lines and otherwise keeps
        // the caller's value.
        const auto it = listing.find(FoldedName(line));
        if (it != listing.end() && it->second.bitmap) {
            result.push_back(it->second);
            lastPicture = static_cast<int>(result.size()) - 1;
        } else if (!LineInteger(line)) {
            if (!line.empty() && FileExistsSafe(folder + line))
                result.push_back({folder + line, nullptr});
        } else {
            // Integer lines stay as their own text, with no bitmap.
            result.push_back({line, nullptr});
        }
    }
    return result;
}
