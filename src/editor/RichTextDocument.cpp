/*
 * Converts between RichDocument and QTextDocument in both directions. Fill writes paragraphs as
 * blocks with their formats, and Extract reads blocks and fragments back. A layout-only break is
 * kept as JoinProperty on the char format of the block after it: Fill sets it from joinsNext,
 * Extract reads it back, MarkJoin sets it for a plain-text break, and PlainText drops the breaks
 * that carry it.
 */
#include "RichTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace {

// Indents are pixels in the document (96 per inch) and twips in RTF (1440 per inch).
constexpr double kTwipsPerPixel = 15.0;

// Size and weight are always set (24 half points give 12 pt), so FromQt finds an explicit weight
// in filled text; font, colour and protection are set only when present.
QTextCharFormat ToQt(const RichCharFormat& format) {
    QTextCharFormat out;
    if (!format.font.isEmpty())
        out.setFontFamilies(QStringList{format.font});
    out.setFontPointSize(format.halfPoints / 2.0);
    if (format.colour)
        out.setForeground(QColor::fromRgb(*format.colour));
    out.setFontWeight(format.bold ? QFont::Bold : QFont::Normal);
    out.setFontItalic(format.italic);
    out.setFontUnderline(format.underline);
    out.setFontStrikeOut(format.strike);
    if (format.protect)
        out.setProperty(RichTextDocument::ProtectedProperty, true);
    return out;
}

// An unset size reads as 0 and takes the default font's size; if that is not positive either, as
// for a font sized in pixels, the result is 24. Example: 10.5 pt gives 21 half points.
RichCharFormat FromQt(const QTextCharFormat& format, const QFont& defaultFont) {
    RichCharFormat out;
    const QStringList families = format.fontFamilies().toStringList();
    out.font = families.isEmpty() ? defaultFont.family() : families.front();
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
    out.halfPoints = points > 0 ? static_cast<int>(std::lround(points * 2)) : 24;
    // A NoBrush foreground means no colour was set; the mask drops the alpha byte that rgb()
    // includes.
    if (format.foreground().style() != Qt::NoBrush)
        out.colour = format.foreground().color().rgb() & 0xFFFFFF;
    // Any weight from DemiBold up counts as bold, so a semibold run comes back bold.
    out.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                           : defaultFont.bold();
    out.italic =
        format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont.italic();
    out.underline = format.fontUnderline();
    out.strike = format.fontStrikeOut();
    out.protect = format.boolProperty(RichTextDocument::ProtectedProperty);
    return out;
}

Qt::Alignment ToQt(RichAlignment alignment) {
    switch (alignment) {
    case RichAlignment::Center:
        return Qt::AlignHCenter;
    case RichAlignment::Right:
        return Qt::AlignRight;
    case RichAlignment::Justify:
        return Qt::AlignJustify;
    case RichAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Flags are tested in this order and the first match wins; none of them gives Left.
RichAlignment FromQt(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return RichAlignment::Center;
    if (alignment & Qt::AlignRight)
        return RichAlignment::Right;
    if (alignment & Qt::AlignJustify)
        return RichAlignment::Justify;
    return RichAlignment::Left;
}

// Rounds to whole twips: 48 px give 720 twips, and 100 twips stored by Fill as 6.67 px come back
// as 100.
int ToTwips(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

} // namespace

namespace RichTextDocument {

void Fill(QTextDocument& target, const RichDocument& source) {
    target.clear();
    QTextCursor cursor(&target);
    cursor.beginEditBlock();
    for (std::size_t i = 0; i < source.paragraphs.size(); ++i) {
        const RichParagraph& paragraph = source.paragraphs[i];
        QTextBlockFormat block;
        block.setAlignment(ToQt(paragraph.alignment));
        block.setLeftMargin(paragraph.leftTwips / kTwipsPerPixel);
        block.setTextIndent(paragraph.firstTwips / kTwipsPerPixel);
        block.setRightMargin(paragraph.rightTwips / kTwipsPerPixel);
        // This format goes on the break in front of the block; an empty paragraph gets a default
        // one.
        QTextCharFormat first =
            paragraph.runs.empty() ? QTextCharFormat() : ToQt(paragraph.runs.front().format);
        if (i > 0 && source.paragraphs[i - 1].joinsNext)
            first.setProperty(JoinProperty, true); // the break's character
        // The cleared document already holds one empty block, so the first paragraph formats that
        // block; inserting a new one would leave an empty block in front.
        if (i == 0) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(first);
        } else {
            cursor.insertBlock(block, first);
        }
        for (const RichRun& run : paragraph.runs)
            cursor.insertText(run.text, ToQt(run.format));
    }
    cursor.endEditBlock();
}

RichDocument Extract(const QTextDocument& source) {
    RichDocument out;
    const QFont defaultFont = source.defaultFont();
    for (QTextBlock block = source.begin(); block.isValid(); block = block.next()) {
        RichParagraph paragraph;
        const QTextBlockFormat format = block.blockFormat();
        paragraph.alignment = FromQt(format.alignment());
        paragraph.leftTwips = ToTwips(format.leftMargin());
        paragraph.firstTwips = ToTwips(format.textIndent());
        paragraph.rightTwips = ToTwips(format.rightMargin());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                AppendRun(paragraph, fragment.text(), FromQt(fragment.charFormat(), defaultFont));
        }
        // A block's char format is that of the break in front of it.
        paragraph.joinsNext =
            block.next().isValid() && block.next().charFormat().boolProperty(JoinProperty);
        out.paragraphs.push_back(std::move(paragraph));
    }
    return out;
}

// A block's length counts its separator: a block at 0 holding "abcd" has length 5 and its break at
// 4. Any other position is refused, and so is the end of the last block, which has no break. The
// merge adds the property and leaves the next block's other attributes as they are.
void MarkJoin(QTextDocument& document, int position) {
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid() || !block.next().isValid() ||
        position != block.position() + block.length() - 1)
        return;
    QTextCharFormat join;
    join.setProperty(JoinProperty, true);
    QTextCursor(block.next()).mergeBlockCharFormat(join);
}

QString PlainText(const QTextDocument& document) {
    const QString text = document.toPlainText(); // one character for each of the document's
    QString out;
    qsizetype from = 0;
    // The first block is skipped since no break lies in front of it. The break in front of a block
    // sits at block.position() - 1 in text. Example: "abcd" and "efgh" with the second block
    // marked give join 4 and "abcdefgh".
    for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next())
        if (block.charFormat().boolProperty(JoinProperty)) {
            const qsizetype join = block.position() - 1;
            if (out.isEmpty())
                out.reserve(text.size());
            out += QStringView(text).mid(from, join - from);
            from = join + 1;
        }
    // With no marked break, from stays 0 and the text is returned without a copy.
    if (from == 0)
        return text;
    out += QStringView(text).mid(from);
    return out;
}

} // namespace RichTextDocument
