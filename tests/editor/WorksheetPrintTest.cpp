// Worksheet printing from the editor into PDFs read back with poppler, the options dialog and
// its state file "Printopt.dfm", in a temporary program folder.
#include "editor/WorksheetPrint.h"
#include "editor/EditorPrinting.h"
#include "editor/PrintOptions.h"
#include "editor/RichEdit.h"
#include "editor/TForm_printopt.h"
#include "editor/TForm_richedit.h"

#include "CodePage.h"
#include "EditorWindowFixture.h"
#include "PdfReadBack.h"
#include "PrivateCupsScheduler.h"
#include "ProgramPaths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kOstern =
    QString::fromUtf8("Der Hase \u00B7h\u00FCpft\u00B7 \u00FCber die Wiese.\u00B6\n"
                      "Ostern ist bald.\u00B6");

// Counts pixels of a page rendered from the PDF that match the test.
int CountPixels(const QString& pdf, int page, const std::function<bool(QRgb)>& test) {
    const QString base = pdf + QString("-p%1").arg(page);
    PopplerOutput("pdftoppm", {"-r", "40", "-f", QString::number(page), "-l", QString::number(page),
                               "-singlefile", pdf, base});
    QImage image(base + ".ppm");
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return image.isNull() ? -1 : count;
}

bool Red(QRgb p) {
    return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80;
}
bool Dark(QRgb p) {
    return qGray(p) < 128;
}

class WorksheetPrintTest : public EditorWindowFixture {
  protected:
    void SetUp() override {
        OpenWindow("DejaVu Sans", 14);
        window_->Show();
        QApplication::processEvents();
        MakePrinting();
    }
    void TearDown() override {
        printing_.reset();
        EditorWindowFixture::TearDown();
    }
    void MakePrinting() {
        printing_ = std::make_unique<EditorPrinting>(*window_);
        EditorCommands commands;
        printing_->Install(commands);
        window_->SetCommands(commands);
        printing_->choosePrinter = [this](QPrinter& printer) {
            ++dialogs_;
            if (choice_ != EditorPrinting::Choice::Print)
                return choice_;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setCopyCount(copies_);
            return choice_;
        };
        printing_->tell = [this](const QString& text) { told_ << text; };
    }
    // Opens the text as the teacher would, so that the gaps are coloured.
    void Open(const QString& text, const QString& name = "Diktate/Klasse3/Ostern.txt") {
        Write(name, text.toUtf8());
        ASSERT_TRUE(window_->OpenTextFile(ToWindows1252(dir_.filePath(name)), false));
        QApplication::processEvents();
    }
    void Print() {
        window_->findChild<QAction*>("FilePrint")->trigger();
        QApplication::processEvents();
    }
    // Runs the options dialog, changing its controls with the step, then OK or "&Zurück".
    void Options(const std::function<void(TForm_printopt&)>& step, bool ok = true) {
        printing_->showDialog = [&](TForm_printopt& dialog) {
            if (step)
                step(dialog);
            dialog.findChild<QPushButton*>(ok ? "BitBtn1" : "BitBtn2")->click();
            return dialog.result();
        };
        window_->findChild<QAction*>("PrintOptions")->trigger();
    }
    static void Check(TForm_printopt& dialog, const char* name, bool on) {
        if (auto* box = dialog.findChild<QCheckBox*>(name))
            box->setChecked(on);
        else
            dialog.findChild<QRadioButton*>(name)->setChecked(true);
    }
    // What the editor holds: text, colours and sizes, as RTF.
    std::string State() const { return Edit()->RtfText(); }

    std::unique_ptr<EditorPrinting> printing_;
    QString pdf_ = dir_.filePath("out.pdf");
    EditorPrinting::Choice choice_ = EditorPrinting::Choice::Print;
    int copies_ = 1;
    int dialogs_ = 0;
    QStringList told_;
};

