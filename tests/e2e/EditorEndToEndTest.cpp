// The dictation editor in a real X server: "e" in the program selection opens it, a line typed
// with Enter gets its sentence end, Ctrl+S asks for a name, Escape closes, the box comes back.
#include "XTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(EditorEndToEnd, TypedLineIsSavedWithItsSentenceEnd) {
    for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
    XServer x;
    ASSERT_TRUE(x.Start("1920x1080"));
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + "/Programm";
    ASSERT_TRUE(MakeProgramFolder(folder));
    // The texts are linked from the build; this test writes into a folder of its own.
    ASSERT_TRUE(QFile::remove(folder + "/Diktate"));
    ASSERT_TRUE(QDir().mkpath(folder + "/Diktate"));
    const QString record = tmp.path() + "/screen.txt";
    const QProcessEnvironment env = ProgramEnvironment(x.display, tmp.path(), record);
    ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));
    auto xdo = [&env](const QStringList& args, QByteArray* out = nullptr) {
        return RunTool("xdotool", args, env, out);
    };
    auto windowNamed = [&](const QString& name) { return WindowNamed(name, env); };

    QProcess program;
    const QString window = StartProgram(program, folder, env);
    ASSERT_FALSE(window.isEmpty());
    auto boxShown = [](const QStringList& r) { return r.join('\n').contains("Programm-Auswahl"); };
    ASSERT_TRUE(boxShown(WaitForRecord(record, boxShown)));
    ASSERT_TRUE(xdo({"windowfocus", "--sync", window}));

    ASSERT_TRUE(xdo({"key", "e"}));
    const QString editor = windowNamed("^Unbenannt - ");
    ASSERT_FALSE(editor.isEmpty());
    ASSERT_TRUE(xdo({"windowfocus", "--sync", editor}));
    QThread::msleep(300);
    ASSERT_TRUE(xdo({"type", "--delay", "40", QString::fromUtf8("Der Bär läuft.")}));
    ASSERT_TRUE(xdo({"key", "Return"}));
    QThread::msleep(300);
    const QString shot = QDir::currentPath() + "/editor-e2e.png";
    ASSERT_TRUE(RunTool("import", {"-display", x.display, "-window", "root", shot}, env));

    // A text without a file: saving asks for its name; the filter's ".txt" is added.
    ASSERT_TRUE(xdo({"key", "ctrl+s"}));
    const QString save = windowNamed("^Speichern unter$");
    ASSERT_FALSE(save.isEmpty());
    ASSERT_TRUE(xdo({"windowfocus", "--sync", save}));
    QThread::msleep(300);
    ASSERT_TRUE(xdo({"type", "--delay", "40", "Baer"}));
    ASSERT_TRUE(xdo({"key", "Return"}));
    const QString saved = folder + "/Diktate/Baer.txt";
    for (int i = 0; i < 100 && !QFileInfo::exists(saved); ++i)
        QThread::msleep(100);
    EXPECT_EQ(ReadAll(saved), QByteArray("Der B\xE4r l\xE4uft.\xB6\r\n"));
    ASSERT_FALSE(windowNamed("^Diktate.Baer.txt - ").isEmpty());

    // Escape closes the editor; the selection box is back and takes keys again.
    const QDateTime recordBefore = QFileInfo(record).lastModified();
    // Without a window manager the focus does not come back from the closed dialog by itself.
    ASSERT_TRUE(xdo({"windowfocus", "--sync", editor}));
    ASSERT_TRUE(xdo({"key", "Escape"}));
    for (int i = 0; i < 100; ++i) {
        QByteArray visible;
        xdo({"search", "--onlyvisible", "--name", "Baer.txt - "}, &visible);
        if (visible.trimmed().isEmpty())
            break;
        QThread::msleep(100);
    }
    // The trainer waits for a key again once it has written its record anew.
    for (int i = 0; i < 100 && QFileInfo(record).lastModified() == recordBefore; ++i)
        QThread::msleep(100);
    ASSERT_TRUE(xdo({"windowfocus", "--sync", window}));
    const int keysBefore = KeysIn(ReadRecord(record));
    ASSERT_TRUE(xdo({"key", "Down"}));
    const QStringList rows =
        WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) > keysBefore; });
    EXPECT_GT(KeysIn(rows), keysBefore);
    EXPECT_TRUE(rows.join('\n').contains("Programm-Auswahl"));
    std::cout << "editor screenshot: " << shot.toStdString() << "\n";

    program.kill();
    program.waitForFinished(5000);
}

} // namespace
