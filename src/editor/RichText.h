#pragma once
// Rich text as the RTF reader produces and the writer consumes it: paragraphs of runs with
// resolved attributes, free of Qt's widgets so the reader can be fuzzed on its own.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RichCharFormat {
    QString font;                        // family name; empty = the document's default
    int charset = 0;                     // \fcharset of the font
    int halfPoints = 24;                 // \fs
    std::optional<std::uint32_t> colour; // 0xRRGGBB; none = automatic
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool protect = false;
    bool operator==(const RichCharFormat&) const = default;
};

struct RichRun {
    QString text; // '\t' for tabs, U+2028 for a line break inside the paragraph
    RichCharFormat format;
    bool operator==(const RichRun&) const = default;
};

enum class RichAlignment { Left, Center, Right, Justify };

struct RichParagraph {
    RichAlignment alignment = RichAlignment::Left;
    int leftTwips = 0;  // \li
    int firstTwips = 0; // \fi, relative to the left indent
    int rightTwips = 0; // \ri
    std::vector<RichRun> runs;
    // Split off only for the layout: the text goes on in the next paragraph, with no break.
    bool joinsNext = false;
    bool operator==(const RichParagraph&) const = default;
    QString PlainText() const;
};

struct RichDocument {
    std::vector<RichParagraph> paragraphs;
    bool damaged = false; // braces unbalanced or the data ended inside a group
    bool operator==(const RichDocument&) const = default;
    // Paragraphs joined with '\n' (none after one that joins the next).
    QString PlainText() const;
};

// Qt lays out a paragraph in a time that grows with its length (a second for a million
// characters), and with the square of the length of a stretch without a blank (300,000
// characters take ten seconds). Text beyond these limits is shown in pieces; they lie far
// beyond any real text.
struct LayoutLimits {
    int paragraph = 1000000;
    int word = 10000; // characters without a blank, tab or line break
};

// Splits paragraphs over the limits into pieces (a long paragraph after a blank where it has
// one), all but the last marked joinsNext: every character and format stays, and writing gives
// the text unbroken. Returns the number of splits.
int SplitLongParagraphs(RichDocument& document, LayoutLimits limits);
// The same for plain text, whose paragraphs are separated by '\n'; returns the places of the
// inserted '\n' in the new text, so that they can be marked as joins.
std::vector<qsizetype> SplitLongLines(QString& text, LayoutLimits limits);

// Appends text with a format to the paragraph, merging with the last run when the formats match.
void AppendRun(RichParagraph& paragraph, const QString& text, const RichCharFormat& format);
