#pragma once
// The lines of a text as its file holds them, whatever the wrapping on screen: a paragraph is a
// line, and a line break inside it ends one too (saved as a line end). The trainer takes one
// sentence per line of the file and looks up one recording for each, so the sound tools name,
// make, record and play recordings per line of the file.
#include <QString>
#include <vector>

struct FileLine {
    int start = 0;  // document position of the first character
    int length = 0; // without the line end
};

// text is the document's raw text (QTextDocument::toRawText: U+2029 between paragraphs, U+2028
// for a line break); at least one line, the last one after the last line end too.
std::vector<FileLine> FileLines(const QString& text);
// The index of the line that holds the position; a position at a line's end belongs to it.
int FileLineOf(const std::vector<FileLine>& lines, int position);
