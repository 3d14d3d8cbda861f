// zelvorin-print on a printer, through a CUPS scheduler of the test's own: a job the queue takes
// exits 0, one it refuses or a print service that is not there exits 1 with the reason.
#include "PdfReadBack.h"
#include "PrivateCupsScheduler.h"
#include "TemporaryFiles.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Each test writes its inputs into the temporary folder from TemporaryFiles and starts the built
// program there as a separate process, so the queue gets exactly what the program sends.
class PrintQueueTest : public ::testing::Test, protected TemporaryFiles {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // A printer file with CR LF line ends and a form feed; the first test expects the word
        // Protokoll from it to come back in the printed PDF.
        Write("lptb.txt", "\x1B"
                          "EProtokoll\x1B"
                          "F\r\nZeile\r\n\f\r\n");
        // A worksheet text in the single-byte code page; the first test expects its file name in
        // the PDF.
        Write("Ostern.txt", "Der Hase \xB7h\xFCpft\xB7 \xFC"
                            "ber die Wiese.\xB6\r\n");
    }
    // Runs the program from the temporary folder; its exit code, its own messages in err_ (Qt's
    // warnings left out).
    int Run(const QStringList& args) {
        QProcess run;
        run.setWorkingDirectory(dir_.path());
        run.start(ZELVORIN_PROGRAM_DIR "/zelvorin-print", args);
        // After sixty seconds without an end, -1 is returned, a value no case expects as an exit
        // code.
        if (!run.waitForFinished(60000))
            return -1;
        err_.clear();
        // Only lines that start with the program's name are kept and joined without separators, so
        // the checks below can use startsWith and contains on one string.
        for (const QString& line : QString::fromUtf8(run.readAllStandardError()).split('\n'))
            if (line.startsWith("zelvorin-print"))
                err_ += line;
        // A crash also gives -1 rather than whatever exit code was left.
        return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    }

    QString err_;
};

const QStringList kPrinterFile = {"lptb.txt"};
const QStringList kWorksheet = {"--worksheet", "Ostern.txt"};

TEST_F(PrintQueueTest, TheQueueGetsTheJobOfAPrinterFileAndOfAWorksheet) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    const std::pair<QStringList, QString> cases[] = {{kPrinterFile, "Protokoll"},
                                                     {kWorksheet, "Ostern.txt"}};
    int jobs = 0;
    for (const auto& [args, printed] : cases) {
        ASSERT_EQ(Run(args), 0) << args.join(' ').toStdString() << ": " << err_.toStdString();
        EXPECT_TRUE(err_.isEmpty()) << err_.toStdString();
        const auto all = cups.Jobs();
        // Jobs add up over the loop: the worksheet case expects two, the printer file's job and
        // its own.
        ASSERT_EQ(all.size(), static_cast<std::size_t>(++jobs));
        // The job must be completed before Output is read; out.pdf is overwritten by the second
        // case.
        const auto done = cups.WaitUntilDone(all.back().id);
        ASSERT_TRUE(done && done->state == IPP_JSTATE_COMPLETED) << args.join(' ').toStdString();
        Write("out.pdf", cups.Output());
        EXPECT_TRUE(PdfLayoutText(dir_.filePath("out.pdf")).contains(printed))
            << args.join(' ').toStdString();
    }
}

TEST_F(PrintQueueTest, ARefusedJobOrNoPrintServiceExits1WithTheReason) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    ASSERT_TRUE(cups.Reject());
    for (const QStringList& args : {kPrinterFile, kWorksheet}) {
        EXPECT_EQ(Run(args), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(err_.startsWith("zelvorin-print: Der Ausdruck ist fehlgeschlagen: ") &&
                    err_.contains("Zelvorin"))
            << err_.toStdString();
    }
    // Checked after both runs: a refusing queue must be left with no job from either input.
    EXPECT_TRUE(cups.Jobs().empty());
    // With no scheduler reachable the message names the print service instead of the queue's
    // reason.
    cups.PointAtNothing();
    for (const QStringList& args : {kPrinterFile, kWorksheet}) {
        EXPECT_EQ(Run(args), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(err_.contains("Druckdienst") && err_.contains("nicht erreichbar"))
            << err_.toStdString();
    }
}

} // namespace
