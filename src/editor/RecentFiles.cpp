/*
 * Load feeds the file's lines, oldest first, one by one through Add, so the last line ends up
 * newest and only the newest Maximum remain; Save writes the entries in reverse, so a reload
 * rebuilds the same order.
 */
#include "RecentFiles.h"

#include "FileLayer.h"
#include "TextList.h"

#include <algorithm>

namespace {

// Longer than any path a file system takes: such a line is damage, not a name.
constexpr std::size_t kLongestPath = 4096;

// Bytes are compared unsigned, so UTF-8 and Windows-1252 letters pass; only control characters
// below 0x20 reject a line.
bool CanBePath(const std::string& line) {
    return !line.empty() && line.size() <= kLongestPath &&
           std::none_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

} // namespace

bool RecentFiles::Add(const std::string& path) {
    if (!entries_.empty() && entries_.front() == path)
        return false;
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > static_cast<std::size_t>(Maximum))
        entries_.resize(Maximum);
    return true;
}

void RecentFiles::Load(const std::string& file) {
    entries_.clear();
    const auto lines = ReadTextLines(file, ListFileLimit);
    if (!lines)
        return;
    for (const std::string& line : *lines)
        if (CanBePath(line))
            Add(line);
}

bool RecentFiles::Save(const std::string& file) const {
    std::string bytes;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        bytes += *it + "\r\n";
    return WriteFileAtomic(file, bytes);
}
