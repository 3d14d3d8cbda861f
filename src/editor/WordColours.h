#pragma once
// "Farben anzeigen": colours every whole-word occurrence of the words of the word-colour file
// ("word=template name" per line) with their templates, or removes the colours again with the
// first template whose name begins with "Fblack".
#include "FormatTemplates.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class RichEdit;

namespace WordColours {

using Entries = std::vector<std::pair<std::string, std::string>>; // word, template name

constexpr char RemovingPrefix[] = "Fblack";

// The lines of the file (Windows-1252, or UTF-8 when it is), each split at its first "=";
// nullopt when the file is missing, unreadable or larger than the list-file limit.
std::optional<Entries> ReadFile(const std::string& path);
Entries Parse(const std::string& text);

// Applies (show) or removes (!show) the colours in one bulk update; the selection is kept.
// A word's template is the value of the first line for that word; a word whose template is
// not in the table stays unchanged. Returns the number of occurrences formatted.
int Show(RichEdit& editor, const FormatTemplates& table, const Entries& entries, bool show);

} // namespace WordColours
