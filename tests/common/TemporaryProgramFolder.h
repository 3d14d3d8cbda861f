#pragma once
// A program folder of its own in a temporary directory, restored to the real one afterwards.
#include "CodePage.h"
#include "ProgramPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

class TemporaryProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        SetProgramFolder(ToWindows1252(dir_.path()) + '/');
    }
    void TearDown() override { SetProgramFolder(""); }

    // The program folder in the system's form, with a trailing '/'.
    std::string root() const { return ToWindows1252(dir_.path()) + '/'; }
    // Native path below the program folder; relative is native (UTF-8, '/').
    QString native(const QString& relative) const { return dir_.filePath(relative); }

    void writeNative(const QString& relative, const QByteArray& bytes) const {
        const QString path = native(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    QByteArray readNative(const QString& relative) const {
        QFile file(native(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void makeFolder(const QString& relative) const { QDir().mkpath(native(relative)); }

  private:
    QTemporaryDir dir_;
};
