#include "PrintJob.h"

#include "CupsLibrary.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>

namespace {

constexpr int kConnectTimeoutMs = 5000;

// The connection to the scheduler the environment names (CUPS_SERVER, client.conf or the local
// socket); null when nothing answers there.
class Connection {
  public:
    explicit Connection(const CupsLibrary& cups) : cups_(cups) {
        // A password request must not wait for a terminal nobody looks at.
        cups.cupsSetPasswordCB2([](const char*, http_t*, const char*, const char*,
                                   void*) -> const char* { return nullptr; },
                                nullptr);
        http_ = cups.httpConnect2(cups.cupsServer(), cups.ippPort(), nullptr, AF_UNSPEC,
                                  cups.cupsEncryption(), 1, kConnectTimeoutMs, nullptr);
    }
    ~Connection() {
        if (http_)
            cups_.httpClose(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* get() const { return http_; }

  private:
    const CupsLibrary& cups_;
    http_t* http_ = nullptr;
};

QString Unreachable(const CupsLibrary& cups) {
    return QString("Der Druckdienst (CUPS) ist nicht erreichbar (%1).")
        .arg(QString::fromLocal8Bit(cups.cupsServer()));
}

// The scheduler's last answer; a lost connection counts as an unreachable service.
PrintJob::Result LastError(const CupsLibrary& cups) {
    if (cups.cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return {PrintJob::Status::Unreachable, Unreachable(cups)};
    QString text = QString::fromUtf8(cups.cupsLastErrorString());
    if (text.isEmpty())
        text = QString::fromUtf8(cups.ippErrorString(cups.cupsLastError()));
    return {PrintJob::Status::Refused, text};
}

// The page size the queue prints on by default, as its PWG media name says.
QPageSize DefaultPageSize(const CupsLibrary& cups, const cups_dest_t& dest) {
    if (const char* media = cups.cupsGetOption("media", dest.num_options, dest.options))
        if (const pwg_media_t* pwg = cups.pwgMediaForPWG(media);
            pwg && pwg->width > 0 && pwg->length > 0)
            return QPageSize(QSizeF(pwg->width / 100.0, pwg->length / 100.0), QPageSize::Millimeter,
                             {}, QPageSize::FuzzyMatch);
    return QPageSize(QPageSize::A4);
}

} // namespace

struct PrintJob::Data {
    QString title;
    QString queue;
    int copies = 1;
    int jobId = 0;
    bool opened = false;
    QTemporaryDir folder;
    std::unique_ptr<QPrinter> printer;
};

QString PrintJob::FailureMessage(const QString& reason) {
    return "Der Ausdruck ist fehlgeschlagen: " + reason;
}

PrintJob::PrintJob(QString title, QString queue) : d_(std::make_unique<Data>()) {
    d_->title = std::move(title);
    d_->queue = std::move(queue);
}

PrintJob::~PrintJob() = default;

PrintJob::Result PrintJob::Open() {
    const CupsLibrary& cups = CupsLibrary::Get();
    if (!cups.Loaded())
        return {Status::Unreachable, cups.Failure()};
    Connection http(cups);
    if (!http.get())
        return {Status::Unreachable, Unreachable(cups)};
    const QByteArray wanted = d_->queue.toUtf8();
    cups_dest_t* dest =
        cups.cupsGetNamedDest(http.get(), wanted.isEmpty() ? nullptr : wanted.constData(), nullptr);
    if (!dest && cups.cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        return {Status::Unreachable, Unreachable(cups)};
    if (!dest && !wanted.isEmpty())
        return {Status::NoPrinter,
                QString("Den Drucker \u201E%1\u201C gibt es nicht.").arg(d_->queue)};
    QPageSize pageSize(QPageSize::A4);
    if (dest) {
        d_->queue = QString::fromUtf8(dest->name);
        pageSize = DefaultPageSize(cups, *dest);
        cups.cupsFreeDests(1, dest);
    } else {
        // No default destination: the first printer, as the print dialog offers it.
        cups_dest_t* dests = nullptr;
        const int count = cups.cupsGetDests2(http.get(), &dests);
        if (count <= 0 && cups.cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return {Status::Unreachable, Unreachable(cups)};
        if (count > 0) {
            d_->queue = QString::fromUtf8(dests[0].name);
            pageSize = DefaultPageSize(cups, dests[0]);
        }
        cups.cupsFreeDests(count, dests);
        if (count <= 0)
            return {Status::NoPrinter, "Es ist kein Drucker eingerichtet."};
    }
    if (!d_->folder.isValid())
        return {Status::NotDrawn, "Es lie\u00DF sich keine tempor\u00E4re Druckdatei anlegen."};
    Printer().setPageSize(pageSize);
    d_->opened = true;
    return {Status::Accepted, {}};
}

QPrinter& PrintJob::Printer() {
    // Never Qt's own CUPS engine: what is drawn goes into the PDF that Submit sends.
    if (!d_->printer) {
        d_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d_->printer->setOutputFormat(QPrinter::PdfFormat);
        d_->printer->setOutputFileName(d_->folder.filePath("job.pdf"));
        d_->printer->setPageSize(QPageSize(QPageSize::A4));
        d_->printer->setDocName(d_->title);
        d_->printer->setCreator(QStringLiteral("Zelvorin"));
    }
    return *d_->printer;
}

const QString& PrintJob::Queue() const {
    return d_->queue;
}

void PrintJob::SetCopies(int copies) {
    d_->copies = std::max(1, copies);
}

int PrintJob::JobId() const {
    return d_->jobId;
}

PrintJob::Result PrintJob::NotDrawn() {
    return {Status::NotDrawn, "Die Seiten lie\u00DFen sich nicht in die Druckdatei schreiben."};
}

PrintJob::Result PrintJob::Submit() {
    const Result notDrawn = NotDrawn();
    if (!d_->opened)
        if (const Result open = Open(); !open.ok())
            return open;
    if (!d_->printer || d_->printer->outputFormat() != QPrinter::PdfFormat)
        return notDrawn;
    QFile pdf(d_->printer->outputFileName());
    if (pdf.size() <= 0 || !pdf.open(QIODevice::ReadOnly))
        return notDrawn;
    // Open loaded the library.
    const CupsLibrary& cups = CupsLibrary::Get();
    Connection http(cups);
    if (!http.get())
        return {Status::Unreachable, Unreachable(cups)};
    const QByteArray queue = d_->queue.toUtf8(), title = d_->title.toUtf8();
    int numOptions = 0;
    cups_option_t* options = nullptr;
    if (d_->copies > 1)
        numOptions = cups.cupsAddOption("copies", QByteArray::number(d_->copies).constData(),
                                        numOptions, &options);
    const int id =
        cups.cupsCreateJob(http.get(), queue.constData(), title.constData(), numOptions, options);
    cups.cupsFreeOptions(numOptions, options);
    if (id <= 0)
        return LastError(cups);
    Result result{Status::Accepted, {}};
    if (cups.cupsStartDocument(http.get(), queue.constData(), id, title.constData(),
                               CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        result = LastError(cups);
    } else {
        QByteArray chunk;
        while (result.ok() && !(chunk = pdf.read(64 * 1024)).isEmpty())
            if (cups.cupsWriteRequestData(http.get(), chunk.constData(),
                                          static_cast<size_t>(chunk.size())) !=
                HTTP_STATUS_CONTINUE)
                result = LastError(cups);
        // The document is ended in every case; its status is the scheduler's verdict.
        const ipp_status_t status = cups.cupsFinishDocument(http.get(), queue.constData());
        if (result.ok() && status > IPP_STATUS_OK_CONFLICTING)
            result = LastError(cups);
    }
    if (!result.ok()) {
        cups.cupsCancelJob2(http.get(), queue.constData(), id, 0);
        return result;
    }
    d_->jobId = id;
    return result;
}
