/*
 * Splits raw document text into lines at paragraph separators, line separators and newlines, and
 * finds the line that holds a document position by binary search over the line ends.
 */
#include "FileLines.h"

#include <algorithm>

std::vector<FileLine> FileLines(const QString& text) {
    std::vector<FileLine> lines;
    int start = 0;
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
        if (text[i] == QChar::ParagraphSeparator || text[i] == QChar::LineSeparator ||
            text[i] == u'\n') {
            lines.push_back({start, i - start});
            start = i + 1;
        }
    // Always added, so empty text gives one line {0, 0} and a text ending in a separator gets an
    // empty last line; for "ab\ncd" the lines are {0, 2} and {3, 2}.
    lines.push_back({start, static_cast<int>(text.size()) - start});
    return lines;
}

int FileLineOf(const std::vector<FileLine>& lines, int position) {
    // The first line whose end is at or after the position.
    const auto it =
        std::lower_bound(lines.begin(), lines.end(), position,
                         [](const FileLine& line, int p) { return line.start + line.length < p; });
    if (it == lines.end())
        return lines.empty() ? -1 : static_cast<int>(lines.size()) - 1;
    return static_cast<int>(it - lines.begin());
}
