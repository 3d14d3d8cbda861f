#pragma once
// A program's visible window other than the one named (a dialog over the main window), found
// with xdotool.
#include "RunTool.h"

#include <QProcessEnvironment>
#include <QString>

// The window id, empty when the program shows no other window.
inline QString OtherVisibleWindow(qint64 pid, const QString& window,
                                  const QProcessEnvironment& env) {
    QByteArray ids;
    if (!RunTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}, env, &ids))
        return {};
    QString other;
    for (const QString& id : QString::fromLatin1(ids).split('\n', Qt::SkipEmptyParts))
        if (id.trimmed() != window)
            other = id.trimmed();
    return other;
}
