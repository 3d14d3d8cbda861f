#pragma once
// An X server of its own for end-to-end tests, the tools they run and the program's screen
// record (25 text rows, 25 rows of background colour digits, the keys read, then the trainer's
// expected character and exercise kind).
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <functional>

namespace {

bool RunTool(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             QByteArray* out = nullptr, int timeoutMs = 20000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class XServer {
  public:
    bool Start(const QString& size = "1280x1024") {
        for (int n = 90 + static_cast<int>(QCoreApplication::applicationPid() % 50); n < 200; ++n) {
            if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            display = QString(":%1").arg(n);
            server.start("Xvfb",
                         {display, "-screen", "0", size + "x24", "-noreset", "-nolisten", "tcp"});
            if (!server.waitForStarted(5000))
                return false;
            for (int i = 0; i < 100; ++i) {
                if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
                    return true;
                if (server.state() == QProcess::NotRunning)
                    break;
                QThread::msleep(50);
            }
        }
        return false;
    }
    ~XServer() {
        server.terminate();
        server.waitForFinished(3000);
    }
    QString display;
    QProcess server;
};

// The screen record: 25 text rows, then 25 rows of background colour digits.
QStringList ReadRecord(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n');
}

// Waits until the record satisfies the condition (the program has drawn and waits for a key).
QStringList WaitForRecord(const QString& path, const std::function<bool(const QStringList&)>& ok) {
    QStringList rows;
    for (int i = 0; i < 200; ++i) {
        rows = ReadRecord(path);
        if (rows.size() >= 50 && ok(rows))
            return rows;
        QThread::msleep(50);
    }
    return rows;
}

} // namespace
