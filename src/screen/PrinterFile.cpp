#include "PrinterFile.h"

#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QFile>

namespace {
QFile& File() {
    static QFile file;
    return file;
}
} // namespace

std::string& PrintLine() {
    static std::string line;
    return line;
}

std::string PrinterFilePath() {
    return ProgramFolder() + "LPTB.TXT";
}

bool RewritePrinterFile() {
    ClosePrinterFile();
    File().setFileName(NativePath(PrinterFilePath()));
    return File().open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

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

void ClosePrinterFile() {
    if (File().isOpen())
        File().close();
}
