// The printer file: lines go out byte by byte and are in the file at once.
#include "screen/PrinterFile.h"
#include "ReadOnlyInstallation.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PrinterFile, EachLineIsInTheFileAtOnce) {
    QTemporaryDir dir;
    // The trailing slash matters because paths are made by appending a file name, as in
    // ProgramFolder() + "lptb.txt".
    SetProgramFolder(dir.path().toStdString() + "/");
    ASSERT_TRUE(RewritePrinterFile());
    // The literal is split because "\xDFe" would be read as one hex escape; "\xDF" "e" gives the
    // 0xDF byte followed by the letter e.
    PrintLine() = "Stra\xDF"
                  "e\r\n";
    ASSERT_TRUE(PrintToPrinterFile());
    // No ClosePrinterFile comes first, so each print must already be on disk. The bytes come back
    // unchanged, with no code-page or line-end conversion.
    EXPECT_EQ(ReadFileBytes(ProgramFolder() + "lptb.txt").value_or(""), "Stra\xDF"
                                                                        "e\r\n");
    PrintLine() = "\x1B"
                  "E";
    ASSERT_TRUE(PrintToPrinterFile());
    EXPECT_EQ(ReadFileBytes(PrinterFilePath()).value_or(""), "Stra\xDF"
                                                             "e\r\n\x1B"
                                                             "E");
    // value_or("x") keeps a missing file from passing as an empty one; a second RewritePrinterFile
    // must truncate to zero bytes.
    ASSERT_TRUE(RewritePrinterFile());
    EXPECT_EQ(ReadFileBytes(PrinterFilePath()).value_or("x"), "");
    ClosePrinterFile();
    SetProgramFolder("");
}

// In a read-only installation the line goes to LPTB.TXT in the user's folder, and nothing is
// created in the program folder.
TEST(PrinterFile, ReadOnlyInstallationPrintsThroughTheUsersFile) {
    QTemporaryDir dir;
    SetProgramFolder(dir.path().toStdString() + "/");
    {
        ReadOnlyInstallation installed(dir.path());
        if (!installed.enforced())
            GTEST_SKIP() << "folder permissions are not enforced here";
        ASSERT_TRUE(RewritePrinterFile()); // the user's data folder is made on the way
        PrintLine() = "Zeile\r\n";
        ASSERT_TRUE(PrintToPrinterFile());
        // The file is closed inside the block, while `installed` still exists.
        ClosePrinterFile();
        EXPECT_EQ(ReadFileBytes(SystemPath(installed.UserFolder() + "LPTB.TXT")).value_or(""),
                  "Zeile\r\n");
    }
    // This check comes after `installed` is destroyed.
    EXPECT_FALSE(FileExistsSafe(ProgramFolder() + "lptb.txt"));
    SetProgramFolder("");
}

} // namespace
