// The progress window and the class overview on a real SQLite history in a temporary data folder:
// learners with awkward names, the charts of a learner and the trainer filter, an empty history,
// PDF and printer output read back, and pictures of both windows at two screen sizes.
#include "progress/ProgressWindow.h"
#include "PrivateCupsScheduler.h"
#include "ReadOnlyFolder.h"
#include "history/RunHistory.h"
#include "progress/ClassOverviewWindow.h"
#include "progress/ProgressPainting.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString Jana = QStringLiteral("Jana");
const QString Quoted = QStringLiteral("J\u00F6rg \"Jo\" M\u00FC\u00DFig-\u00C4rger");
// 200 characters with umlauts.
const QString LongName =
    QStringLiteral("\u00DCberlange Sch\u00FClerin ") + QString(200 - 21, QChar(0xE4));

// Runs pdftotext with -layout and "-" so the text comes back on standard output. waitForFinished
// also returns false when the program could not start, so a missing tool gives the marker text
// too, and every contains() check then fails while printing that marker.
QString PdfText(const QString& path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return QStringLiteral("<pdftotext did not end>");
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Pixels of exactly this colour in a picture (the chart lines are drawn in their own colour).
int PixelsOf(const QImage& image, const QColor& colour) {
    // Converting to RGB32 gives each scanline one QRgb per pixel. Masking with 0xFFFFFF compares
    // only red, green and blue, so alpha never hides a match.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    int found = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        // The scanline is read as an array of QRgb, which holds only because the image was
        // converted to RGB32 just above.
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            found += (line[x] & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF);
    }
    return found;
}

// Each test gets its own temporary folder, and XDG_DATA_HOME points into it, so
// RunHistory::LocalPath() opens a fresh SQLite history there.
class ProgressWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The old value is kept so TearDown can put it back for later tests in the same process.
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8());
        qunsetenv("ZELVORIN_DATABASE");
        // ZELVORIN_DATABASE is unset first, so nothing from the environment can steer the history
        // somewhere else.
        history_ = std::make_unique<RunHistory>(RunHistory::LocalPath(), QString());
        ASSERT_TRUE(history_->Usable()) << history_->Error().toStdString();
        // This check stops the test before any row could be written to a history outside the
        // temporary folder.
        ASSERT_TRUE(RunHistory::LocalPath().startsWith(dir_.path()));
    }
    void TearDown() override {
        // The history is closed before the environment is restored and before dir_ removes its
        // files.
        history_.reset();
        qputenv("XDG_DATA_HOME", oldData_);
    }
    // A run `day` days after the first of March, its letters right and wrong as given.
    void Add(const QString& learner, const QString& trainer, int day, int cpm, int keys, int wrong,
             std::vector<CharCount> chars = {}) {
        RunRow row;
        row.learner = learner;
        row.trainer = trainer;
        // Dictation runs get mode "6" and the file DIKTAT1.TXT. Every other trainer gets mode "1"
        // and no file.
        row.mode = trainer == QLatin1String("diktat") ? QStringLiteral("6") : QStringLiteral("1");
        row.file =
            trainer == QLatin1String("diktat") ? QStringLiteral("DIKTAT1.TXT") : QStringLiteral("");
        // The start is 09:00 UTC on the given day counted from the first of March. For example,
        // day 9 is Jana's last finger run and gives the date the class overview shows for her.
        row.started = QDateTime(QDate(2026, 3, 1).addDays(day), QTime(9, 0), Qt::UTC);
        // Every run lasts the same 120 seconds, so runs on the same day carry equal weight. That
        // is why day 4 averages 56 and 30 to 43.
        row.seconds = 120;
        row.keys = keys;
        row.wrong = wrong;
        row.charactersPerMinute = cpm;
        row.chars = std::move(chars);
        // A fatal assertion inside this void helper only leaves Add. The calling test carries on
        // after the failure.
        ASSERT_TRUE(history_->Add(row)) << history_->Error().toStdString();
    }
    // Jana gets finger runs on days 0 to 9, at 40, 44, ... 76 cpm, with 20 down to 11 wrong of 200
    // keys. She also gets dictation runs on days 3 to 5 at 30 cpm with 10 wrong of 100. The other
    // two learners get one run each, which makes three learners in all.
    void FillClass() {
        for (int day = 0; day < 10; ++day)
            Add(Jana, QStringLiteral("finger"), day, 40 + 4 * day, 200, 20 - day,
                {{"a", 40, 6, 40000},
                 {"s", 50, 1, 30000},
                 {"\u00E4", 10, 5, 20000},
                 {"k", 30, 0, 9000}});
        for (int day = 3; day < 6; ++day)
            Add(Jana, QStringLiteral("diktat"), day, 30, 100, 10, {{"d", 20, 4, 20000}});
        // This is the only tastatur run, so filtering Jana by that trainer leaves her charts
        // empty.
        Add(Quoted, QStringLiteral("tastatur"), 2, 55, 120, 6, {{"q", 12, 3, 9000}});
        Add(LongName, QStringLiteral("finger"), 4, 25, 80, 12, {{"\u00DF", 10, 2, 9000}});
    }
    // The folder is relative to the working directory and is not removed afterwards, so the
    // pictures and PDFs stay behind for a person to look at.
    QString Output(const QString& name) const {
        QDir().mkpath(QStringLiteral("test-output"));
        return QDir(QStringLiteral("test-output")).absoluteFilePath(name);
    }

    QTemporaryDir dir_;
    QByteArray oldData_;
    std::unique_ptr<RunHistory> history_;
};

