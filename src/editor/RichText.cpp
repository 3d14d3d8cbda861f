/*
 * Cuts overlong text into pieces for Qt's layout and flattens rich paragraphs to plain text.
 * LayoutCuts finds the cut positions in one stretch of text. SplitLongLines applies them to each
 * line of plain text. SplitLongParagraphs maps them onto runs, so each piece keeps its formats and
 * the paragraph's properties.
 */
#include "RichText.h"

#include <algorithm>

namespace {

bool EndsStretch(QChar c) {
    return c == u' ' || c == u'\t' || c == QChar(0x2028);
}

// Where text must be cut so that no piece is longer than the paragraph limit and no stretch
// without a blank longer than the word limit. A full piece ends after its last blank; a
// surrogate pair stays together. One pass: long texts stay linear.
std::vector<qsizetype> LayoutCuts(QStringView text, LayoutLimits limits) {
    // Limits below 4 are raised to 4, so a zero or negative limit cannot produce a cut at every
    // position.
    const qsizetype paragraph = std::max(limits.paragraph, 4);
    const qsizetype word = std::max(limits.word, 4);
    std::vector<qsizetype> cuts;
    qsizetype pieceStart = 0, stretchStart = 0, afterBlank = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool fullPiece = i - pieceStart >= paragraph;
        // A blank exactly at the word limit ends the stretch without a cut. Example with word
        // limit 4 and "abcdefgh": at i=4 the stretch is 4 long and 'e' is no blank, so the cut is
        // 4 and the result is {4}.
        if (fullPiece || (i - stretchStart >= word && !EndsStretch(text[i]))) {
            qsizetype cut = fullPiece && afterBlank > pieceStart ? afterBlank : i;
            // A cut before a low surrogate would split its pair, so it moves back one, unless the
            // piece before it would then be empty.
            if (text[cut].isLowSurrogate() && cut - 1 > pieceStart)
                --cut;
            cuts.push_back(cut);
            pieceStart = cut;
            stretchStart = std::max(stretchStart, cut);
        }
        if (EndsStretch(text[i]))
            stretchStart = afterBlank = i + 1;
    }
    return cuts;
}

} // namespace

QString RichParagraph::PlainText() const {
    QString text;
    for (const RichRun& run : runs)
        text += run.text;
    return text;
}

QString RichDocument::PlainText() const {
    QString text;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // No '\n' follows a paragraph marked joinsNext, so split pieces give back their unbroken
        // text.
        if (i > 0 && !paragraphs[i - 1].joinsNext)
            text += u'\n';
        text += paragraphs[i].PlainText();
    }
    return text;
}

void AppendRun(RichParagraph& paragraph, const QString& text, const RichCharFormat& format) {
    if (text.isEmpty())
        return;
    if (!paragraph.runs.empty() && paragraph.runs.back().format == format)
        paragraph.runs.back().text += text;
    else
        paragraph.runs.push_back({text, format});
}

// i runs up to text.size() inclusive, so the last line, which has no '\n' after it, is cut too.
// Example with word limit 4: "abcdefgh\nxy" becomes "abcd\nefgh\nxy", and the result is {4}, the
// index of the inserted '\n' in the new text.
std::vector<qsizetype> SplitLongLines(QString& text, LayoutLimits limits) {
    std::vector<qsizetype> breaks;
    QString out;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        const QStringView line = QStringView(text).mid(lineStart, i - lineStart);
        qsizetype from = 0;
        for (const qsizetype cut : LayoutCuts(line, limits)) {
            out += line.mid(from, cut - from);
            breaks.push_back(out.size());
            out += u'\n';
            from = cut;
        }
        out += line.mid(from);
        if (i < text.size())
            out += u'\n';
        lineStart = i + 1;
    }
    if (!breaks.empty())
        text = out;
    return breaks;
}

// runStart, the offset of the current run in the plain text, maps each cut onto a run. Example
// with word limit 4 and runs "abc" bold, "defgh" plain: the cut at 4 lies one character into the
// second run, giving a piece of "abc" bold and "d" plain, then a piece of "efgh".
int SplitLongParagraphs(RichDocument& document, LayoutLimits limits) {
    int splits = 0;
    std::vector<RichParagraph> out;
    for (RichParagraph& paragraph : document.paragraphs) {
        const std::vector<qsizetype> cuts = LayoutCuts(paragraph.PlainText(), limits);
        if (cuts.empty()) {
            out.push_back(std::move(paragraph));
            continue;
        }
        RichParagraph piece = paragraph;
        piece.runs.clear();
        piece.joinsNext = true;
        auto next = cuts.begin();
        qsizetype runStart = 0; // of the run in the paragraph's text
        for (const RichRun& run : paragraph.runs) {
            qsizetype at = 0; // what of the run is placed
            // With <=, a cut at the run's very end closes the piece here, and AppendRun then drops
            // the empty remainder.
            while (next != cuts.end() && *next - runStart <= run.text.size()) {
                AppendRun(piece, run.text.mid(at, *next - runStart - at), run.format);
                at = *next - runStart;
                out.push_back(piece);
                piece.runs.clear();
                ++next;
                ++splits;
            }
            AppendRun(piece, run.text.mid(at), run.format);
            runStart += run.text.size();
        }
        // The last piece takes the paragraph's own join, so a paragraph that was already a piece
        // still joins its follower.
        piece.joinsNext = paragraph.joinsNext;
        out.push_back(std::move(piece));
    }
    document.paragraphs = std::move(out);
    return splits;
}