TEST_F(WorksheetPrintTest, DefaultOptionsPrintDateNameCaptionAndGapsAsBlanks) {
    Open(kOstern);
    Edit()->document()->setModified(true);
    QTextCursor selection(Edit()->document());
    selection.setPosition(4);
    selection.setPosition(8, QTextCursor::KeepAnchor);
    Edit()->setTextCursor(selection);
    const std::string before = State();
    Print();
    ASSERT_TRUE(told_.isEmpty()) << told_.join('|').toStdString();
    const QString text = PdfLayoutText(pdf_);
    EXPECT_TRUE(text.contains("NAME:_____________________________")) << text.toStdString();
    EXPECT_TRUE(text.contains(WorksheetPrint::Today())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u00B7_____\u00B7 \u00FCber die Wiese")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8("h\u00FCpft")));
    EXPECT_FALSE(text.contains("Klasse3"));
    EXPECT_EQ(CountPixels(pdf_, 1, Red), 0);
    // The caption is centred on the page (equal margins), the date ends at the right margin.
    const double pageWidth = 595.28, margin = 72;
    bool caption = false, date = false;
    for (const PdfWord& word : PdfWords(pdf_)) {
        if (word.text == "Ostern.txt") {
            caption = true;
            EXPECT_NEAR((word.xMin + word.xMax) / 2, pageWidth / 2, 2);
        }
        if (WorksheetPrint::Today().endsWith(word.text) && !date) {
            date = true;
            EXPECT_NEAR(word.xMax, pageWidth - margin, 2);
        }
    }
    EXPECT_TRUE(caption && date);
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}$").match(WorksheetPrint::Today()).hasMatch())
        << WorksheetPrint::Today().toStdString();
    // The editor's text, colours and modified flag are as before; the snapshot is gone.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Edit()->textCursor().selectionStart(), 4);
    EXPECT_EQ(Edit()->textCursor().selectionEnd(), 8);
    EXPECT_TRUE(Edit()->document()->isModified());
    EXPECT_FALSE(QFile::exists(Edit()->SnapshotPath(0)));
    EXPECT_EQ(window_->StatusPanelText(1), QString::fromUtf8("ge\u00E4ndert"));
}

TEST_F(WorksheetPrintTest, GapsAsInTheEditorPrintRedWithTheirMarkers) {
    Open(kOstern);
    Options([](TForm_printopt& d) { Check(d, "rb_printnormal", true); });
    EXPECT_FALSE(printing_->printOptions().printlags);
    Print();
    const QString text = PdfLayoutText(pdf_);
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u00B7h\u00FCpft\u00B7"))) << text.toStdString();
    EXPECT_GT(CountPixels(pdf_, 1, Red), 0);
}

// The sentence ends print only when they are visible in the editor and the option keeps them.
TEST_F(WorksheetPrintTest, SentenceEndsPrintOnlyWithBothSwitches) {
    struct Case {
        bool visible, keep, printed;
    };
    const Case cases[] = {
        {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    Open(QString::fromUtf8("\u00B6\u00B6\u00B6\u00B6\u00B6\n\u00B6\u00B6\u00B6\u00B6\u00B6"));
    QAction* visible = window_->findChild<QAction*>("M_Satzenter");
    for (const Case& c : cases) {
        // Nothing else on the page: every dark pixel is a sentence end.
        Options([&](TForm_printopt& d) {
            for (const char* name :
                 {"CB_Printcaption", "cb_printbottom", "cb_printdate", "CB_printnamefield"})
                Check(d, name, false);
            Check(d, "CB_printparagraph", c.keep);
        });
        if (visible->isChecked() != c.visible)
            visible->trigger();
        Print();
        const int dark = CountPixels(pdf_, 1, Dark);
        EXPECT_EQ(dark > 0, c.printed) << c.visible << c.keep << " dark pixels " << dark;
    }
}

TEST_F(WorksheetPrintTest, TwoCopiesEachWithHeaderTextAndBottomOnNewPages) {
    Open(kOstern);
    Options([](TForm_printopt& d) {
        d.findChild<QPlainTextEdit*>("Memo_bottom")->setPlainText("Aufgabe:\nSetze ein!");
    });
    copies_ = 2;
    Print();
    EXPECT_EQ(PdfPages(pdf_), 2);
    const QStringList pages = PdfLayoutText(pdf_).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString& page = pages[i];
        EXPECT_EQ(page.count("NAME:"), 1) << i;
        EXPECT_EQ(page.count("Ostern.txt"), 1) << i;
        EXPECT_EQ(page.count("Ostern ist bald"), 1) << i;
        // The bottom text follows the text.
        EXPECT_GT(page.indexOf("Setze ein!"), page.indexOf("Ostern ist bald")) << i;
        EXPECT_GT(page.indexOf("Setze ein!"), page.indexOf("Aufgabe:")) << i;
    }
}

TEST_F(WorksheetPrintTest, ALongTextPrintsFiftyPagesPerCopyAndComesBackWhole) {
    QString text;
    for (int i = 1; i <= 10000; ++i)
        text += QString("Zeile %1 mit einer \u00B7L\u00FCcke\u00B7.\u00B6\n").arg(i);
    Open(text, "lang.txt");
    const std::string before = State();
    copies_ = 2;
    Print();
    ASSERT_TRUE(told_.isEmpty()) << told_.join('|').toStdString();
    EXPECT_EQ(PdfPages(pdf_), 2 * WorksheetPrint::MaxPagesPerCopy);
    const QStringList pages = PdfLayoutText(pdf_).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 51);
    EXPECT_TRUE(pages[50].contains("NAME:")); // the second copy starts with its header
    EXPECT_TRUE(pages[50].contains("Zeile 1 mit"));
    EXPECT_EQ(State(), before);
}