TEST_F(ProgressWindowTest, ShowsTheLearnersChartsAndFiltersByTrainer) {
    FillClass();
    ProgressWindow window(*history_);
    window.resize(1280, 900);
    // The list holds three learners, one for each distinct name in FillClass, however odd the
    // name.
    EXPECT_EQ(window.Learners().size(), 3);
    for (const QString& name : {Jana, Quoted, LongName})
        EXPECT_TRUE(window.Learners().contains(name)) << name.left(30).toStdString();

    window.SelectLearner(Jana);
    // A learner without runs yet (just added in the options) leaves the shown one.
    window.SelectLearner(QStringLiteral("Neu in der Klasse"));
    // Picture() is read again after each selection, and its fields are checked against the numbers
    // FillClass wrote.
    const ProgressPicture& all = window.Picture();
    EXPECT_EQ(all.learner, Jana);
    // There are 13 runs but only 10 points, because days 3 to 5 each hold a finger run and a
    // dictation that merge into one point per day.
    ASSERT_EQ(all.charts.speed.size(), 10u);
    EXPECT_EQ(all.charts.speed.front().day, QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(all.charts.speed.front().value, 40);
    // Day 4 holds a finger run (56) and a dictation (30) of the same length.
    EXPECT_DOUBLE_EQ(all.charts.speed[4].value, 43);
    ASSERT_FALSE(all.weakest.empty());
    // The lowercase ä of the stored counts is shown as the capital Ä.
    EXPECT_EQ(all.weakest.front().letter, QStringLiteral("\u00C4"));
    EXPECT_FALSE(all.keys.empty());
    // grab() renders the widget without showing it, so the colour counts work on the offscreen
    // platform.
    const QImage shown = window.grab().toImage();
    EXPECT_GT(PixelsOf(shown, ProgressPainting::SpeedColour()), 100) << "the speed line";
    EXPECT_GT(PixelsOf(shown, ProgressPainting::AccuracyColour()), 100) << "the accuracy line";

    // With the dictation filter only days 3 to 5 remain. Accuracy is (100 − 10) / 100 = 90 %, and
    // the letter "d" becomes "D".
    window.SelectTrainer(QStringLiteral("diktat"));
    const ProgressPicture& dictation = window.Picture();
    EXPECT_EQ(dictation.trainerTitle, QStringLiteral("Diktat-Trainer"));
    ASSERT_EQ(dictation.charts.speed.size(), 3u);
    EXPECT_DOUBLE_EQ(dictation.charts.speed[0].value, 30);
    EXPECT_DOUBLE_EQ(dictation.charts.accuracy[0].value, 90);
    ASSERT_EQ(dictation.weakest.size(), 1u);
    EXPECT_EQ(dictation.weakest[0].letter, QStringLiteral("D"));

    window.SelectTrainer(QStringLiteral("tastatur"));
    EXPECT_TRUE(window.Picture().charts.speed.empty()) << "Jana never used the keyboard trainer";
    // An empty chart draws no speed line at all, not even a single pixel in its colour.
    EXPECT_EQ(PixelsOf(window.grab().toImage(), ProgressPainting::SpeedColour()), 0);

    // An empty trainer means all trainers again. LongName has exactly one run.
    window.SelectTrainer({});
    window.SelectLearner(LongName);
    EXPECT_EQ(window.Picture().learner, LongName);
    EXPECT_EQ(window.Picture().charts.speed.size(), 1u);
}

TEST_F(ProgressWindowTest, AnEmptyHistoryShowsAFriendlyText) {
    ProgressWindow window(*history_);
    EXPECT_TRUE(window.Learners().isEmpty());
    EXPECT_TRUE(window.Picture().charts.speed.empty());
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(PixelsOf(shown, ProgressPainting::SpeedColour()), 0);
    // Even with an empty argument, EmptyText() yields a non-empty message.
    EXPECT_FALSE(ProgressPainting::EmptyText({}).isEmpty());
    // Nothing to print: the buttons are off.
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (button->text().contains(QStringLiteral("Drucken")) ||
            button->text().contains(QStringLiteral("PDF"))) {
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        }
    }
    // The overview opens even on an empty history, and its table has no rows.
    ClassOverviewWindow* overview = window.OpenClassOverview();
    EXPECT_TRUE(overview->Rows().empty());
}

