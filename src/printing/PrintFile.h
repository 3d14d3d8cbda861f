#pragma once
// Printing a printer file (dot-matrix control codes) on a page printer or into a PDF.
#include <QString>
#include <string>

enum class PrintResult {
    Printed,
    NothingToPrint, // the file is missing, unreadable, too large or has no lines
    NoPrinter,      // no printer is set up (or none of that name)
    Failed,         // the print service or the PDF file reported an error
};

struct PrintOutcome {
    PrintResult result = PrintResult::Failed;
    QString reason; // for NoPrinter and Failed: why, in German
};

// Prints the file (a system path) on the CUPS queue of that name, or on the default printer when
// the name is empty (the first printer when none is the default); printed means the scheduler
// accepted the job. convert turns DOS-coded text into Windows-1252 first. No dialog is shown.
PrintOutcome PrintFile(const std::string& path, bool convert, const QString& queue = {});
// The same pages into a PDF file (native path), A4.
PrintResult PrintFileToPdf(const std::string& path, bool convert, const QString& pdfPath);