// The paper line is the screen line: a wrapped paragraph breaks on paper where it breaks in the
// editor, and the sample sentence that fills a screen line fills a paper line without wrapping.
TEST_F(WorksheetPrintTest, LinesBreakOnPaperWhereTheyBreakOnScreen) {
    QString text = FromWindows1252(TForm_richedit::SampleSentence) + "\n";
    for (int i = 0; i < 6; ++i)
        text += QString("Wir tragen %1 schwere Kisten in den Keller hinunter. ").arg(i + 2);
    Options([](TForm_printopt& d) {
        for (const char* name :
             {"CB_Printcaption", "cb_printbottom", "cb_printdate", "CB_printnamefield"})
            Check(d, name, false);
    });
    const std::pair<const char*, int> fonts[] = {{"DejaVu Sans", 20}, {"Liberation Serif", 26}};
    for (const auto& [family, points] : fonts) {
        window_->close();
        window_->SetTextFont(family, points);
        window_->Show();
        QApplication::processEvents();
        Open(text);
        // Paper lines are only made shorter, never longer.
        ASSERT_GT(EditorPrinting::ScreenLineInches(*Edit()), 6.27) << family;
        QStringList screen;
        const QString plain = Edit()->toPlainText();
        for (int line = 0; line < Edit()->LineCount(); ++line) {
            const int start = Edit()->LineStart(line);
            const int end = line + 1 < Edit()->LineCount() ? Edit()->LineStart(line + 1)
                                                           : static_cast<int>(plain.size());
            screen << plain.mid(start, end - start).simplified();
        }
        ASSERT_GT(screen.size(), 3) << family;
        Print();
        QStringList paper;
        for (const QString& line : PdfLayoutText(pdf_).split('\n'))
            if (!line.trimmed().isEmpty() && !line.startsWith('\f'))
                paper << line.simplified();
        EXPECT_EQ(paper.join('|').toStdString(), screen.join('|').toStdString()) << family;
    }
}

// Nothing printed, nothing changed: a cancelled dialog, no printer, a PDF that cannot be made.
TEST_F(WorksheetPrintTest, BadPrintsLeaveTheTextAsItWas) {
    struct Case {
        EditorPrinting::Choice choice;
        QString pdf;
        QString message; // empty: nothing said
    };
    const Case cases[] = {
        {EditorPrinting::Choice::Cancel, dir_.filePath("out.pdf"), {}},
        // The dialog found no printer: the print service is asked why.
        {EditorPrinting::Choice::NoPrinter, dir_.filePath("out.pdf"), "nicht erreichbar"},
        {EditorPrinting::Choice::Print, dir_.filePath("fehlt/out.pdf"), "nicht vollst"},
    };
    PrivateCupsScheduler cups;
    cups.PointAtNothing();
    Open(kOstern);
    const std::string before = State();
    for (const Case& c : cases) {
        told_.clear();
        choice_ = c.choice;
        pdf_ = c.pdf;
        Print();
        EXPECT_EQ(State(), before) << c.message.toStdString();
        EXPECT_FALSE(Edit()->document()->isModified());
        EXPECT_FALSE(QFile::exists(dir_.filePath("out.pdf")));
        EXPECT_FALSE(QFile::exists(Edit()->SnapshotPath(0)));
        if (c.message.isEmpty())
            EXPECT_TRUE(told_.isEmpty());
        else
            EXPECT_TRUE(told_.size() == 1 && told_.front().contains(c.message))
                << told_.join('|').toStdString();
    }
    // Printing's changes are no step to undo.
    choice_ = EditorPrinting::Choice::Print;
    pdf_ = dir_.filePath("out.pdf");
    Print();
    Edit()->undo();
    EXPECT_FALSE(Edit()->toPlainText().contains('_'));
}

