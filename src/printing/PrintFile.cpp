#include "PrintFile.h"

#include "PageLayout.h"
#include "PainterCanvas.h"
#include "PrintJob.h"
#include "PrintText.h"
#include "PrinterCodes.h"

#include <QPageSize>
#include <QPrinter>
#include <optional>

namespace {

// The layout's margins and line offsets are in dots of a 300-dpi printer.
constexpr int PrintResolution = 300;

std::optional<std::vector<PrintSegment>> SegmentsOf(const std::string& path, bool convert) {
    const auto lines = ReadPrintText(path, convert);
    if (!lines || lines->empty())
        return std::nullopt;
    return SplitPrinterCodes(*lines);
}

PrintResult PrintOn(QPrinter& printer, const std::vector<PrintSegment>& segments) {
    printer.setFullPage(true);
    printer.setResolution(PrintResolution);
    printer.setDocName(QStringLiteral("Zelvorin"));
    PainterCanvas canvas(printer);
    if (!canvas.Active())
        return PrintResult::Failed;
    const bool laidOut = LayOutPages(segments, canvas);
    // The job is ended even when a page failed.
    const bool ended = canvas.End();
    return laidOut && ended ? PrintResult::Printed : PrintResult::Failed;
}

} // namespace

PrintOutcome PrintFile(const std::string& path, bool convert, const QString& queue) {
    const auto segments = SegmentsOf(path, convert);
    if (!segments)
        return {PrintResult::NothingToPrint, {}};
    PrintJob job(QStringLiteral("Zelvorin"), queue);
    PrintJob::Result sent = job.Open();
    if (sent.ok()) {
        sent = PrintOn(job.Printer(), *segments) == PrintResult::Printed ? job.Submit()
                                                                         : PrintJob::NotDrawn();
    }
    if (sent.ok())
        return {PrintResult::Printed, {}};
    return {sent.status == PrintJob::Status::NoPrinter ? PrintResult::NoPrinter
                                                       : PrintResult::Failed,
            sent.reason};
}

PrintResult PrintFileToPdf(const std::string& path, bool convert, const QString& pdfPath) {
    const auto segments = SegmentsOf(path, convert);
    if (!segments)
        return PrintResult::NothingToPrint;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return PrintOn(printer, *segments);
}
