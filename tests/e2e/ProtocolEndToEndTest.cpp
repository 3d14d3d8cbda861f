// "Protokoll drucken" after a letter drill in a real X server: the program prints both pages into
// PDF files of a folder (ZELVORIN_PRINT_PAGES_TO), and the statistics page's totals are the keys
// typed, read back from the PDF with pdftotext.
#include "OtherVisibleWindow.h"
#include "XTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProtocolEndToEnd, DrillThenProtocolPrintedWithTheKeysTypedAsTotals) {
    for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "pdftotext"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    XServer x;
    ASSERT_TRUE(x.Start("1280x1024"));
    const QString folder = tmp.path() + "/Programm", pages = tmp.path() + "/Seiten";
    ASSERT_TRUE(QDir().mkpath(pages));
    ASSERT_TRUE(MakeProgramFolder(folder));
    const QString record = tmp.path() + "/screen.txt";
    QProcessEnvironment env = ProgramEnvironment(x.display, tmp.path(), record);
    env.insert("ZELVORIN_PRINT_PAGES_TO", pages);
    ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));
    const auto xdo = [&](const QStringList& args) { return RunTool("xdotool", args, env); };

    QProcess program;
    const QString window = StartProgram(program, folder, env);
    ASSERT_FALSE(window.isEmpty());
    QStringList rows = WaitForRecord(
        record, [](const QStringList& r) { return r.join('\n').contains("Programm-Auswahl"); });
    ASSERT_TRUE(xdo({"windowfocus", "--sync", window}));
    int keys = KeysIn(rows);
    ASSERT_TRUE(xdo({"key", "f"}));
    WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys + 1; });
    ASSERT_TRUE(xdo({"key", "1", "Return"}));
    keys += 3;

    // 32 letters of the drill (enough for a second typed line: a run of one line has no
    // results), one wrong key ("q") before the fourth.
    const int letters = 32;
    for (int typed = 0; typed < letters; ++typed) {
        rows = WaitForRecord(
            record, [&](const QStringList& r) { return KeysIn(r) == keys && ExpectedIn(r) != 0; });
        const int expected = ExpectedIn(rows);
        ASSERT_NE(expected, 0) << "no drill letter after " << typed << " letters";
        if (typed == 3) {
            ASSERT_TRUE(xdo({"key", "q"}));
            ++keys;
            WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys; });
        }
        ASSERT_TRUE(xdo({"key", KeyFor(expected)}));
        ++keys;
    }
    WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys; });
    ASSERT_TRUE(xdo({"key", "Escape"}));
    WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys + 1; });
    ASSERT_TRUE(xdo({"key", "Escape"}));
    // The record always has a "dialog" row; its buttons appear with the dialog's first paint.
    rows = WaitForRecord(record, [](const QStringList& r) {
        return r.size() > 52 && r[52].contains("Protokoll drucken");
    });
    ASSERT_TRUE(rows.size() > 52 && rows[52].contains("Protokoll drucken"));

    // The question's second answer: Down, then Enter in the dialog window.
    const QString dialog = OtherVisibleWindow(program.processId(), window, env);
    ASSERT_FALSE(dialog.isEmpty());
    ASSERT_TRUE(xdo({"windowfocus", "--sync", dialog}));
    ASSERT_TRUE(xdo({"key", "Down", "Return"}));
    rows = WaitForRecord(record, [](const QStringList& r) {
        return !(r.size() > 52 && r[52].contains("Protokoll drucken")) &&
               r.join('\n').contains("Programm-Auswahl");
    });
    ASSERT_TRUE(rows.join('\n').contains("Programm-Auswahl")) << "the trainer did not go on";

    // Page 1: the typed lines with the wrong key's mark.
    QByteArray text;
    ASSERT_TRUE(RunTool("pdftotext", {"-layout", pages + "/page-1.pdf", "-"}, env, &text));
    EXPECT_TRUE(QString::fromUtf8(text).contains(QRegularExpression("Griffbildschule +Protokoll")));
    EXPECT_TRUE(QString::fromUtf8(text).contains("(Q=")) << text.toStdString();
    // Page 2: totals of all keys, correct and wrong keys.
    ASSERT_TRUE(RunTool("pdftotext", {"-layout", pages + "/page-2.pdf", "-"}, env, &text));
    const auto totals = QRegularExpression("\\n\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*\\n")
                            .match(QString::fromUtf8(text));
    ASSERT_TRUE(totals.hasMatch()) << text.toStdString();
    EXPECT_EQ(totals.captured(1).toInt(), letters + 1);
    EXPECT_EQ(totals.captured(2).toInt(), letters);
    EXPECT_EQ(totals.captured(3).toInt(), 1);
    EXPECT_FALSE(QFile::exists(pages + "/page-3.pdf"));

    program.kill();
    program.waitForFinished(5000);
}

} // namespace
