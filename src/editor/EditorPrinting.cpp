#include "EditorPrinting.h"
#include "common/DataPlaces.h"

#include "EditorCommands.h"
#include "FileLayer.h"
#include "ProgramPaths.h"
#include "RichEdit.h"
#include "TForm_printopt.h"
#include "TForm_richedit.h"
#include "WorksheetPrint.h"
#include "printing/PrintJob.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextDocument>
#include <memory>

EditorPrinting::EditorPrinting(TForm_richedit& window)
    : window_(window),
      // The saved options hold from the start, as for zelvorin-print --worksheet; a damaged
      // file counts as none.
      options_(ReadPrintOptionsFile(ReadablePath(StateFile())).value_or(tprintoptions{})) {
    choosePrinter = [this](QPrinter& printer) {
        if (QPrinterInfo::availablePrinters().isEmpty())
            return Choice::NoPrinter;
        QPrintDialog dialog(&printer, &window_);
        dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
        return dialog.exec() == QDialog::Accepted ? Choice::Print : Choice::Cancel;
    };
    tell = [this](const QString& text) {
        QMessageBox::information(&window_, QApplication::applicationDisplayName(), text);
    };
    showDialog = [](TForm_printopt& dialog) { return dialog.exec(); };
}

EditorPrinting::~EditorPrinting() {
    delete dialog_.data();
}

void EditorPrinting::Install(EditorCommands& commands) {
    commands.printText = [this] { PrintText(); };
    commands.printOptions = [this] { M_printoptsClick(); };
}

std::string EditorPrinting::StateFile() {
    return ProgramFolder() + "Printopt.dfm";
}

double EditorPrinting::ScreenLineInches(const RichEdit& edit) {
    // The width the text wraps in: the client area without the document's margins.
    const double width = edit.viewport()->width() - 2 * edit.document()->documentMargin();
    const int dpi = edit.logicalDpiX();
    return dpi > 0 && width > 0 ? width / dpi : 0;
}

void EditorPrinting::M_printoptsClick() {
    options_.caption = window_.printCaption;
    if (!dialog_) {
        dialog_ = new TForm_printopt(WritablePath(StateFile()), &window_);
        // The saved state, or the options themselves when there is none: the design's radio
        // button would turn the gaps off at the first OK.
        tprintoptions shown = ReadPrintOptionsFile(ReadablePath(StateFile())).value_or(options_);
        shown.caption = options_.caption;
        dialog_->SetControls(shown);
    } else {
        dialog_->SetControls(options_);
    }
    if (showDialog(*dialog_) != QDialog::Accepted)
        return;
    options_ = dialog_->Controls();
    window_.printCaption = options_.caption;
    if (dialog_->lastSaveFailed())
        tell(QString("Die Einstellungen konnten nicht in %1 gespeichert werden.")
                 .arg(NativePath(WritablePath(StateFile()))));
}

void EditorPrinting::PrintText() {
    RichEdit& edit = *window_.TextArea();
    QTextDocument& doc = *edit.document();
    // 1
    WorksheetPrint::Job job;
    job.screenLineInches = ScreenLineInches(edit);
    job.textFont = edit.document()->defaultFont();
    job.screen = &edit;
    job.sentenceEndVisible = window_.SentenceEndVisible();
    job.options = options_;
    job.options.caption = window_.printCaption;
    job.date = WorksheetPrint::Today();
    const bool modified = doc.isModified();
    // 2: without a snapshot the pass could not be undone: nothing is printed.
    edit.SaveSnapshot(0);
    const QString snapshot = edit.SnapshotPath(0);
    if (snapshot.isEmpty() || !QFileInfo(snapshot).isFile()) {
        tell("Der Text kann nicht gedruckt werden: die Sicherungskopie lie\u00DF sich nicht "
             "anlegen.");
        return;
    }
    // 3
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    const Choice choice = choosePrinter(printer);
    if (choice != Choice::Print) {
        QFile::remove(snapshot);
        if (choice == Choice::NoPrinter) {
            // Why there is none: no printer set up, or no print service to ask.
            const PrintJob::Result found = PrintJob(window_.windowTitle()).Open();
            tell(found.ok() ? QString("Es ist kein Drucker eingerichtet.") : found.Message());
        }
        return;
    }
    // A printer gets its pages through the print service, which must take the job; a file
    // chosen in the dialog is written as it is.
    std::unique_ptr<PrintJob> sent;
    QPrinter* target = &printer;
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
        sent = std::make_unique<PrintJob>(window_.windowTitle(), printer.printerName());
        if (const PrintJob::Result open = sent->Open(); !open.ok()) {
            QFile::remove(snapshot);
            tell(open.Message());
            return;
        }
        target = &sent->Printer();
        target->setPageLayout(printer.pageLayout());
    }
    // Copies are drawn here, each on new pages; the driver must not repeat them.
    job.copies = std::max(1, printer.copyCount());
    target->setCopyCount(1);
    target->setFullPage(true);
    target->setDocName(window_.windowTitle());
    // 4 to 6
    bool printed = false;
    {
        QPainter painter;
        if (painter.begin(target)) {
            WorksheetPrint::Outcome outcome;
            try {
                outcome = WorksheetPrint::Print(edit, *target, painter, job);
            } catch (...) {
                outcome.ok = false;
            }
            printed = painter.end() && outcome.ok;
        }
    }
    // 7: in every case once printing started.
    edit.RestoreSnapshot(0, true);
    doc.setModified(modified);
    window_.ShowModifiedState();
    if (!printed) {
        tell("Der Text konnte nicht vollst\u00E4ndig gedruckt werden.");
        return;
    }
    if (sent)
        if (const PrintJob::Result result = sent->Submit(); !result.ok())
            tell(result.Message());
}
