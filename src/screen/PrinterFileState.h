#pragma once
// The printer file's record: the open file, the trainer's print line and where tests keep the
// pages handed to the printer.
#include <QFile>
#include <QString>
#include <string>

struct PrinterFileState {
    QFile file;
    std::string printLine;
    // When set, pages go into PDF files in this folder (native path) instead of the printer,
    // each beside a copy of the printer file as it was handed over: page-1.pdf, page-1.txt, ...
    QString keepPagesIn;
    int pagesKept = 0;

    void Reset();
};

PrinterFileState& PrinterFileRecord();