// On a printer chosen in the dialog the worksheet is a job of that queue; a queue that refuses it
// or a print service that is not there is said, and the text stays as it was.
TEST_F(WorksheetPrintTest, APrinterGetsAJobOrTheReasonIsSaid) {
    PrivateCupsScheduler cups({"Zelvorin", "Klasse3"});
    START_PRIVATE_CUPS(cups);
    printing_->choosePrinter = [](QPrinter& printer) {
        printer.setPrinterName("Klasse3");
        return EditorPrinting::Choice::Print;
    };
    Open(kOstern);
    const std::string before = State();
    Print();
    EXPECT_TRUE(told_.isEmpty()) << told_.join('|').toStdString();
    const auto jobs = cups.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].queue, "Klasse3");
    EXPECT_EQ(jobs[0].title, window_->windowTitle());
    ASSERT_TRUE(cups.WaitUntilDone(jobs[0].id));
    Write("job.pdf", cups.Output("Klasse3"));
    EXPECT_TRUE(PdfLayoutText(dir_.filePath("job.pdf"))
                    .contains(QString::fromUtf8("\u00B7_____\u00B7 \u00FCber die Wiese")));

    struct Case {
        const char* name;
        std::function<void()> breakIt;
        QString said;
    };
    const Case cases[] = {
        {"refused", [&] { ASSERT_TRUE(cups.Reject("Klasse3")); }, "Klasse3"},
        {"not running", [&] { cups.PointAtNothing(); }, "nicht erreichbar"},
    };
    for (const Case& c : cases) {
        c.breakIt();
        told_.clear();
        Print();
        ASSERT_EQ(told_.size(), 1) << c.name;
        EXPECT_TRUE(told_.front().startsWith("Der Ausdruck ist fehlgeschlagen: ") &&
                    told_.front().contains(c.said))
            << c.name << ": " << told_.front().toStdString();
        EXPECT_EQ(State(), before) << c.name;
        EXPECT_FALSE(Edit()->document()->isModified()) << c.name;
        EXPECT_FALSE(QFile::exists(Edit()->SnapshotPath(0))) << c.name;
    }
}

TEST_F(WorksheetPrintTest, AnEmptyTextPrintsTheHeader) {
    Print();
    EXPECT_EQ(PdfPages(pdf_), 1);
    EXPECT_TRUE(PdfLayoutText(pdf_).contains("NAME:"));
    EXPECT_TRUE(Edit()->document()->isEmpty());
}

// The options saved by the dialog hold from the start: the first print of a run, before the
// dialog is opened, is the one zelvorin-print --worksheet makes with the same file.
TEST_F(WorksheetPrintTest, TheFirstPrintOfARunTakesTheSavedOptions) {
    tprintoptions saved;
    saved.printdate = false;
    saved.printlags = false;
    saved.caption = "Alt\\Titel.txt";
    saved.bottom = {"Setze die fehlenden Buchstaben ein."};
    ASSERT_TRUE(WritePrintOptionsFile(ToWindows1252(dir_.filePath("Printopt.dfm")), saved));
    MakePrinting(); // as at the program's start
    Open(kOstern);
    Print();
    ASSERT_TRUE(told_.isEmpty()) << told_.join('|').toStdString();
    const QString text = PdfLayoutText(pdf_);
    EXPECT_FALSE(text.contains(WorksheetPrint::Today())) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\u00B7h\u00FCpft\u00B7"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Setze die fehlenden Buchstaben ein."));
    // The caption is the text's own name, not the one saved with the dialog.
    EXPECT_TRUE(text.contains("Ostern.txt") && !text.contains("Titel.txt"));
}

