#include "PrinterFileState.h"

// Closes an open file and empties every field, so the next kept page is page-1 again.
void PrinterFileState::Reset() {
    if (file.isOpen())
        file.close();
    file.setFileName(QString());
    printLine.clear();
    keepPagesIn.clear();
    pagesKept = 0;
}

PrinterFileState& PrinterFileRecord() {
    static PrinterFileState state;
    return state;
}
