#pragma once
// A temporary folder for a test's files: a file's system path (Windows-1252, as the program takes
// it), writing a file (its folders made as needed) and reading it back. Names are relative to the
// folder; absolute paths are taken as they are.
#include "common/CodePage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

class TemporaryFiles {
  protected:
    std::string Path(const QString& name) const { return ToWindows1252(Native(name)); }
    QByteArray ReadBack(const QString& name) const {
        QFile file(Native(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void Write(const QString& name, const QByteArray& bytes) const {
        const QString path = Native(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;

  private:
    // QDir, unlike QTemporaryDir, takes an absolute path as it is.
    QString Native(const QString& name) const { return QDir(dir_.path()).filePath(name); }
};
