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
    bool operator==(const RichParagraph&) const = default;
    QString PlainText() const;
};

struct RichDocument {
    std::vector<RichParagraph> paragraphs;
    bool damaged = false; // braces unbalanced or the data ended inside a group
    bool operator==(const RichDocument&) const = default;
    // Paragraphs joined with '\n'.
    QString PlainText() const;
};

// Paragraphs longer than limit characters are split into several (at a blank near the limit
// where there is one): Qt's layout takes minutes for a paragraph of millions of characters,
// while the characters themselves all stay. Returns the number of splits.
int SplitLongParagraphs(RichDocument& document, int limit);
// The same for plain text, whose paragraphs are separated by '\n'.
int SplitLongLines(QString& text, int limit);

// Appends text with a format to the paragraph, merging with the last run when the formats match.
void AppendRun(RichParagraph& paragraph, const QString& text, const RichCharFormat& format);
