// The dictation trainer in a real X server: it opens the chooser on the newest recent file, Enter
// starts the dictation at the remembered line, and the sentence of that line is typed.
#include "XTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The hex bytes the record lists for Windows-1252 text, as the trainer reads them.
QString HexOf(const QByteArray& bytes) {
    QString out;
    for (unsigned char c : bytes)
        out += QString("%1 ").arg(c, 2, 16, QChar('0'));
    return out;
}

TEST(ChooserEndToEnd, DictationStartsAtTheRememberedLine) {
    for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
    XServer x;
    ASSERT_TRUE(x.Start());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = tmp.path() + "/Programm";
    ASSERT_TRUE(MakeProgramFolder(folder));
    // The newest entry remembers line 3 ("Bello ist braun und weiß."); a vanished one is older.
    {
        QFile recent(folder + "/bgi7/letzte.txt");
        ASSERT_TRUE(recent.open(QIODevice::WriteOnly | QIODevice::Truncate));
        recent.write("Diktate\\Klasse 2\\Mein Hund.txt=3\r\nDiktate\\Weg\\weg.txt=7\r\n");
    }
    const QString record = tmp.path() + "/screen.txt";
    const QProcessEnvironment env = ProgramEnvironment(x.display, tmp.path(), record);
    ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));
    auto xdo = [&env](const QStringList& args, QByteArray* out = nullptr) {
        return RunTool("xdotool", args, env, out);
    };

    QProcess program;
    const QString window = StartProgram(program, folder, env);
    ASSERT_FALSE(window.isEmpty());
    ASSERT_TRUE(
        WaitForRecord(
            record, [](const QStringList& r) { return r.join('\n').contains("Programm-Auswahl"); })
            .join('\n')
            .contains("Programm-Auswahl"));
    ASSERT_TRUE(xdo({"windowfocus", "--sync", window}));

    // "d" starts the dictation trainer, which opens the chooser first.
    ASSERT_TRUE(xdo({"key", "d"}));
    const QString chooser = WindowNamed("Liste und Startwort", env);
    ASSERT_FALSE(chooser.isEmpty());
    ASSERT_TRUE(xdo({"windowfocus", "--sync", chooser}));
    QThread::msleep(500); // the window maps, then fills its lists
    const QString shot = QDir::currentPath() + "/chooser-e2e.png";
    ASSERT_TRUE(RunTool("import", {"-display", x.display, "-window", "root", shot}, env));
    ASSERT_TRUE(xdo({"key", "Return"}));

    // The chooser wrote its choice: the file at line 3, newest first.
    QFile recent(folder + "/bgi7/letzte.txt");
    for (int i = 0;
         i < 100 && (!recent.open(QIODevice::ReadOnly) ||
                     !recent.readAll().startsWith("Diktate\\Klasse 2\\Mein Hund.txt=3\r\n"));
         ++i) {
        recent.close();
        QThread::msleep(100);
    }
    recent.close();
    ASSERT_TRUE(recent.open(QIODevice::ReadOnly));
    EXPECT_TRUE(recent.readAll().startsWith("Diktate\\Klasse 2\\Mein Hund.txt=3\r\n"));

    // Line 3 is the one typed: "weiß" comes through the German layout.
    ASSERT_TRUE(xdo({"windowfocus", "--sync", window}));
    ASSERT_TRUE(xdo({"type", "--delay", "60", QString::fromUtf8("Bello ist braun und weiß.")}));
    const QString typed = HexOf(QByteArray("Bello ist braun und wei\xDF."));
    const QStringList rows = WaitForRecord(
        record, [&](const QStringList& r) { return r.size() > 50 && r[50].contains(typed); });
    ASSERT_GT(rows.size(), 50);
    EXPECT_TRUE(rows[50].contains(typed)) << rows[50].toStdString();
    std::cout << "chooser screenshot: " << shot.toStdString() << "\n";

    program.kill();
    program.waitForFinished(5000);
}

} // namespace
