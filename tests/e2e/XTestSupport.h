#pragma once
// An X server of its own for end-to-end tests, the tools they run and the program's screen
// record (25 text rows, 25 rows of background colour digits, the keys read, then the trainer's
// expected character and exercise kind).
#include "RunTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <functional>

namespace {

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

// The first window whose name matches, once it exists; empty when none came.
[[maybe_unused]] QString WindowNamed(const QString& name, const QProcessEnvironment& env) {
    QByteArray id;
    if (!RunTool("xdotool", {"search", "--sync", "--name", name}, env, &id))
        return {};
    return QString::fromLatin1(id).split('\n').first().trimmed();
}

// Starts the program of the folder in env and waits for its window: its id, empty when it did
// not come.
[[maybe_unused]] QString StartProgram(QProcess& program, const QString& folder,
                                      const QProcessEnvironment& env) {
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(folder + "/zelvorin", {});
    if (!program.waitForStarted(5000))
        return {};
    return WindowNamed("^Zelvorin$", env);
}

// The screen record: 25 text rows, then 25 rows of background colour digits.
[[maybe_unused]] QStringList ReadRecord(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n');
}

// Waits until the record satisfies the condition (the program has drawn and waits for a key).
[[maybe_unused]] QStringList WaitForRecord(const QString& path,
                                           const std::function<bool(const QStringList&)>& ok) {
    QStringList rows;
    for (int i = 0; i < 200; ++i) {
        rows = ReadRecord(path);
        if (rows.size() >= 50 && ok(rows))
            return rows;
        QThread::msleep(50);
    }
    return rows;
}

// A program folder of its own: the small parts copied, the sound library and the texts linked.
[[maybe_unused]] bool MakeProgramFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        return false;
    for (const QFileInfo& entry : QDir(QString(ZELVORIN_PROGRAM_DIR))
                                      .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = folder + "/" + entry.fileName();
        const bool big = entry.fileName() == "sounds" || entry.fileName() == "Diktate";
        if (!(big ? QFile::link(entry.absoluteFilePath(), target)
                  : RunTool("cp", {"-r", entry.absoluteFilePath(), target},
                            QProcessEnvironment::systemEnvironment())))
            return false;
    }
    return true;
}

// How a child's machine runs the program: this X server, the compose input method, a UTF-8
// locale, silent sound, settings in tmp and the screen record written to `record`.
[[maybe_unused]] QProcessEnvironment ProgramEnvironment(const QString& display, const QString& tmp,
                                                        const QString& record) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("QT_IM_MODULE", "compose");
    env.insert("LANG", "C.UTF-8");
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("SDL_AUDIODRIVER", "dummy");
    env.insert("XDG_CONFIG_HOME", tmp + "/config");
    env.insert("XDG_DATA_HOME", tmp + "/data"); // the learner history of this test only
    env.insert("XDG_RUNTIME_DIR", tmp);
    env.insert("ZELVORIN_SCREEN_RECORD", record);
    return env;
}

// The screen record's extra rows: keys read, the drill's expected byte, an open dialog's buttons.
[[maybe_unused]] int KeysIn(const QStringList& rows) {
    return rows.size() > 50 ? static_cast<int>(rows[50].split(' ', Qt::SkipEmptyParts).size()) : -1;
}

// The drill's expected byte from the record, 0 when the trainer is not in a drill.
[[maybe_unused]] int ExpectedIn(const QStringList& rows) {
    if (rows.size() <= 51 || !rows[51].startsWith("expected ") || !rows[51].endsWith(" kind 1"))
        return 0;
    return rows[51].mid(9, 2).toInt(nullptr, 16);
}

[[maybe_unused]] QString DialogIn(const QStringList& rows) {
    return rows.size() > 52 && rows[52].startsWith("dialog ") ? rows[52].mid(7) : QString();
}

// The key that types a Windows byte of a capital-letter drill (small letters are accepted).
[[maybe_unused]] QString KeyFor(int expected) {
    switch (expected) {
    case 0xC4:
        return "adiaeresis";
    case 0xD6:
        return "odiaeresis";
    case 0xDC:
        return "udiaeresis";
    case 0xDF:
        return "ssharp";
    default:
        return QString(QChar(expected).toLower());
    }
}

} // namespace