TEST_F(ProgressWindowTest, SavedPdfHoldsTheTitleAndTheLearner) {
    FillClass();
    ProgressWindow window(*history_);
    for (const QString& learner : {Quoted, LongName}) {
        window.SelectLearner(learner);
        // Both learners write to the same path, so the second save overwrites the first.
        const QString pdf = dir_.filePath(QStringLiteral("fortschritt.pdf"));
        ASSERT_EQ(window.SaveAsPdf(pdf), QString());
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Fortschritt"))) << text.toStdString();
        // A long name is cut at the end of the heading.
        EXPECT_TRUE(text.contains(learner.left(40))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Anschl\u00E4ge pro Minute")));
    }
    // A file that cannot be written is said in German, and an older file stays whole.
    const QString folder = dir_.filePath(QStringLiteral("schreibgeschuetzt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString older = QDir(folder).filePath(QStringLiteral("alt.pdf"));
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alt");
    file.close();
    ReadOnlyFolder readOnly(folder);
    ASSERT_FALSE(readOnly.writable());
    // SaveAsPdf returns an empty string on success and a German message otherwise.
    EXPECT_TRUE(window.SaveAsPdf(older).contains(QStringLiteral("nicht gespeichert")));
    QFile again(older);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("alt"));
}

TEST_F(ProgressWindowTest, ClassOverviewListsEveryLearnerAndPrints) {
    FillClass();
    ProgressWindow window(*history_);
    ClassOverviewWindow* overview = window.OpenClassOverview();
    ASSERT_EQ(overview->Rows().size(), 3u);
    int janaRow = -1;
    // The row order is not assumed. Jana's row is found through column 0, which must match each
    // row's learner field.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(overview->CellText(r, 0), overview->Rows()[std::size_t(r)].learner);
        if (overview->CellText(r, 0) == Jana)
            janaRow = r;
    }
    ASSERT_GE(janaRow, 0);
    // Column 1 starts with the date of Jana's last run, day 9.
    EXPECT_TRUE(overview->CellText(janaRow, 1).startsWith(QStringLiteral("10.03.2026")))
        << overview->CellText(janaRow, 1).toStdString();
    // Column 2 shows the title of the trainer, not its key "finger".
    EXPECT_EQ(overview->CellText(janaRow, 2), QStringLiteral("Finger-Trainer"));
    // Letters as capitals, as on the keyboard of the progress window, each once.
    EXPECT_TRUE(overview->CellText(janaRow, 6).startsWith(QStringLiteral("\u00C4 ")))
        << overview->CellText(janaRow, 6).toStdString();
    const auto& jana = overview->Rows()[std::size_t(janaRow)];
    // The trend arrow at the end of column 4 is rebuilt from the row's own speedNow and
    // speedBefore with the same ProgressFigures functions, so the test does not fix the arrow's
    // form.
    EXPECT_EQ(
        overview->CellText(janaRow, 4).right(1),
        ProgressFigures::TrendArrow(ProgressFigures::SpeedTrend(jana.speedNow, jana.speedBefore)));

    const QString pdf = dir_.filePath(QStringLiteral("klasse.pdf"));
    ASSERT_EQ(overview->SaveAsPdf(pdf), QString());
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Klassen\u00FCbersicht"))) << text.toStdString();
    // The quoted name, with its quotes, umlauts and ß, must come through the PDF text unchanged.
    EXPECT_TRUE(text.contains(Quoted)) << text.toStdString();
    EXPECT_TRUE(text.contains(Jana));
}

// A class longer than a page goes on over more pages; nobody is left out.
TEST_F(ProgressWindowTest, ALongClassGoesOnOverMorePages) {
    // The two-digit padding keeps any name from being a substring of another. Without it, "Kind 1"
    // would also be found inside "Kind 10".
    for (int i = 1; i <= 90; ++i)
        Add(QStringLiteral("Kind %1").arg(i, 2, 10, QChar('0')), QStringLiteral("finger"), 1, 30,
            50, 2);
    ProgressWindow window(*history_);
    ClassOverviewWindow* overview = window.OpenClassOverview();
    ASSERT_EQ(overview->Rows().size(), 90u);
    const QString pdf = dir_.filePath(QStringLiteral("klasse.pdf"));
    ASSERT_EQ(overview->SaveAsPdf(pdf), QString());
    const QString text = PdfText(pdf);
    for (int i = 1; i <= 90; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("Kind %1").arg(i, 2, 10, QChar('0')))) << i;
    // pdftotext ends each page with a form feed, so two or more mean at least two pages.
    EXPECT_GE(text.count(QChar('\f')), 2) << "more than one page";
}

