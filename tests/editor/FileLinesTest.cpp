// The lines of a text as its file holds them, and the line of a position.
#include "editor/FileLines.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Shown(const std::vector<FileLine>& lines) {
    std::string out;
    for (const FileLine& line : lines)
        out += std::to_string(line.start) + "+" + std::to_string(line.length) + " ";
    return out;
}

TEST(FileLinesTest, ParagraphEndsAndLineBreaksEndLines) {
    const struct {
        const char16_t* text;
        const char* lines;
    } cases[] = {
        {u"", "0+0 "},
        {u"Eins", "0+4 "},
        {u"Eins\u2029Zwei", "0+4 5+4 "},
        {u"Eins\u2028Zwei\u2029", "0+4 5+4 10+0 "}, // a line break inside a paragraph, an empty end
        {u"\u2029\u2029", "0+0 1+0 2+0 "},
        {u"a\nb", "0+1 2+1 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(FileLines(QString::fromUtf16(c.text))), c.lines)
            << QString::fromUtf16(c.text).toStdString();
}

TEST(FileLinesTest, APositionBelongsToTheLineItEnds) {
    const std::vector<FileLine> lines = FileLines(QString::fromUtf16(u"Eins\u2029\u2029Drei"));
    const std::pair<int, int> cases[] = {{0, 0}, {3, 0},  {4, 0},  {5, 1},
                                         {6, 2}, {10, 2}, {11, 2}, {-3, 0}};
    for (const auto& [position, line] : cases)
        EXPECT_EQ(FileLineOf(lines, position), line) << position;
}

} // namespace
