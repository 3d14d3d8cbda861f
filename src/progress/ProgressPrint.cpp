/*
 * Sends pages drawn by a caller's PageDrawer either to a print job or into a PDF file. Both paths
 * share DrawPages, which sets the document name, landscape orientation and 12 mm margins, then
 * calls the drawer with page 0, 1, 2 and so on until it returns false. Print opens a PrintJob
 * first and submits it only when every page was drawn. SavePdf draws into a file in a temporary
 * folder, reads that file back and hands the bytes to WriteFileAtomic for the target path.
 */
#include "ProgressPrint.h"

#include "common/FileLayer.h"
#include "printing/PrintJob.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace ProgressPrint {

namespace {

bool DrawPages(QPrinter& printer, const QString& title, const PageDrawer& draw) {
    printer.setDocName(title);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The paintable part of the page in device pixels, at the printer's own resolution.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The drawer gets only the size, placed at 0,0, so it draws in the painter's coordinates
    // whatever the margins are.
    const QRectF page(0, 0, area.width(), area.height());
    for (int n = 0;; ++n) {
        // A new page is requested only before the second and later pages, so a drawer that returns
        // false at page 0 produces exactly one page.
        if (n > 0 && !printer.newPage()) {
            painter.end();
            return false;
        }
        if (!draw(painter, page, n))
            break;
    }
    return painter.end();
}

} // namespace

QString Print(const QString& title, const PageDrawer& draw) {
    PrintJob job(title);
    PrintJob::Result result = job.Open();
    if (result.ok())
        result = DrawPages(job.Printer(), title, draw) ? job.Submit() : PrintJob::NotDrawn();
    return result.ok() ? QString() : result.Message();
}

QString SavePdf(const QString& path, const QString& title, const PageDrawer& draw) {
    const QString failed = QStringLiteral("Die PDF-Datei %1 konnte nicht gespeichert werden.")
                               .arg(QDir::toNativeSeparators(path));
    // Drawn beside, then written over the file in one step: a failure keeps an older file whole.
    QTemporaryDir folder;
    if (!folder.isValid())
        return failed;
    const QString drawn = folder.filePath(QStringLiteral("seiten.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(drawn);
        printer.setPageSize(QPageSize(QPageSize::A4));
        if (!DrawPages(printer, title, draw))
            return failed;
    }
    QFile file(drawn);
    if (!file.open(QIODevice::ReadOnly))
        return failed;
    const QByteArray bytes = file.readAll();
    // An empty PDF counts as a failure, and in that case the target file is not touched.
    if (bytes.isEmpty() || !WriteFileAtomic(SystemPath(path), bytes.toStdString()))
        return failed;
    return {};
}

} // namespace ProgressPrint
