#pragma once
// Printing a printer file (dot-matrix control codes) on a page printer or into a PDF.
#include <QString>
#include <string>

enum class PrintResult {
    Printed,
    NothingToPrint, // the file is missing, unreadable, too large or has no lines
    NoPrinter,      // no printer is installed (or none with that index)
    Failed,         // the printer or the PDF file reported an error
};

// Prints the file (a system path) on the printer with that index among the installed ones;
// -1 is the default printer (the first installed one when none is the default). convert turns
// DOS-coded text into Windows-1252 first. No dialog is shown.
PrintResult PrintFile(const std::string& path, bool convert, int printerIndex);
// The same pages into a PDF file (native path), A4.
PrintResult PrintFileToPdf(const std::string& path, bool convert, const QString& pdfPath);
