/*
 * Keeps the trainer's printer file in the shared PrinterFileRecord. RewritePrinterFile truncates
 * and opens it, and the two write calls append to it. PrintPrinterFile closes the file, then hands
 * it to the print service or, when a test folder is set, to numbered PDF and text copies.
 */
#include "PrinterFile.h"

#include "PrinterFileState.h"
#include "ScreenState.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QDir>

namespace {
QFile& File() {
    return PrinterFileRecord().file;
}
} // namespace

std::string& PrintLine() {
    return PrinterFileRecord().printLine;
}

std::string PrinterFilePath() {
    return WritablePath("LPTB.TXT");
}

// Closing first lets the reopen with Truncate empty a file still open. Unbuffered writes go
// straight to the file.
bool RewritePrinterFile() {
    ClosePrinterFile();
    const std::string path = PrinterFilePath();
    if (!ProgramFolderWritable())
        CreateFolders(ParentFolder(path)); // the user's data folder may not exist yet
    File().setFileName(NativePath(path));
    return File().open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

// Opens the file on first use. On a failed byte it returns false and keeps the bytes already
// written; the print line is not cleared.
bool PrintToPrinterFile() {
    if (!File().isOpen() && !RewritePrinterFile())
        return false;
    for (char c : PrintLine()) {
        if (File().write(&c, 1) != 1)
            return false;
        File().flush();
    }
    return true;
}

// Unlike PrintToPrinterFile, this never opens the file.
bool WriteToPrinterFile(std::string_view text) {
    if (!File().isOpen())
        return false;
    return File().write(text.data(), static_cast<qint64>(text.size())) ==
           static_cast<qint64>(text.size());
}

void ClosePrinterFile() {
    if (File().isOpen())
        File().close();
}

// Closing first puts everything written on disk before the file is read.
PrintOutcome PrintPrinterFile(int) {
    ClosePrinterFile();
    const bool convert = !Screen().AnsiTexts;
    auto& record = PrinterFileRecord();
    PrintOutcome outcome;
    if (!record.keepPagesIn.isEmpty()) {
        // Tests keep each page: the file is rewritten for the next one.
        const QString stem =
            QDir(record.keepPagesIn).filePath(QStringLiteral("page-%1").arg(++record.pagesKept));
        // The old copy is removed first because QFile::copy does not overwrite. The counter rises
        // before copying, so with pagesKept at 0 this page is page-1.
        QFile::remove(stem + ".txt");
        QFile::copy(NativePath(PrinterFilePath()), stem + ".txt");
        const PrintResult result = PrintFileToPdf(PrinterFilePath(), convert, stem + ".pdf");
        if (result == PrintResult::Failed)
            return {result, QString("%1.pdf lie\u00DF sich nicht schreiben.").arg(stem)};
        outcome.result = result;
    } else {
        outcome = PrintFile(PrinterFilePath(), convert);
    }
    // Only this result gets a reason here; a failure from PrintFile keeps its own.
    if (outcome.result == PrintResult::NothingToPrint)
        outcome.reason = QString("Die Druckerdatei %1 ist leer oder unlesbar.")
                             .arg(NativePath(PrinterFilePath()));
    return outcome;
}
