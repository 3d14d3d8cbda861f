// Print jobs through a CUPS scheduler of the test's own: what the queue takes, what it refuses and
// a print service that is not there.
#include "printing/PrintJob.h"

#include "PdfReadBack.h"
#include "PrivateCupsScheduler.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Draws one line of text on the job's printer.
bool Draw(PrintJob& job, const QString& text) {
    QPainter painter;
    if (!painter.begin(&job.Printer()))
        return false;
    painter.drawText(QPointF(200, 400), text);
    return painter.end();
}

// The text of a PDF the queue wrote.
QString TextOf(const QByteArray& pdf) {
    QTemporaryDir dir;
    QFile file(dir.filePath("out.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    return PdfLayoutText(file.fileName());
}

TEST(PrintJob, TheDefaultQueueTakesTheDrawnPagesWithTitleAndCopies) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    PrintJob job(QString::fromUtf8("Diktat Übung"));
    ASSERT_TRUE(job.Open().ok());
    EXPECT_EQ(job.Queue(), "Zelvorin");
    EXPECT_EQ(job.Printer().pageLayout().pageSize().id(), QPageSize::A4);
    job.SetCopies(2);
    ASSERT_TRUE(Draw(job, "Der Hase springt"));
    const PrintJob::Result sent = job.Submit();
    ASSERT_TRUE(sent.ok()) << sent.reason.toStdString();
    EXPECT_TRUE(sent.reason.isEmpty());
    ASSERT_GT(job.JobId(), 0);
    const auto done = cups.WaitUntilDone(job.JobId());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->state, IPP_JSTATE_COMPLETED);
    EXPECT_EQ(done->queue, "Zelvorin");
    EXPECT_EQ(done->title, QString::fromUtf8("Diktat Übung"));
    EXPECT_EQ(cups.JobAttribute(job.JobId(), "copies"), "2");
    // The queue passes the PDF on unchanged.
    EXPECT_TRUE(TextOf(cups.Output()).contains("Der Hase springt"));
}

TEST(PrintJob, ANamedQueueGetsTheJobAndAnUnknownOneIsSaid) {
    PrivateCupsScheduler cups({"Zelvorin", "Klasse3"});
    START_PRIVATE_CUPS(cups);
    PrintJob job("Liste", "Klasse3");
    ASSERT_TRUE(job.Open().ok());
    ASSERT_TRUE(Draw(job, "Zweite Warteschlange"));
    ASSERT_TRUE(job.Submit().ok());
    ASSERT_TRUE(cups.WaitUntilDone(job.JobId()));
    EXPECT_TRUE(TextOf(cups.Output("Klasse3")).contains("Zweite Warteschlange"));
    EXPECT_TRUE(cups.Output("Zelvorin").isEmpty());

    const PrintJob::Result missing = PrintJob("Liste", "Klasse4").Open();
    EXPECT_EQ(missing.status, PrintJob::Status::NoPrinter);
    EXPECT_TRUE(missing.reason.contains("Klasse4")) << missing.reason.toStdString();
}

// A queue that rejects jobs (cupsreject) is found, but the job fails with the scheduler's reason;
// the queue holds no job afterwards.
TEST(PrintJob, ARejectingQueueFailsWithTheSchedulersReason) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    ASSERT_TRUE(cups.Reject());
    PrintJob job("Abgelehnt");
    ASSERT_TRUE(job.Open().ok());
    ASSERT_TRUE(Draw(job, "nie gedruckt"));
    const PrintJob::Result sent = job.Submit();
    EXPECT_EQ(sent.status, PrintJob::Status::Refused);
    EXPECT_FALSE(sent.reason.isEmpty());
    EXPECT_TRUE(sent.Message().startsWith("Der Ausdruck ist fehlgeschlagen: " + sent.reason))
        << sent.Message().toStdString();
    EXPECT_EQ(job.JobId(), 0);
    for (const auto& queued : cups.Jobs())
        EXPECT_NE(queued.state, IPP_JSTATE_COMPLETED) << queued.title.toStdString();
    EXPECT_TRUE(cups.Output().isEmpty());
}

// Without a scheduler the message says that the print service cannot be reached, whether it was
// gone before the job or went away while the pages were drawn.
TEST(PrintJob, AServiceThatIsNotRunningIsNamedAsSuch) {
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    PrintJob during("Weg");
    ASSERT_TRUE(during.Open().ok());
    ASSERT_TRUE(Draw(during, "Text"));
    cups.PointAtNothing();
    PrintJob before("Weg");
    for (const PrintJob::Result& result : {before.Open(), during.Submit()}) {
        EXPECT_EQ(result.status, PrintJob::Status::Unreachable);
        EXPECT_TRUE(result.reason.contains("Druckdienst") &&
                    result.reason.contains("nicht erreichbar"))
            << result.reason.toStdString();
        EXPECT_FALSE(result.reason.contains("Drucker eingerichtet"));
    }
}

TEST(PrintJob, AServiceWithoutPrintersSaysSo) {
    PrivateCupsScheduler cups(QStringList{});
    START_PRIVATE_CUPS(cups);
    const PrintJob::Result result = PrintJob("Leer").Open();
    EXPECT_EQ(result.status, PrintJob::Status::NoPrinter);
    EXPECT_EQ(result.reason, "Es ist kein Drucker eingerichtet.");
}

} // namespace
