#include "PageLayout.h"

#include <cstdint>
#include <string>

namespace {

constexpr char FormFeed = '\x0C';
constexpr char CheckMarkByte = '\xFB';
const std::string DashLine(31, '-');

} // namespace

bool LayOutPages(const std::vector<PrintSegment>& segments, PageCanvas& canvas) {
    const int w = canvas.PageWidth(), h = canvas.PageHeight();
    const int left = w / 10;
    const int top = h / 20;
    const int body = h - 2 * (h / 20);
    canvas.SetFont(PrintFont{});
    const int unit = canvas.TextWidth("A");

    int y = top, x = 0, tab = 0, advance = 0;
    bool rightAligned = false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PrintSegment& segment = segments[i];
        bool newLine = true;
        if (segment.font.white) {
            // A right-alignment mark: its font only carries the column. Its text ends the
            // printed line like any other (unless continued), so marked lines make a column
            // instead of piling up on one line.
            rightAligned = true;
            tab = segment.font.size * unit;
            if (segment.font.size > 200) {
                rightAligned = false;
                y += canvas.TextHeight("Test");
                x = 0;
                continue;
            }
        } else {
            canvas.SetFont(segment.font);
        }
        const int lineHeight = canvas.TextHeight("Test");
        std::string text = segment.text;
        if (!text.empty() && static_cast<std::uint8_t>(text[0]) < 31) {
            // A control segment: only a form feed below the top fifth of the body counts.
            if (text[0] == FormFeed && y > body / 5)
                y = body + 1;
        } else {
            // Marks that end the alignment move down without a page check: text after a run of
            // them would be drawn below the page and lost.
            if (y > body) {
                if (!canvas.NewPage())
                    return false;
                y = top;
            }
            if (!text.empty() && text.back() == ContinuationMark) {
                text.pop_back();
                newLine = false;
                advance = canvas.TextWidth(text);
            }
            for (char& c : text)
                if (static_cast<std::uint8_t>(c) < 32)
                    c = ' ';
            const bool checkMark = !text.empty() && text.back() == CheckMarkByte;
            if (checkMark)
                text.pop_back();
            bool drawn = true;
            if (rightAligned) {
                const int end = left + tab;
                if (text.starts_with(DashLine))
                    drawn = canvas.DrawLine(end - canvas.TextWidth(text), y + 10, end, y + 10, 2);
                else
                    drawn = canvas.DrawText(end - canvas.TextWidth(text), y, text);
                if (drawn && checkMark)
                    drawn = canvas.DrawCheckMark(end + 4, y);
            } else {
                drawn = canvas.DrawText(left + x, y, text);
                if (drawn && checkMark)
                    drawn = canvas.DrawCheckMark(left + x + canvas.TextWidth(text), y);
            }
            if (!drawn)
                return false;
            if (checkMark) {
                PrintFont font = canvas.Font();
                font.name = "Courier New";
                canvas.SetFont(font);
            }
            if (newLine) {
                y += lineHeight;
                x = 0;
            } else {
                x += advance;
            }
        }
        if (y > body && i + 1 < segments.size()) {
            if (!canvas.NewPage())
                return false;
            y = top;
        }
    }
    return true;
}
