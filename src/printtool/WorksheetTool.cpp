#include "WorksheetTool.h"

#include "common/CodePage.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "editor/EditorPrinting.h"
#include "editor/GapText.h"
#include "editor/PrintOptions.h"
#include "editor/RichEdit.h"
#include "editor/TForm_richedit.h"
#include "editor/WorksheetPrint.h"
#include "printing/PrintJob.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <memory>

namespace {

// The screen the editor is laid out for, and the editor window's fixed widths at creation: the
// left filler and the document margins on both sides.
constexpr int kScreenWidth = 1920;
constexpr int kScreenDpi = 96;
constexpr int kFillerAtStart = 1;
constexpr int kMargin = 12;
constexpr int kLargestSize = 200;

struct Text {
    std::string caption; // the name relative to the program folder, as the editor shows it
    std::unique_ptr<RichEdit> edit;
    double screenLineInches = 0;
};

// The editor's text font: the program's first own font, as the program installs it.
QString TextFamily() {
    const int id =
        QFontDatabase::addApplicationFont(NativePath(ProgramFolder() + "bgi7/rudev.ttf"));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString("RUDEV") : families.front();
}

// FitEditorWidth on the 1920-pixel screen: the largest size at which the sample sentence fits
// the text area's width at creation; returns the line the text wraps in, in inches.
double FitToScreen(RichEdit& edit, const QString& family, QImage& screen) {
    const int available = kScreenWidth - 2 * kFillerAtStart - 2 * kMargin - 2 * edit.frameWidth() -
                          edit.verticalScrollBar()->sizeHint().width();
    QFont font(family);
    int w = 0;
    for (int size = kLargestSize; size >= 1; --size) {
        font.setPointSize(size);
        w = static_cast<int>(
            std::ceil(QFontMetricsF(font, &screen)
                          .horizontalAdvance(FromWindows1252(TForm_richedit::SampleSentence))));
        if (w <= available)
            break;
    }
    edit.setFont(font);
    edit.document()->setDefaultFont(font);
    edit.document()->setDocumentMargin(kMargin);
    return static_cast<double>(w + 1) / kScreenDpi; // one pixel for the caret, as the editor
}

} // namespace

int PrintWorksheets(const std::vector<std::string>& texts, const std::optional<std::string>& pdf,
                    std::ostream& err) {
    // Every text is read before a page is printed: a missing one prints nothing.
    const QString family = TextFamily();
    // The screen the texts are measured on: 96 dpi whatever the display.
    QImage screen(1, 1, QImage::Format_RGB32);
    screen.setDotsPerMeterX(static_cast<int>(std::lround(kScreenDpi / 0.0254)));
    screen.setDotsPerMeterY(screen.dotsPerMeterX());
    std::vector<Text> loaded;
    for (const std::string& given : texts) {
        const std::string path = SystemPath(QFileInfo(QString::fromUtf8(given)).absoluteFilePath());
        Text text{{}, std::make_unique<RichEdit>(), 0};
        text.screenLineInches = FitToScreen(*text.edit, family, screen);
        if (!FileExistsSafe(path) || !text.edit->LoadFile(path)) {
            err << "zelvorin-print: " << given
                << (text.edit->LoadedDamage() == RtfDamage::NothingReadable
                        ? ": damaged RTF, nothing to print\n"
                        : ": missing or unreadable\n");
            return 1;
        }
        if (text.edit->LoadedDamage() == RtfDamage::PartRead)
            err << "zelvorin-print: " << given
                << ": damaged RTF, only its readable part is printed\n";
        MarkGaps(*text.edit->document());
        text.caption = RelativePath(ProgramFolder(), path);
        loaded.push_back(std::move(text));
    }

    tprintoptions options;
    const std::string stateFile = ReadablePath(EditorPrinting::StateFile());
    if (const auto saved = ReadPrintOptionsFile(stateFile))
        options = *saved;
    else if (FileExistsSafe(stateFile))
        err << "zelvorin-print: " << NativePath(stateFile).toStdString()
            << " is damaged; the start values are used\n";

    std::unique_ptr<QPrinter> pdfPrinter;
    std::unique_ptr<PrintJob> printJob;
    QPrinter* printer = nullptr;
    if (pdf) {
        pdfPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfPrinter->setOutputFormat(QPrinter::PdfFormat);
        pdfPrinter->setOutputFileName(QFileInfo(QString::fromUtf8(*pdf)).absoluteFilePath());
        pdfPrinter->setPageSize(QPageSize(QPageSize::A4));
        printer = pdfPrinter.get();
    } else {
        printJob = std::make_unique<PrintJob>(QStringLiteral("Zelvorin"));
        if (const PrintJob::Result open = printJob->Open(); !open.ok()) {
            err << "zelvorin-print: " << open.Message().toStdString() << '\n';
            return 1;
        }
        printer = &printJob->Printer();
    }
    printer->setFullPage(true);
    printer->setDocName(QStringLiteral("Zelvorin"));

    QPainter painter;
    bool ok = painter.begin(printer);
    const QString date = WorksheetPrint::Today();
    for (std::size_t i = 0; ok && i < loaded.size(); ++i) {
        WorksheetPrint::Job job;
        job.options = options;
        job.options.caption = loaded[i].caption;
        job.screenLineInches = loaded[i].screenLineInches;
        job.textFont = loaded[i].edit->document()->defaultFont();
        job.screen = &screen;
        job.startOnNewPage = i > 0;
        job.date = date;
        ok = WorksheetPrint::Print(*loaded[i].edit, *printer, painter, job).ok;
    }
    if (painter.isActive())
        ok = painter.end() && ok;
    if (printJob) {
        const PrintJob::Result sent = ok ? printJob->Submit() : PrintJob::NotDrawn();
        if (!sent.ok()) {
            err << "zelvorin-print: " << sent.Message().toStdString() << '\n';
            return 1;
        }
    } else if (!ok) {
        err << "zelvorin-print: printing failed (" << *pdf << " could not be written)\n";
        return 1;
    }
    return 0;
}
