// zelvorin-print --worksheet: texts as worksheets into one PDF with the options saved in the
// tool's program folder, read back with poppler.
#include "printtool/PrintTool.h"

#include "CodePage.h"
#include "PdfReadBack.h"
#include "ProgramPaths.h"
#include "TemporaryFiles.h"
#include "editor/PrintOptions.h"
#include "editor/WorksheetPrint.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Runs the tool in this process through RunPrintTool, with the program folder set to the temporary
// folder so that a Printopt.dfm written there is the one read, and with Diktate as working folder
// so the relative paths of each run start there.
class WorksheetToolTest : public ::testing::Test, protected TemporaryFiles {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The current folder belongs to the whole process; TearDown puts it back and clears the
        // program folder so that later tests are not run inside this one's folder.
        old_ = QDir::currentPath();
        // Given in the Windows-1252 code page and with a closing slash, since ProgramFolder() +
        // "Printopt.dfm" below joins the two without one.
        SetProgramFolder(ToWindows1252(dir_.path()) + "/");
        QDir(dir_.path()).mkpath("Diktate/Klasse3");
        QDir::setCurrent(dir_.filePath("Diktate"));
        Write("Diktate/Klasse3/Ostern.txt", "Der Hase \xB7h\xFCpft\xB7 \xFC"
                                            "ber die Wiese.\xB6\r\n");
        Write("Diktate/Herbst.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Die "
                                    "Bl\\'e4tter fallen.\\par}");
        // An empty text still gets a page of its own with a caption, as the first test checks.
        Write("Diktate/leer.txt", "");
    }
    void TearDown() override {
        QDir::setCurrent(old_);
        SetProgramFolder("");
    }
    int Run(const std::vector<std::string>& args) {
        // Clears the messages of the earlier run, so each check sees only the run just made.
        err_.str("");
        return RunPrintTool(args, err_);
    }
    // The -o paths are relative to Diktate, so "aus.pdf" in the runs lands here.
    QString Pdf() const { return dir_.filePath("Diktate/aus.pdf"); }

    QString old_;
    std::ostringstream err_;
};

TEST_F(WorksheetToolTest, EachTextStartsAPageWithItsOwnCaption) {
    // Three texts give three pages: the RTF file read as text, the empty file as a page with only
    // its heading.
    ASSERT_EQ(Run({"--worksheet", "Klasse3/Ostern.txt", "Herbst.rtf", "leer.txt", "-o", "aus.pdf"}),
              0)
        << err_.str();
    EXPECT_TRUE(err_.str().empty()) << err_.str();
    EXPECT_EQ(PdfPages(Pdf()), 3);
    // Splitting on form feeds gives at least one part per page; the first three are the three
    // texts in command-line order.
    const QStringList pages = PdfLayoutText(Pdf()).split('\f');
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Ostern.txt") && pages[0].contains("NAME:") &&
                pages[0].contains(WorksheetPrint::Today()));
    // With the start values, the word between the middle dots is printed as a gap of underscores
    // for the pupil to fill.
    EXPECT_TRUE(pages[0].contains(QString::fromUtf8("\u00B7_____\u00B7")))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Herbst.rtf") &&
                pages[1].contains(QString::fromUtf8("Die Bl\u00E4tter fallen.")));
    EXPECT_TRUE(pages[2].contains("leer.txt") && pages[2].contains("NAME:"));
}

TEST_F(WorksheetToolTest, TakesTheSavedOptionsAndTheStartValuesWithoutThem) {
    tprintoptions options;
    options.printdate = false;
    options.printlags = false;
    options.bottom = {"Setze die fehlenden Buchstaben ein."};
    // Written into the program folder set in SetUp, which is where the tool looks for its options.
    ASSERT_TRUE(WritePrintOptionsFile(ProgramFolder() + "Printopt.dfm", options));
    ASSERT_EQ(Run({"--worksheet", "Klasse3/Ostern.txt", "-o", "aus.pdf"}), 0) << err_.str();
    QString text = PdfLayoutText(Pdf());
    // printdate off drops today's date, and printlags off prints the marked word itself instead of
    // the underscore gap.
    EXPECT_FALSE(text.contains(WorksheetPrint::Today()));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u00B7h\u00FCpft\u00B7")));
    EXPECT_TRUE(text.contains("Setze die fehlenden Buchstaben ein."));

    // A damaged file is said and the start values are printed with.
    Write("Printopt.dfm", "Zelvorin Printopt 1\r\ncb_printdate=ja\r\n");
    // A damaged options file does not stop the run: exit 0, the file named on err_, and the start
    // values back, so the date and the gap return.
    ASSERT_EQ(Run({"--worksheet", "Klasse3/Ostern.txt", "-o", "aus.pdf"}), 0);
    EXPECT_NE(err_.str().find("Printopt.dfm"), std::string::npos) << err_.str();
    text = PdfLayoutText(Pdf());
    EXPECT_TRUE(text.contains(WorksheetPrint::Today()));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u00B7_____\u00B7")));
}

