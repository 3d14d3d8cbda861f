// The built program in a real X server: started from its program folder, typed at with a German
// keyboard layout (umlauts included), read back from its screen record and a screenshot.
#include "XTestSupport.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Row of the program-selection box whose entry is highlighted (light grey background).
int HighlightedRow(const QStringList& rows) {
    for (int r = 0; r < 25; ++r)
        if (rows[25 + r].mid(7, 20) == QString(20, '7'))
            return r + 1;
    return 0;
}

TEST(EndToEnd, SelectionWithKeysAndMouseThenQuit) {
    for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
    XServer x;
    ASSERT_TRUE(x.Start());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A copy of the program folder under a path with an umlaut and mixed case.
    const QString folder = tmp.path() + "/Schul Programme/Zelvorin Übung";
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/Schul Programme"));
    ASSERT_TRUE(RunTool("cp", {"-r", QString(ZELVORIN_PROGRAM_DIR), folder},
                        QProcessEnvironment::systemEnvironment()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", tmp.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", tmp.path());
    const QString record = tmp.path() + "/screen.txt";
    env.insert("ZELVORIN_SCREEN_RECORD", record);
    ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));

    QProcess program;
    const QString window = StartProgram(program, folder, env);
    ASSERT_FALSE(window.isEmpty());
    QStringList rows = WaitForRecord(
        record, [](const QStringList& r) { return r.join('\n').contains("Programm-Auswahl"); });
    ASSERT_TRUE(rows.join('\n').contains("Programm-Auswahl"));
    EXPECT_TRUE(rows[0].contains("Zelvorin"));
    EXPECT_EQ(HighlightedRow(rows), 5);
    ASSERT_TRUE(RunTool("xdotool", {"windowfocus", "--sync", window}, env));

    // Down moves the highlight to the second entry.
    ASSERT_TRUE(RunTool("xdotool", {"key", "Down"}, env));
    rows = WaitForRecord(record, [](const QStringList& r) { return HighlightedRow(r) == 7; });
    EXPECT_EQ(HighlightedRow(rows), 7);

    // A click on "Devededirozod" (row 9; cells of 16 x 41 pixels at 1280x1024) selects it.
    ASSERT_TRUE(
        RunTool("xdotool", {"mousemove", "--sync", "200", QString::number(8 * 41 + 20)}, env));
    ASSERT_TRUE(RunTool("xdotool", {"click", "1"}, env));
    rows = WaitForRecord(record, [](const QStringList& r) { return HighlightedRow(r) == 9; });
    EXPECT_EQ(HighlightedRow(rows), 9);

    // The screenshot shows it: light grey behind the entry, blue inside the box.
    const QString shot = tmp.path() + "/shot.png";
    ASSERT_TRUE(RunTool("import", {"-display", x.display, "-window", "root", shot}, env));
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 1024));
    EXPECT_EQ(image.pixel(8 * 16 + 2, 8 * 41 + 2) & 0xFFFFFF, 0xA0A0A0u);
    EXPECT_EQ(image.pixel(8 * 16 + 2, 9 * 41 + 20) & 0xFFFFFF, 0x000080u);

    // Escape asks, "j" ends the program.
    ASSERT_TRUE(RunTool("xdotool", {"key", "Escape"}, env));
    rows = WaitForRecord(record, [](const QStringList& r) {
        return r.join('\n').contains("Programm wirklich beenden?");
    });
    EXPECT_TRUE(rows.join('\n').contains("Sind Sie sicher?"));
    ASSERT_TRUE(RunTool("xdotool", {"type", "j"}, env));
    ASSERT_TRUE(program.waitForFinished(10000)) << "j did not end the program";
    EXPECT_EQ(program.exitCode(), 0);
}

// The sound and the print library are opened when first needed: a start up to the first
// screen loads neither (together some seventy libraries and milliseconds before the window).
TEST(EndToEnd, TheStartLoadsNeitherTheSoundNorThePrintLibrary) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", tmp.path());
    env.insert("XDG_CONFIG_HOME", tmp.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", tmp.path());
    env.insert("ZELVORIN_EXIT_AT_START", "1");
    env.insert("LD_DEBUG", "files");
    env.insert("LD_DEBUG_OUTPUT", tmp.path() + "/loaded");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(tmp.path());
    program.start(QString(ZELVORIN_PROGRAM_DIR) + "/zelvorin", {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QString loaded;
    for (const QString& name : QDir(tmp.path()).entryList({"loaded.*"}, QDir::Files)) {
        QFile f(tmp.path() + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        loaded += QString::fromLocal8Bit(f.readAll());
    }
    ASSERT_TRUE(loaded.contains("libQt6Widgets")) << "no loader record";
    ASSERT_TRUE(loaded.contains("libqoffscreen")) << "loads at run time not recorded";
    EXPECT_FALSE(loaded.contains("libSDL2"));
    EXPECT_FALSE(loaded.contains("libcups"));
}

} // namespace
