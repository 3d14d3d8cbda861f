/*
 * Prints the editor's text as a worksheet and changes the editor's own document first. Print
 * measures the page and works out a shrink factor. PrepareText then, in one edit block, whitens
 * sentence-end marks, blackens gap markers and overwrites red gap text with the same number of
 * underscores. It also scales font sizes when the factor is below 1. For each copy, Print draws
 * the header, renders pages with RenderRange and draws the bottom text. Outcome counts the pages,
 * and ok is set only when every copy finished.
 */
#include "WorksheetPrint.h"

#include "CodePage.h"
#include "RichEdit.h"
#include "TForm_richedit.h"

#include <QDate>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <vector>

namespace WorksheetPrint {

namespace {

constexpr QChar kSentenceEnd(0x00B6);
constexpr QChar kGapMarker(0x00B7);
const QColor kGapRed(255, 0, 0);

// White hides a sentence-end mark, Black darkens a gap marker, and Blank replaces red gap text.
enum class Change { White, Black, Blank };

struct Range {
    int start, end; // [start, end)
    Change change;
    QTextCharFormat format; // the fragment's, for a blank
};

// Only an exact (255, 0, 0) foreground counts; text with no brush is never red.
bool IsRed(const QTextCharFormat& format) {
    const QBrush brush = format.foreground();
    return brush.style() != Qt::NoBrush && brush.color() == kGapRed;
}

// Characters that are no print: a blank instead of them would join or drop lines and objects.
bool KeepsItsPlace(QChar c) {
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
           c == QChar::ObjectReplacementCharacter;
}

// Works character by character and extends the last range while the next position has the same
// change. Because k > 0 is required, ranges never join across fragments, so each Blank keeps its
// own fragment's format. Example: red "ab" at 10 gives one range {10, 12, Blank}.
std::vector<Range> ChangesOf(const QTextDocument& doc, bool hideMarks, bool lags) {
    std::vector<Range> ranges;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            const QTextCharFormat format = fragment.charFormat();
            const bool red = IsRed(format);
            for (int k = 0; k < text.size(); ++k) {
                const QChar c = text[k];
                Change change;
                // The order decides: a red pilcrow is whitened when marks are hidden, not blanked.
                if (c == kSentenceEnd && hideMarks)
                    change = Change::White; // white now: no gap text any more
                else if (lags && c == kGapMarker)
                    change = Change::Black;
                else if (lags && red && !KeepsItsPlace(c))
                    change = Change::Blank;
                else
                    continue;
                const int position = fragment.position() + k;
                if (k > 0 && !ranges.empty() && ranges.back().end == position &&
                    ranges.back().change == change)
                    ++ranges.back().end;
                else
                    ranges.push_back({position, position + 1, change, format});
            }
        }
    return ranges;
}

// Each size becomes max(1, size * scale): 12 pt at 0.75 gives 9, and 1 pt at 0.5 stays 1.
void Scale(QTextDocument& doc, QTextCursor& cursor, double scale) {
    const double base = doc.defaultFont().pointSizeF();
    auto scaled = [&](const QTextCharFormat& format) {
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : base;
        QTextCharFormat change;
        change.setFontPointSize(std::max(1.0, size * scale));
        return change;
    };
    // Collected first: merging formats rearranges the fragments being walked.
    struct Sized {
        int start, end;
        QTextCharFormat change;
    };
    std::vector<Sized> sizes;
    std::vector<std::pair<int, QTextCharFormat>> blocks;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        // An empty line's height comes from the block's own format.
        blocks.emplace_back(block.position(), scaled(block.charFormat()));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            sizes.push_back({fragment.position(), fragment.position() + fragment.length(),
                             scaled(fragment.charFormat())});
        }
    }
    // Block formats are set first, then every fragment's range gets its own scaled size.
    for (const auto& [position, change] : blocks) {
        cursor.setPosition(position);
        cursor.mergeBlockCharFormat(change);
    }
    for (const Sized& s : sizes) {
        cursor.setPosition(s.start);
        cursor.setPosition(s.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(s.change);
    }
}

} // namespace

void PrepareText(RichEdit& edit, const tprintoptions& options, bool sentenceEndVisible,
                 double scale) {
    QTextDocument& doc = *edit.document();
    // Marks stay visible only when they are shown on screen and the paragraph print option is on.
    const bool hideMarks = !(sentenceEndVisible && options.printparagraph);
    edit.BeginBulkUpdate();
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    // All ranges are collected before any edit, so each replacement must keep the text's length
    // for the later ranges to stay valid.
    for (const Range& range : ChangesOf(doc, hideMarks, options.printlags)) {
        cursor.setPosition(range.start);
        cursor.setPosition(range.end, QTextCursor::KeepAnchor);
        if (range.change == Change::Blank) {
            QTextCharFormat format = range.format;
            format.setForeground(Qt::black);
            // As many "_" as characters: the positions after it stay where they are.
            cursor.insertText(QString(range.end - range.start, u'_'), format);
        } else {
            QTextCharFormat format;
            format.setForeground(range.change == Change::White ? Qt::white : Qt::black);
            cursor.mergeCharFormat(format);
        }
    }
    // A scale of 1 means the line fits, and zero or negative values never shrink the text.
    if (scale > 0 && scale < 1)
        Scale(doc, cursor, scale);
    cursor.endEditBlock();
    edit.EndBulkUpdate();
}

