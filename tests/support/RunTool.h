#pragma once
// Runs a command-line tool to its end in the given environment.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// True when the tool exited by itself with status 0 within the time; its standard output goes
// into out when one is given.
inline bool RunTool(const QString& program, const QStringList& args, const QProcessEnvironment& env,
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
