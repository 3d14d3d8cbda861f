#include "RichText.h"

#include <algorithm>

namespace {

// Where to end a piece of at most room characters of text starting at from: after the last
// blank in the final quarter of a line of limit characters, else at the room's end (not inside
// a surrogate pair).
qsizetype SplitPoint(const QString& text, qsizetype from, qsizetype room, int limit) {
    qsizetype end = from + room;
    if (end > from) {
        // Only the window is searched: a search back to the start makes long texts quadratic.
        const qsizetype windowStart = std::max(from, end - limit / 4);
        const qsizetype blank =
            QStringView(text).mid(windowStart, end - windowStart).lastIndexOf(u' ');
        if (blank >= 0)
            return windowStart + blank + 1;
        if (text[end - 1].isHighSurrogate())
            --end;
    }
    return end;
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
        if (i > 0)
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

int SplitLongLines(QString& text, int limit) {
    limit = std::max(limit, 4);
    int splits = 0;
    QString out;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n')
            continue;
        qsizetype from = lineStart;
        while (i - from > limit) {
            const qsizetype cut = SplitPoint(text, from, limit, limit);
            out += QStringView(text).mid(from, cut - from);
            out += u'\n';
            from = cut;
            ++splits;
        }
        out += QStringView(text).mid(from, i - from);
        if (i < text.size())
            out += u'\n';
        lineStart = i + 1;
    }
    if (splits > 0)
        text = out;
    return splits;
}

int SplitLongParagraphs(RichDocument& document, int limit) {
    limit = std::max(limit, 4);
    int splits = 0;
    std::vector<RichParagraph> out;
    for (RichParagraph& paragraph : document.paragraphs) {
        if (paragraph.PlainText().size() <= limit) {
            out.push_back(std::move(paragraph));
            continue;
        }
        RichParagraph piece = paragraph;
        piece.runs.clear();
        qsizetype length = 0;
        for (const RichRun& run : paragraph.runs) {
            qsizetype at = 0; // what of the run is placed
            while (length + (run.text.size() - at) > limit) {
                const qsizetype cut = SplitPoint(run.text, at, limit - length, limit);
                AppendRun(piece, run.text.mid(at, cut - at), run.format);
                at = cut;
                out.push_back(piece);
                piece.runs.clear();
                length = 0;
                ++splits;
            }
            AppendRun(piece, run.text.mid(at), run.format);
            length += run.text.size() - at;
        }
        out.push_back(std::move(piece));
    }
    document.paragraphs = std::move(out);
    return splits;
}