TEST_F(WorksheetPrintTest, DialogStateSurvivesARestartAndHoldsFromTheStart) {
    Open(kOstern);
    // No state file: the first showing shows the options (gaps to fill in), not the design.
    Options([](TForm_printopt& d) {
        EXPECT_TRUE(d.findChild<QRadioButton*>("RB_printlags")->isChecked());
        EXPECT_EQ(d.findChild<QLineEdit*>("Edit_caption")->text(), "Diktate/Klasse3/Ostern.txt");
        Check(d, "cb_printdate", false);
        Check(d, "rb_printnormal", true);
        d.findChild<QPlainTextEdit*>("Memo_bottom")->setPlainText(QString::fromUtf8("Übung 3"));
    });
    ASSERT_TRUE(QFile::exists(dir_.filePath("Printopt.dfm")));

    // A new run: a new window, the same program folder.
    printing_.reset();
    window_->close();
    window_ = std::make_unique<TForm_richedit>();
    window_->SetStartArgument({});
    window_->Show();
    MakePrinting();
    Open(kOstern, "Diktate/Pfingsten.txt");
    const auto switches = [this] {
        tprintoptions options = printing_->printOptions();
        options.caption.clear();
        return options;
    };
    tprintoptions saved = *ReadPrintOptionsFile(ToWindows1252(dir_.filePath("Printopt.dfm")));
    saved.caption.clear();
    EXPECT_FALSE(saved.printdate);
    EXPECT_EQ(switches(), saved);
    const auto shown = [](TForm_printopt& d) {
        EXPECT_FALSE(d.findChild<QCheckBox*>("cb_printdate")->isChecked());
        EXPECT_TRUE(d.findChild<QRadioButton*>("rb_printnormal")->isChecked());
        EXPECT_EQ(d.findChild<QPlainTextEdit*>("Memo_bottom")->toPlainText(),
                  QString::fromUtf8("Übung 3"));
        EXPECT_EQ(d.findChild<QLineEdit*>("Edit_caption")->text(), "Diktate/Pfingsten.txt");
    };
    Options(shown, false);
    EXPECT_EQ(switches(), saved);
    // Later showings show the options themselves; OK takes the controls.
    Options([](TForm_printopt& d) {
        EXPECT_FALSE(d.findChild<QCheckBox*>("cb_printdate")->isChecked());
        Check(d, "cb_printdate", true);
        d.findChild<QLineEdit*>("Edit_caption")->setText("Pfingsten\\Aufgabe");
    });
    EXPECT_TRUE(printing_->printOptions().printdate);
    EXPECT_EQ(window_->printCaption, "Pfingsten\\Aufgabe");
    Print();
    EXPECT_TRUE(PdfLayoutText(pdf_).contains("Aufgabe"));
}

// A state file that cannot be written is said; the options are taken for this run all the same.
TEST_F(WorksheetPrintTest, AStateFileThatCannotBeWrittenIsSaid) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Printopt.dfm"));
    Options([](TForm_printopt& d) { Check(d, "cb_printdate", false); });
    EXPECT_FALSE(printing_->printOptions().printdate);
    ASSERT_EQ(told_.size(), 1);
    EXPECT_TRUE(told_.front().contains("Printopt.dfm")) << told_.front().toStdString();
}

// A damaged state file counts as none: the first showing shows the options.
TEST_F(WorksheetPrintTest, DamagedStateFilesAreIgnored) {
    const QByteArray files[] = {
        "",
        "\x00\xFF garbage",
        "Zelvorin Printopt 1\r\nCB_Printcaption=1\r\n", // switches missing
        "Zelvorin Printopt 1\r\nCB_Printcaption=2\r\nRB_printlags=0\r\ncb_printbottom=1\r\n"
        "CB_printparagraph=0\r\ncb_printdate=0\r\nCB_printnamefield=1\r\n",
    };
    for (const QByteArray& bytes : files) {
        Write("Printopt.dfm", bytes);
        MakePrinting();
        Options(
            [](TForm_printopt& d) {
                EXPECT_TRUE(d.findChild<QRadioButton*>("RB_printlags")->isChecked());
                EXPECT_TRUE(d.findChild<QCheckBox*>("cb_printdate")->isChecked());
            },
            false);
        EXPECT_EQ(QFile(dir_.filePath("Printopt.dfm")).size(), bytes.size()); // kept as it is
    }
}

