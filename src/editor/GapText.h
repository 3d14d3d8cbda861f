#pragma once
// Gap text: after the 1st, 3rd ... gap marker "·" red up to the next marker, from the 2nd, 4th
// ... marker on black. Shared by the editor window and the worksheet tool.
#include <QColor>
#include <QString>
#include <vector>

class QTextDocument;

struct ColourRange {
    int start, end; // [start, end)
    QColor colour;
};

// Positions of the gap markers in text.
std::vector<int> GapMarkers(const QString& text);
// The colours the markers give, in text order; end is the text's length.
std::vector<ColourRange> GapRanges(const std::vector<int>& markers, int end);
// Colours the ranges where the text has another colour, joined to the edit before it for undo;
// unchanged text is not touched, so a keystroke in a long text stays cheap.
void ApplyColours(QTextDocument& doc, const std::vector<ColourRange>& ranges);
// The gap colours of the whole text.
void MarkGaps(QTextDocument& doc);
// Only the text inside the gaps red again; the markers and the text outside keep their colours.
void RedGapText(QTextDocument& doc);