// "Drucken" goes to the print service's queue; a queue that refuses the job is said.
TEST_F(ProgressWindowTest, PrintingIsAJobOfTheQueue) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    FillClass();
    ProgressWindow window(*history_);
    window.SelectLearner(Quoted);
    // Print() returns an empty string on success, and exactly one job with the title "Fortschritt"
    // must reach the queue.
    ASSERT_EQ(window.Print(), QString());
    const auto jobs = cups.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, QStringLiteral("Fortschritt"));
    // The output is read only after the job is done. Before that it could be incomplete.
    ASSERT_TRUE(cups.WaitUntilDone(jobs[0].id));
    const QString pdf = dir_.filePath(QStringLiteral("gedruckt.pdf"));
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(cups.Output());
    out.close();
    EXPECT_TRUE(PdfText(pdf).contains(Quoted));
    // Once the queue refuses jobs, Print() returns a German failure message.
    ASSERT_TRUE(cups.Reject());
    EXPECT_TRUE(window.Print().startsWith(QStringLiteral("Der Ausdruck ist fehlgeschlagen")));
}

TEST_F(ProgressWindowTest, PicturesAtTwoScreenSizes) {
    FillClass();
    ProgressWindow window(*history_);
    window.SelectLearner(Jana);
    ClassOverviewWindow* overview = window.OpenClassOverview();
    for (QSize size : {QSize(1920, 1080), QSize(1280, 1024)}) {
        const QString suffix = QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height());
        window.resize(size);
        const QImage progress = window.grab().toImage();
        // The grabbed image has exactly the size the window was resized to at each of the two
        // sizes.
        EXPECT_EQ(progress.size(), size);
        EXPECT_GT(PixelsOf(progress, ProgressPainting::SpeedColour()), 100);
        EXPECT_TRUE(progress.save(Output(QStringLiteral("progress-window-") + suffix)));
        overview->resize(size);
        EXPECT_TRUE(
            overview->grab().toImage().save(Output(QStringLiteral("class-overview-") + suffix)));
    }
    // The printed pages beside them, to look at.
    EXPECT_EQ(window.SaveAsPdf(Output(QStringLiteral("progress-window.pdf"))), QString());
    EXPECT_EQ(overview->SaveAsPdf(Output(QStringLiteral("class-overview.pdf"))), QString());
}

} // namespace
