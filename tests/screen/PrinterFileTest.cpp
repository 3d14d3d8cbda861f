// The printer file: lines go out byte by byte and are in the file at once.
#include "screen/PrinterFile.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PrinterFile, EachLineIsInTheFileAtOnce) {
    QTemporaryDir dir;
    SetProgramFolder(dir.path().toStdString() + "/");
    ASSERT_TRUE(RewritePrinterFile());
    PrintLine() = "Stra\xDF"
                  "e\r\n";
    ASSERT_TRUE(PrintToPrinterFile());
    EXPECT_EQ(ReadFileBytes(ProgramFolder() + "lptb.txt").value_or(""), "Stra\xDF"
                                                                        "e\r\n");
    PrintLine() = "\x1B"
                  "E";
    ASSERT_TRUE(PrintToPrinterFile());
    EXPECT_EQ(ReadFileBytes(PrinterFilePath()).value_or(""), "Stra\xDF"
                                                             "e\r\n\x1B"
                                                             "E");
    ASSERT_TRUE(RewritePrinterFile());
    EXPECT_EQ(ReadFileBytes(PrinterFilePath()).value_or("x"), "");
    ClosePrinterFile();
    SetProgramFolder("");
}

} // namespace
