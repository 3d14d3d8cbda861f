#pragma once
// A PostgreSQL server of the test's own: a cluster made by initdb in a temporary folder, its
// postmaster run in the foreground and reached only through a unix socket in that folder (no
// network), with one database for the test. Nothing of the machine's own PostgreSQL is used. The
// server stops when the object ends, or with the test process if it dies.
//
// PostgreSQL refuses to run as root: run as root, the server and its tools run as the user
// "postgres" (or "nobody"), who owns the folder.
//
// Tests that need it start with START_PRIVATE_POSTGRES(server): it skips the test when the server
// programs or Qt's driver are not installed (Debian packages postgresql, libqt6sql6-psql), unless
// ZELVORIN_REQUIRE_POSTGRES is set, as scripts/test sets it.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

class PrivatePostgresServer {
  public:
    explicit PrivatePostgresServer(QString database = "klasse")
        : database_(std::move(database)), dir_(QDir::tempPath() + "/zelvorin-pg-XXXXXX") {}
    ~PrivatePostgresServer() {
        CloseConnection();
        Stop();
    }
    PrivatePostgresServer(const PrivatePostgresServer&) = delete;
    PrivatePostgresServer& operator=(const PrivatePostgresServer&) = delete;

    // The folder of initdb, pg_ctl and postgres; the newest version installed. Empty when none.
    static QString Programs() {
        QStringList folders =
            QDir("/usr/lib/postgresql").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(folders.begin(), folders.end(),
                  [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
        for (const QString& version : folders) {
            const QString bin = "/usr/lib/postgresql/" + version + "/bin";
            if (QFile::exists(bin + "/initdb") && QFile::exists(bin + "/postgres"))
                return bin;
        }
        return {};
    }

    // Makes the cluster and the database the first time, starts the server and waits until it
    // answers; empty when it runs, else what went wrong.
    QString Start() {
        if (!dir_.isValid())
            return "no temporary folder";
        if (!initialised_) {
            if (QString error = TakeOwner(); !error.isEmpty())
                return error;
            if (QString error = RunTool("initdb", {"-D", DataFolder(), "-U", kUser, "--auth=trust",
                                                   "-E", "UTF8", "--locale=C.UTF-8", "-N"});
                !error.isEmpty())
                return error;
        }
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.setChildProcessModifier(ChildSetup(owner_));
        server_.start(Programs() + "/postgres",
                      {"-D", DataFolder(), "-k", dir_.path(), "-p", QString::number(kPort), "-F",
                       "-c", "listen_addresses=", "-c", "max_connections=40"});
        if (!server_.waitForStarted(10000))
            return "postgres did not start: " + server_.errorString();
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            if (server_.state() != QProcess::Running)
                return "postgres ended: " + QString::fromLocal8Bit(server_.readAll());
            if (Answers())
                break;
            QThread::msleep(50);
        }
        if (deadline.hasExpired())
            return "postgres did not answer: " + QString::fromLocal8Bit(server_.readAll());
        if (!initialised_) {
            if (QString error =
                    RunTool("createdb", {"-h", dir_.path(), "-p", QString::number(kPort), "-U",
                                         kUser, database_});
                !error.isEmpty())
                return error;
            initialised_ = true;
        }
        return {};
    }

    // A fast shutdown through pg_ctl: open connections are ended, not waited for.
    void Stop() {
        CloseConnection();
        if (server_.state() == QProcess::NotRunning)
            return;
        RunTool("pg_ctl", {"stop", "-D", DataFolder(), "-m", "fast", "-w", "-t", "20"});
        if (!server_.waitForFinished(20000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    // "postgresql://user@%2Ftmp%2F...:port/database", as the settings store gives it.
    QString Address() const {
        // Joined, not QString::arg: the encoded folder is full of '%'.
        return "postgresql://" + QString(kUser) + "@" +
               QString::fromLatin1(QUrl::toPercentEncoding(dir_.path())) + ":" +
               QString::number(kPort) + "/" + database_;
    }

    // A value the test's own connection reads; invalid when the query fails.
    QVariant Value(const QString& sql) {
        QSqlQuery query(Connection());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    // A statement on the test's own connection; the error text, empty when it worked.
    std::string Exec(const QString& sql) {
        QSqlQuery query(Connection());
        return query.exec(sql) ? std::string() : query.lastError().text().toStdString();
    }

  private:
    static constexpr const char* kUser = "zelvorin";
    static constexpr int kPort = 5432;

    struct Owner {
        uid_t uid = 0;
        gid_t gid = 0;
        bool change = false;
    };

    QString DataFolder() const { return dir_.filePath("data"); }

    // Run as root, the folder is given to a user that PostgreSQL accepts.
    QString TakeOwner() {
        if (::geteuid() != 0)
            return {};
        for (const char* name : {"postgres", "nobody"})
            if (const passwd* user = ::getpwnam(name)) {
                owner_ = {user->pw_uid, user->pw_gid, true};
                if (::chown(QFile::encodeName(dir_.path()).constData(), owner_.uid, owner_.gid) !=
                    0)
                    return "cannot give the folder to " + QString(name);
                return {};
            }
        return "no user to run PostgreSQL as (postgres or nobody)";
    }

    // Drops root for the child, and ends it with the test process.
    static std::function<void()> ChildSetup(Owner owner) {
        return [owner] {
            if (owner.change) {
                ::setgroups(0, nullptr);
                if (::setgid(owner.gid) != 0 || ::setuid(owner.uid) != 0)
                    ::_exit(127);
            }
            // After the change of user, which clears the parent-death signal.
            ::prctl(PR_SET_PDEATHSIG, SIGQUIT);
        };
    }

    QString RunTool(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setChildProcessModifier(ChildSetup(owner_));
        process.setWorkingDirectory(dir_.path());
        process.start(Programs() + "/" + tool, arguments);
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(5000);
            return tool + " did not finish";
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return tool + " failed: " + QString::fromLocal8Bit(process.readAll());
        return {};
    }

    bool Answers() {
        const QString name = QUuid::createUuid().toString();
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
            db.setHostName(dir_.path());
            db.setPort(kPort);
            db.setUserName(kUser);
            db.setDatabaseName("postgres");
            db.setConnectOptions("connect_timeout=2");
            ok = db.open();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    QSqlDatabase Connection() {
        if (connection_.isEmpty()) {
            connection_ = QUuid::createUuid().toString();
            QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connection_);
            db.setHostName(dir_.path());
            db.setPort(kPort);
            db.setUserName(kUser);
            db.setDatabaseName(database_);
            db.setConnectOptions("connect_timeout=2");
        }
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (!db.isOpen())
            db.open();
        return db;
    }

    void CloseConnection() {
        if (connection_.isEmpty())
            return;
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
        connection_.clear();
    }

    QString database_;
    QTemporaryDir dir_;
    QProcess server_;
    Owner owner_;
    bool initialised_ = false;
    QString connection_;
};

// Starts the server or ends the test: skipped where PostgreSQL or Qt's driver for it is not
// installed, failed where it is required or does not start.
#define START_PRIVATE_POSTGRES(server)                                                             \
    do {                                                                                           \
        if (PrivatePostgresServer::Programs().isEmpty() ||                                         \
            !QSqlDatabase::isDriverAvailable("QPSQL")) {                                           \
            if (qEnvironmentVariableIsSet("ZELVORIN_REQUIRE_POSTGRES"))                            \
                FAIL() << "PostgreSQL or Qt's QPSQL driver is not installed, and "                 \
                          "ZELVORIN_REQUIRE_POSTGRES is set";                                      \
            GTEST_SKIP() << "PostgreSQL or Qt's QPSQL driver is not installed (Debian packages "   \
                            "postgresql, libqt6sql6-psql; scripts/setup installs them)";           \
        }                                                                                          \
        const QString startError = (server).Start();                                               \
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();                             \
    } while (false)
