#pragma once
// A dictation text printed as a worksheet: the text area's text made ready for paper (sentence
// ends hidden, gap texts as blanks, sizes scaled from the screen line to the paper line) and
// rendered page by page under the header (date, name field, caption) with the bottom text after
// it. The same code prints for the editor (printer or PDF) and for zelvorin-print --worksheet.
// The pass changes the text area's text: the editor restores it from a snapshot afterwards.
#include "PrintOptions.h"

#include <QFont>
#include <QString>
#include <string>

class QPaintDevice;
class QPainter;
class QPrinter;
class QRect;
class RichEdit;

namespace WorksheetPrint {

constexpr int MaxPagesPerCopy = 50;

struct Job {
    tprintoptions options;
    bool sentenceEndVisible = true; // the editor's "Satzende sichtbar"
    double screenLineInches = 0;    // E: the text area's line length on screen
    // The text area's font and the device it is measured on for the screen: fonts measure a
    // little differently on the printer, so E is taken in the printer's measure (the sample
    // sentence that fills a screen line fills a paper line). Without them E is taken as it is.
    QFont textFont;
    QPaintDevice* screen = nullptr;
    int copies = 1;
    bool startOnNewPage = false; // another text printed before on the same job
    QString date;                // the date printed in the header
};

struct Outcome {
    bool ok = false; // false: the printer reported an error and the page loop ended
    int pages = 0;   // pages printed, all copies
};

// The per-character pass in one bulk update: "¶" white unless the sentence ends are visible and
// printparagraph is set; with printlags red text becomes "_" and gap markers black; with
// scale < 1 every size is multiplied by it.
void PrepareText(RichEdit& edit, const tprintoptions& options, bool sentenceEndVisible,
                 double scale);
// The whole worksheet onto painter, which is active on printer: PrepareText with the paper line
// (one-inch margins) against the screen line, then the copies, each starting on a new page.
Outcome Print(RichEdit& edit, QPrinter& printer, QPainter& painter, const Job& job);

// The header on the first page of a copy; body's top is lowered below it.
void PrintHeader(QPainter& painter, QRect& body, const tprintoptions& options, const QString& date);
// The bottom lines after the text that ended at textBottom on the last page.
void PrintBottomText(QPainter& painter, const QRect& body, int textBottom, int pageHeight,
                     const tprintoptions& options);
// The part of the caption after its last separator ('\' or '/'), the whole caption without one.
QString CaptionFileName(const std::string& caption);
// Today as German short date, "dd.mm.yyyy", as the trainer writes it.
QString Today();

} // namespace WorksheetPrint