// Keeps what follows the last backslash or slash: "C:\a\b.rtf" gives "b.rtf".
QString CaptionFileName(const std::string& caption) {
    const auto separator = caption.find_last_of("\\/");
    return FromWindows1252(separator == std::string::npos ? caption
                                                          : caption.substr(separator + 1));
}

QString Today() {
    // German worksheets whatever the machine's locale (a C locale printed "13 Dec 2026").
    return QDate::currentDate().toString("dd.MM.yyyy");
}

void PrintHeader(QPainter& painter, QRect& body, const tprintoptions& options,
                 const QString& date) {
    QFont font("Arial");
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int h = QFontMetrics(font, painter.device()).height();
    int y = body.top();
    const int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
    auto line = [&](int top, int align, const QString& text) {
        painter.drawText(QRect(body.left(), top, body.width(), h), flags | align, text);
    };
    if (options.printdate)
        line(y - 2 * h, Qt::AlignRight, date);
    if (options.printnamefield) {
        line(y - 2 * h, Qt::AlignLeft, "NAME:_____________________________");
        y += 3 * h;
    }
    if (options.printcaption) {
        line(y - h, Qt::AlignHCenter, CaptionFileName(options.caption));
        y += 2 * h;
    }
    body.setTop(y);
}

void PrintBottomText(QPainter& painter, const QRect& body, int textBottom, int pageHeight,
                     const tprintoptions& options) {
    QFont font("Arial");
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int h = QFontMetrics(font, painter.device()).height();
    const int n = static_cast<int>(options.bottom.size());
    // The last line ends here: two lines below the text, kept on the page.
    const int last = std::min(textBottom + (n + 2) * h, pageHeight);
    if (!options.printbottom)
        return;
    for (int i = 0; i < n; ++i)
        painter.drawText(QRect(body.left(), last - (n - i) * h, body.width(), h),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                         FromWindows1252(options.bottom[i]));
}

Outcome Print(RichEdit& edit, QPrinter& printer, QPainter& painter, const Job& job) {
    Outcome outcome;
    const int rx = printer.logicalDpiX(), ry = printer.logicalDpiY();
    const int w = printer.width(), h = printer.height();
    // Margins are one inch on every side, so the page must be more than two inches in each
    // direction.
    if (rx <= 0 || ry <= 0 || w <= 2 * rx || h <= 2 * ry)
        return outcome;
    // Line width on paper in inches: at 600 dpi with w = 4962, (4962 - 1200) / 600 = 6.27.
    const double paperLine = static_cast<double>(w - 2 * rx) / rx;
    double screenLine = job.screenLineInches;
    // Scales the screen line by the sample sentence's paper-to-screen width ratio, so that font
    // differences between the devices are included.
    if (job.screen && job.screen->logicalDpiX() > 0) {
        const QString sample = FromWindows1252(TForm_richedit::SampleSentence);
        const double onScreen = QFontMetricsF(job.textFont, job.screen).horizontalAdvance(sample) /
                                job.screen->logicalDpiX();
        const double onPaper = QFontMetricsF(job.textFont, &printer).horizontalAdvance(sample) / rx;
        if (onScreen > 0 && onPaper > 0)
            screenLine *= onPaper / onScreen;
    }
    // Example: a screen line of 7.5 in and a paper line of 6 in give a scale of 0.8.
    const double scale = screenLine > 0 && paperLine < screenLine ? paperLine / screenLine : 1.0;
    PrepareText(edit, job.options, job.sentenceEndVisible, scale);
    // characterCount includes the final paragraph separator, hence the -1.
    const int length = std::max(0, edit.document()->characterCount() - 1);
    // At least one copy is printed. A failed newPage returns ok false, with the pages counted so
    // far.
    for (int copy = 0; copy < std::max(1, job.copies); ++copy) {
        if ((copy > 0 || job.startOnNewPage) && !printer.newPage())
            return outcome;
        QRect body(QPoint(rx, ry), QPoint(w - rx, h - ry));
        PrintHeader(painter, body, job.options, job.date);
        QRect rect = body;
        int first = 0;
        // An empty text gets a zero-height rect, so the bottom text follows the header directly.
        if (length == 0) {
            rect.setHeight(0); // an empty text: the header and the bottom text
            ++outcome.pages;
        }
        for (int page = 1; length > 0; ++page) {
            rect = body;
            const int next = edit.RenderRange(painter, rect, length, first);
            ++outcome.pages;
            // Stops when RenderRange makes no progress, reaches the end, or MaxPagesPerCopy pages
            // have been printed.
            if (next <= 0 || next >= length || page >= MaxPagesPerCopy)
                break;
            if (!printer.newPage())
                return outcome;
            first = next;
        }
        // The bottom text is placed from the rect as left by the last page's RenderRange call.
        PrintBottomText(painter, body, rect.bottom(), h, job.options);
    }
    outcome.ok = true;
    return outcome;
}

} // namespace WorksheetPrint
