#pragma once
// Line-oriented text files: read as Windows-1252 (or UTF-8, see DecodeTextFileBytes), written
// as Windows-1252 with CR LF, always replaced atomically.
#include "FileLayer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

using TextList = std::vector<std::string>;

// CR LF, LF and lone CR all end a line; a last line without an end counts.
TextList SplitLines(const std::string& text);
// Lines of a file; nullopt when it is missing, unreadable or larger than limit bytes.
std::optional<TextList> ReadTextLines(const std::string& path, std::size_t limit = NoFileLimit);
// Lines of the file resolved with ReadablePath (the user's copy first); empty when missing or
// larger than ListFileLimit.
TextList LoadTextList(const std::string& path);
// Resolved with WritablePath; missing folders are created.
bool SaveTextList(const std::string& path, const TextList& lines);
int RemoveEmptyLines(TextList& list);
// Adds entry to the list file (read with ReadablePath, saved with WritablePath). Unless
// keepDuplicates, entries with the same name (before "=", letter case ignored) go first. A list
// grown at the top is cut to maximum entries (no limit when maximum <= 0). False when the file
// cannot be read or saved.
bool AddHistoryEntry(const std::string& file, const std::string& entry, bool atTop, int maximum,
                     bool keepDuplicates);