TEST_F(WorksheetToolTest, AMissingTextOrAnUnwritablePdfPrintsNothing) {
    // One missing text fails the whole run with exit 1 and no PDF, although Herbst.rtf alone would
    // print.
    EXPECT_EQ(Run({"--worksheet", "Herbst.rtf", "fehlt.txt", "-o", "aus.pdf"}), 1);
    EXPECT_NE(err_.str().find("fehlt.txt"), std::string::npos) << err_.str();
    EXPECT_FALSE(QFile::exists(Pdf()));
    // An output folder that does not exist is also exit 1, and the message names the path as
    // given.
    EXPECT_EQ(Run({"--worksheet", "Herbst.rtf", "-o", "fehlt/aus.pdf"}), 1);
    EXPECT_NE(err_.str().find("fehlt/aus.pdf"), std::string::npos) << err_.str();
}

// A damaged RTF file is never printed as its code: its readable part with a warning, nothing
// when no text could be read (a file cut off in its head, a pile of opened groups).
TEST_F(WorksheetToolTest, DamagedRtfPrintsItsReadablePartOrNothing) {
    // Only the RTF head, cut off inside the style sheet before any text is reached.
    Write("Diktate/kopf.rtf",
          "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505"
          "\\deflang1031{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose "
          "02020603050405020304}Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}"
          "{\\stylesheet{\\ql \\li0\\ri0\\sa160\\sl259\\slmult1\\widctlpar\\f31506\\fs22 \\snext0 "
          "\\sqformat \\spriority0 Normal;}{\\s15\\ql \\li720");
    // Five million opened groups after a valid start, and in the next file without one; both must
    // be reported as damaged with nothing to print.
    Write("Diktate/klammern.rtf", "{\\rtf1 " + QByteArray(5000000, '{'));
    Write("Diktate/nur.rtf", QByteArray(5000000, '{'));
    // Readable text, then a bold group that is cut off and never closed.
    Write("Diktate/halb.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Der Igel "
                              "schl\\'e4ft.\\par{\\b Im Fr");
    // Paired with the good Herbst.rtf, each bad file still fails the whole run: the message is
    // exactly one line naming it, and no PDF is left.
    for (const char* name : {"kopf.rtf", "klammern.rtf", "nur.rtf"}) {
        EXPECT_EQ(Run({"--worksheet", "Herbst.rtf", name, "-o", "aus.pdf"}), 1) << name;
        EXPECT_EQ(err_.str(),
                  std::string("zelvorin-print: ") + name + ": damaged RTF, nothing to print\n");
        EXPECT_FALSE(QFile::exists(Pdf())) << name;
    }

    // A partly readable file prints with exit 0 and a one-line warning; the text up to the cut
    // appears, the control words do not.
    ASSERT_EQ(Run({"--worksheet", "halb.rtf", "-o", "aus.pdf"}), 0) << err_.str();
    EXPECT_EQ(err_.str(), "zelvorin-print: halb.rtf: damaged RTF, only its readable part is "
                          "printed\n");
    const QString text = PdfLayoutText(Pdf());
    EXPECT_TRUE(text.contains(QString::fromUtf8("Der Igel schläft.")) && text.contains("Im Fr"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("rtf1")) << text.toStdString();
}

TEST_F(WorksheetToolTest, WrongCommandLinesExit2WithUsage) {
    // Cases: no text, an output but no text, an option the worksheet mode refuses, -o without a
    // name, and two names without --worksheet, taken as more than one printer file.
    const std::vector<std::vector<std::string>> cases = {
        {"--worksheet"},
        {"--worksheet", "-o", "aus.pdf"},
        {"--worksheet", "--dos", "Herbst.rtf"},
        {"--worksheet", "Herbst.rtf", "-o"},
        {"Herbst.rtf", "leer.txt"}, // two printer files
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), 2) << args.size();
        // rfind at position 0 checks that the message begins with the usage line.
        EXPECT_EQ(err_.str().rfind("usage: zelvorin-print", 0), 0u) << err_.str();
    }
}

// The program itself, copied into a program folder of its own and started from another folder
// with relative paths: its options come from its own folder.
TEST_F(WorksheetToolTest, TheProgramReadsTheOptionsBesideItself) {
    // The copy sits in the temporary folder, where its options file is written below; SetUp's
    // SetProgramFolder only changes this test process, so the copy must find the file beside
    // itself.
    const QString program = dir_.filePath("zelvorin-print");
    ASSERT_TRUE(QFile::copy(ZELVORIN_PROGRAM_DIR "/zelvorin-print", program));
    // The permissions are copied too, so that the copy stays runnable.
    QFile(program).setPermissions(QFile::permissions(ZELVORIN_PROGRAM_DIR "/zelvorin-print"));
    tprintoptions options;
    options.printnamefield = false;
    ASSERT_TRUE(WritePrintOptionsFile(ToWindows1252(dir_.filePath("Printopt.dfm")), options));
    QProcess run;
    // Started from Klasse3: Ostern.txt is local, the other text and the output go one folder up.
    run.setWorkingDirectory(dir_.filePath("Diktate/Klasse3"));
    run.start(program, {"--worksheet", "Ostern.txt", "../Herbst.rtf", "-o", "../aus.pdf"});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const QString text = PdfLayoutText(Pdf());
    EXPECT_TRUE(text.contains("Ostern.txt") && text.contains("Herbst.rtf")) << text.toStdString();
    // printnamefield off removes the NAME: field that the first test finds with the start values.
    EXPECT_FALSE(text.contains("NAME:"));

    // The same QProcess is started again; a bare --worksheet is a usage error with exit 2.
    run.start(program, {"--worksheet"});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 2);
    EXPECT_TRUE(run.readAllStandardError().contains("usage: zelvorin-print"));
}

} // namespace