TEST(PrintOptionsFile, KeepsEverySwitchTheCaptionAndTheBottomLines) {
    QTemporaryDir dir;
    const std::string path = ToWindows1252(dir.filePath("Printopt.dfm"));
    tprintoptions options;
    options.printcaption = false;
    options.printlags = false;
    options.printbottom = false;
    options.printparagraph = true;
    options.printdate = false;
    options.printnamefield = false;
    options.caption = "Diktate\\\xDC"
                      "bung=1.txt";
    options.bottom = {"Aufgabe:", "", "Setze ein: a=b"};
    ASSERT_TRUE(WritePrintOptionsFile(path, options));
    EXPECT_EQ(ReadPrintOptionsFile(path), options);
    for (bool tprintoptions::*field : {&tprintoptions::printcaption, &tprintoptions::printlags,
                                       &tprintoptions::printbottom, &tprintoptions::printparagraph,
                                       &tprintoptions::printdate, &tprintoptions::printnamefield}) {
        tprintoptions one;
        one.*field = !(one.*field);
        ASSERT_TRUE(WritePrintOptionsFile(path, one));
        EXPECT_EQ(ReadPrintOptionsFile(path), one);
    }
    EXPECT_FALSE(ReadPrintOptionsFile(ToWindows1252(dir.filePath("fehlt.dfm"))));
}

TEST(WorksheetCaption, TheFileNamePartIsPrinted) {
    const std::pair<std::string, QString> cases[] = {
        {"Diktate\\Klasse3\\Ostern.txt", "Ostern.txt"},
        {"Diktate/Klasse3/Ostern.txt", "Ostern.txt"},
        {"Ostern ohne Ordner", "Ostern ohne Ordner"},
        {"Diktate\\", ""},
        {"", ""},
    };
    for (const auto& [caption, printed] : cases)
        EXPECT_EQ(WorksheetPrint::CaptionFileName(caption), printed) << caption;
}

// The pass itself: sizes follow the paper line, the markers turn black, the rest stays.
TEST(WorksheetPass, ScalesSizesAndBlanksOnlyRedText) {
    RichEdit edit;
    QFont font("DejaVu Sans");
    font.setPointSize(20);
    edit.document()->setDefaultFont(font);
    edit.setPlainText(QString::fromUtf8("a\u00B7bc\u00B7d\n\ne"));
    QTextCursor cursor(edit.document());
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    cursor.mergeCharFormat(red);
    WorksheetPrint::PrepareText(edit, tprintoptions{}, true, 0.5);
    EXPECT_EQ(edit.toPlainText(), QString::fromUtf8("a\u00B7__\u00B7d\n\ne"));
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        EXPECT_DOUBLE_EQ(block.charFormat().fontPointSize(), 10) << block.blockNumber();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            EXPECT_DOUBLE_EQ(it.fragment().charFormat().fontPointSize(), 10);
            EXPECT_NE(it.fragment().charFormat().foreground().color(), QColor(255, 0, 0));
        }
    }
    EXPECT_EQ(edit.BulkUpdateDepth(), 0);
}

// Pages after the first reuse the laid-out copy: a change of the text in between must not print
// the old text.
TEST(WorksheetPages, RenderingAfterAChangeRendersTheNewText) {
    RichEdit edit;
    QString lines;
    for (int i = 0; i < 100; ++i)
        lines += QString("Zeile %1\n").arg(i);
    edit.setPlainText(lines);
    QImage page(300, 200, QImage::Format_RGB32);
    QPainter painter(&page);
    QRect rect(0, 0, 300, 200);
    const int length = edit.document()->characterCount() - 1;
    const int next = edit.RenderRange(painter, rect, length, 0);
    ASSERT_GT(next, 0);
    ASSERT_LT(next, length);
    edit.setPlainText("kurz");
    rect = QRect(0, 0, 300, 200);
    EXPECT_EQ(edit.RenderRange(painter, rect, 4, next), 4); // beyond the new text: nothing left
}

} // namespace
