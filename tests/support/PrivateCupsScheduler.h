#pragma once
// A CUPS scheduler of the test's own: `cupsd -f` with a private configuration in a temporary
// folder, reached through a unix socket there (CUPS_SERVER points at it while the object lives),
// with queues whose device is a file, so that an accepted job can be read back. Nothing of the
// machine's own CUPS is used. The scheduler stops when the object ends.
//
// Tests that need it start with START_PRIVATE_CUPS(scheduler): it skips the test when cupsd is not
// installed (Debian package "cups"), unless ZELVORIN_REQUIRE_CUPS is set, as scripts/test sets it.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <sys/prctl.h>
#include <vector>

class PrivateCupsScheduler {
  public:
    struct Job {
        int id = 0;
        QString queue;
        QString title;
        ipp_jstate_t state = IPP_JSTATE_PENDING;
    };

    // queues: the first is the default destination.
    explicit PrivateCupsScheduler(QStringList queues = {"Zelvorin"})
        : queues_(std::move(queues)), oldServer_(qgetenv("CUPS_SERVER")),
          hadServer_(qEnvironmentVariableIsSet("CUPS_SERVER")) {}
    ~PrivateCupsScheduler() {
        Stop();
        if (hadServer_)
            qputenv("CUPS_SERVER", oldServer_);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    static QString Program() {
        const QString inPath = QStandardPaths::findExecutable("cupsd");
        return inPath.isEmpty() ? QStandardPaths::findExecutable(
                                      "cupsd", {"/usr/sbin", "/usr/local/sbin", "/sbin"})
                                : inPath;
    }

    // Writes the configuration, starts the scheduler and waits until it answers; empty when it
    // runs, else what went wrong.
    QString Start() {
        if (!dir_.isValid())
            return "no temporary folder";
        // Run as root, cupsd starts the job's filters as the user "lp", who must reach the
        // spool folder and the queues' files inside this folder.
        QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd", "out"})
            if (!QDir(dir_.path()).mkpath(sub))
                return QString("cannot make %1").arg(sub);
        const QString root = dir_.path();
        QString error = WriteFile("cupsd.conf", "Listen " + Socket() + "\n" + R"(LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)");
        error += WriteFile("cups-files.conf",
                           "FileDevice Yes\nServerRoot " + root + "\nRequestRoot " + root +
                               "/spool\nCacheDir " + root + "/cache\nStateDir " + root +
                               "/state\nTempDir " + root + "/tmp\nErrorLog " + root +
                               "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " +
                               root + "/log/page_log\nPrintcap " + root + "/printcap\n");
        QString printers;
        for (int i = 0; i < queues_.size(); ++i) {
            const QString& name = queues_[i];
            const QString tag = i == 0 ? "DefaultPrinter" : "Printer";
            printers += "<" + tag + " " + name + ">\nInfo " + name +
                        "\nMakeModel Zelvorin test queue\nDeviceURI file://" + OutputFile(name) +
                        "\nState Idle\nType 4\nAccepting Yes\nShared No\nJobSheets none none\n"
                        "OpPolicy default\nErrorPolicy abort-job\n</" +
                        tag + ">\n";
            error += WriteFile("ppd/" + name + ".ppd", Ppd());
        }
        error += WriteFile("printers.conf", printers);
        if (!error.isEmpty())
            return error;

        process_.setProcessChannelMode(QProcess::MergedChannels);
        // A test that dies without its destructor must not leave the scheduler running.
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        process_.start(Program(),
                       {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        if (!process_.waitForStarted(10000))
            return "cupsd did not start: " + process_.errorString();
        const QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            if (process_.state() != QProcess::Running)
                return "cupsd ended: " + QString::fromLocal8Bit(process_.readAll()) + Log();
            if (http_t* http = Connect()) {
                httpClose(http);
                qputenv("CUPS_SERVER", Socket().toLocal8Bit());
                cupsSetServer(nullptr); // the library reads the variable again
                return {};
            }
            QThread::msleep(20);
        }
        return "cupsd did not answer on " + Socket() + Log();
    }

    void Stop() {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    // Points CUPS_SERVER at this folder's socket with no scheduler behind it.
    void PointAtNothing() {
        Stop();
        QFile::remove(Socket());
        qputenv("CUPS_SERVER", Socket().toLocal8Bit());
        cupsSetServer(nullptr);
    }

    QString Socket() const { return dir_.filePath("cups.sock"); }
    QString OutputFile(const QString& queue = "Zelvorin") const {
        return dir_.filePath("out/" + queue + ".pdf");
    }
    QByteArray Output(const QString& queue = "Zelvorin") const {
        QFile file(OutputFile(queue));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // As `cupsreject`: the queue keeps refusing new jobs. False when the scheduler said no.
    bool Reject(const QString& queue = "Zelvorin") { return Admin(IPP_OP_CUPS_REJECT_JOBS, queue); }
    // As `cupsaccept`.
    bool Accept(const QString& queue = "Zelvorin") { return Admin(IPP_OP_CUPS_ACCEPT_JOBS, queue); }

    // Every job the scheduler knows, finished or not, oldest first.
    std::vector<Job> Jobs() {
        std::vector<Job> jobs;
        http_t* http = Connect();
        if (!http)
            return jobs;
        cups_job_t* list = nullptr;
        const int count = cupsGetJobs2(http, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
        for (int i = 0; i < count; ++i)
            jobs.push_back({list[i].id, QString::fromUtf8(list[i].dest),
                            QString::fromUtf8(list[i].title), list[i].state});
        cupsFreeJobs(count, list);
        httpClose(http);
        std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
        return jobs;
    }

    // One attribute of a job as the scheduler keeps it ("copies", "job-name"), as text; empty
    // when the job or the attribute is not there.
    QString JobAttribute(int id, const char* name) {
        http_t* http = Connect();
        if (!http)
            return {};
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     name);
        ipp_t* response = cupsDoRequest(http, request, "/");
        QString value;
        if (ipp_attribute_t* attr =
                response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
            char text[1024];
            ippAttributeString(attr, text, sizeof(text));
            value = QString::fromUtf8(text);
        }
        ippDelete(response);
        httpClose(http);
        return value;
    }

    // Waits until the job has left the queue: completed, cancelled or aborted; its last state.
    std::optional<Job> WaitUntilDone(int id, int timeoutMs = 15000) {
        const QDeadlineTimer deadline(timeoutMs);
        std::optional<Job> last;
        do {
            for (const Job& job : Jobs())
                if (job.id == id)
                    last = job;
            if (last && last->state >= IPP_JSTATE_CANCELED)
                return last;
            QThread::msleep(20);
        } while (!deadline.hasExpired());
        return last;
    }

  private:
    http_t* Connect() const {
        return httpConnect2(Socket().toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC,
                            HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    }

    bool Admin(ipp_op_t operation, const QString& queue) {
        http_t* http = Connect();
        if (!http)
            return false;
        ipp_t* request = ippNewRequest(operation);
        const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippDelete(cupsDoRequest(http, request, "/admin/"));
        httpClose(http);
        return cupsLastError() <= IPP_STATUS_OK_CONFLICTING;
    }

    QString WriteFile(const QString& name, const QString& text) const {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            return "cannot write " + name + "; ";
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                            QFile::ReadOther);
        return {};
    }

    QString Log() const {
        QFile file(dir_.filePath("log/error_log"));
        return file.open(QIODevice::ReadOnly) ? "\n" + QString::fromLocal8Bit(file.readAll())
                                              : QString();
    }

    // A queue that takes PDF and passes it on unchanged (gziptoany copies what is not
    // compressed) into its file: a queue without a driver runs no program, and writes nothing.
    static QString Ppd() {
        return R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZELVTEST.PPD"
*Manufacturer: "Zelvorin"
*Product: "(Zelvorin test queue)"
*ModelName: "Zelvorin test queue"
*ShortNickName: "Zelvorin test queue"
*NickName: "Zelvorin test queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*cupsVersion: 2.4
*cupsFilter: "application/pdf 0 gziptoany"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";
    }

    QStringList queues_;
    QByteArray oldServer_;
    bool hadServer_;
    QTemporaryDir dir_;
    QProcess process_;
};

// Starts the scheduler or ends the test: skipped where cupsd is not installed, failed where it is
// required or does not start.
#define START_PRIVATE_CUPS(scheduler)                                                              \
    do {                                                                                           \
        if (PrivateCupsScheduler::Program().isEmpty()) {                                           \
            if (qEnvironmentVariableIsSet("ZELVORIN_REQUIRE_CUPS"))                                \
                FAIL() << "cupsd is not installed, and ZELVORIN_REQUIRE_CUPS is set";              \
            GTEST_SKIP() << "cupsd is not installed (Debian package cups; scripts/setup "          \
                            "installs it): the print service is not tested here";                  \
        }                                                                                          \
        const QString startError = (scheduler).Start();                                            \
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();                             \
    } while (false)
