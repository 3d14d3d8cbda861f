/*
 * Finds the gap markers in a text, turns them into alternating red and black ranges, and colours
 * only the characters whose colour differs. MarkGaps colours every range; RedGapText keeps only
 * the red ones.
 */
#include "GapText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

const QColor kGapRed(255, 0, 0);

} // namespace

std::vector<int> GapMarkers(const QString& text) {
    std::vector<int> markers;
    for (int i = text.indexOf(QChar(0x00B7)); i >= 0; i = text.indexOf(QChar(0x00B7), i + 1))
        markers.push_back(i);
    return markers;
}

std::vector<ColourRange> GapRanges(const std::vector<int>& markers, int end) {
    std::vector<ColourRange> ranges;
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // i counts from 0, so even i is the 1st, 3rd ... marker.
        const bool odd = i % 2 == 0; // the 1st, 3rd ... marker
        const int next = i + 1 < markers.size() ? markers[i + 1] : end;
        // Markers {2, 5, 9} with end 12 give red [3, 5), black [5, 10) and red [10, 12): a black
        // range covers its own marker and the next one. The first marker and text before it get no
        // range.
        if (odd)
            ranges.push_back({markers[i] + 1, next, kGapRed});
        else
            ranges.push_back(
                {markers[i], i + 1 < markers.size() ? next + 1 : end, QColor(0, 0, 0)});
    }
    return ranges;
}

void ApplyColours(QTextDocument& doc, const std::vector<ColourRange>& ranges) {
    std::vector<ColourRange> changes;
    for (const ColourRange& range : ranges) {
        if (range.end <= range.start)
            continue;
        for (QTextBlock block = doc.findBlock(range.start);
             block.isValid() && block.position() < range.end; block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int from = std::max(range.start, fragment.position());
                const int to = std::min(range.end, fragment.position() + fragment.length());
                const QBrush brush = fragment.charFormat().foreground();
                // Fragments already showing the target colour through an explicit brush are
                // skipped; text with no brush of its own is given the colour explicitly.
                if (from >= to || (brush.style() != Qt::NoBrush && brush.color() == range.colour))
                    continue;
                // Adjacent pieces of the same colour are joined into one change, so fewer cursor
                // edits run.
                if (!changes.empty() && changes.back().end == from &&
                    changes.back().colour == range.colour)
                    changes.back().end = to;
                else
                    changes.push_back({from, to, range.colour});
            }
    }
    if (changes.empty())
        return;
    QTextCursor cursor(&doc);
    cursor.joinPreviousEditBlock(); // undone together with the edit that caused it
    for (const ColourRange& change : changes) {
        cursor.setPosition(change.start);
        cursor.setPosition(change.end, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(change.colour);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void MarkGaps(QTextDocument& doc) {
    // toPlainText keeps one character per document position, so marker positions are document
    // positions; characterCount counts the final paragraph end, hence the - 1.
    ApplyColours(doc, GapRanges(GapMarkers(doc.toPlainText()), doc.characterCount() - 1));
}

void RedGapText(QTextDocument& doc) {
    std::vector<ColourRange> ranges =
        GapRanges(GapMarkers(doc.toPlainText()), doc.characterCount() - 1);
    std::erase_if(ranges, [](const ColourRange& r) { return r.colour != kGapRed; });
    ApplyColours(doc, ranges);
}
