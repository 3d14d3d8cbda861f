// A training run of the finger trainer in a real X server with the German layout: a letter
// drill chosen in the mode menu and typed from the keyboard (the random letters read from the
// screen record), Escape to the menu and out of the run, the result screen with its question,
// "Hauptmenü", and the program-selection box again. Screenshots of the drill and of the result
// screen go to test-output/ for a look by eye.
#include "OtherVisibleWindow.h"
#include "XTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Pixels of one colour in a rectangle of a screenshot.
int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

class TrainerEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "import"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(x.Start("1920x1080"));
        folder = tmp.path() + "/Programm";
        ASSERT_TRUE(MakeProgramFolder(folder));
        record = tmp.path() + "/screen.txt";
        env = ProgramEnvironment(x.display, tmp.path(), record);
        ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));
        QDir().mkpath("test-output");
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    bool Xdo(const QStringList& args) { return RunTool("xdotool", args, env); }
    QImage Screenshot(const QString& name) {
        const QString shot = "test-output/" + name + ".png";
        if (!RunTool("import", {"-display", x.display, "-window", "root", shot}, env))
            return {};
        return QImage(shot);
    }
    // The record once the trainer has read `keys` keys and waits again.
    QStringList AfterKeys(
        int keys, const std::function<bool(const QStringList&)>& also = [](const QStringList&) {
            return true;
        }) {
        return WaitForRecord(record,
                             [&](const QStringList& r) { return KeysIn(r) == keys && also(r); });
    }

    QTemporaryDir tmp;
    XServer x;
    QString folder, record;
    QProcessEnvironment env;
    QProcess program;
};

TEST_F(TrainerEndToEnd, LetterDrillTypedThenResultScreenThenSelectionBox) {
    const QString window = StartProgram(program, folder, env);
    ASSERT_FALSE(window.isEmpty());
    QStringList rows = WaitForRecord(
        record, [](const QStringList& r) { return r.join('\n').contains("Programm-Auswahl"); });
    ASSERT_TRUE(rows.join('\n').contains("Programm-Auswahl"));
    ASSERT_TRUE(Xdo({"windowfocus", "--sync", window}));

    // "f" opens the finger trainer's mode menu; "1" and Enter start the first letter drill.
    int keys = KeysIn(rows);
    ASSERT_TRUE(Xdo({"key", "f"}));
    ASSERT_EQ(KeysIn(AfterKeys(++keys)), keys) << "the mode menu did not wait for a key";
    ASSERT_TRUE(Xdo({"key", "1", "Return"}));
    keys += 2;

    // The drill: 32 letters, small letters for the capitals shown, one wrong key in between.
    const QString set = QString::fromUtf8("ASDFGHJKLÖ");
    std::string wrongMark;
    for (int typed = 0; typed < 32; ++typed) {
        rows = AfterKeys(keys, [](const QStringList& r) { return ExpectedIn(r) != 0; });
        const int expected = ExpectedIn(rows);
        ASSERT_NE(expected, 0) << "no drill letter after " << typed << " letters";
        ASSERT_TRUE(set.contains(QChar(expected))) << expected;
        if (typed == 5) {
            ASSERT_TRUE(Xdo({"key", "q"}));
            ++keys;
            // The same letter is still expected after the wrong key.
            rows = AfterKeys(keys);
            ASSERT_EQ(ExpectedIn(rows), expected);
            wrongMark = QString("(Q=%1)").arg(QChar(expected)).toStdString();
        }
        ASSERT_TRUE(Xdo({"key", KeyFor(expected)}));
        ++keys;
    }
    rows = AfterKeys(keys, [](const QStringList& r) { return ExpectedIn(r) != 0; });
    ASSERT_EQ(KeysIn(rows), keys) << "a typed key was lost";
    const QImage drill = Screenshot("trainer-drill");
    ASSERT_EQ(drill.size(), QSize(1920, 1080));

    // Escape back to the mode menu, Escape again ends the run: the typed lines in yellow on
    // blue and the question with its two answers.
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    AfterKeys(++keys);
    ASSERT_TRUE(Xdo({"key", "Escape"}));
    rows = WaitForRecord(record, [](const QStringList& r) { return !DialogIn(r).isEmpty(); });
    ASSERT_EQ(DialogIn(rows), QString::fromUtf8("Hauptmenü|Protokoll drucken"));
    // How the run went on top, then the typed lines from row 4.
    EXPECT_TRUE(rows[0].contains(QString::fromUtf8("Anschläge")) &&
                rows[0].contains(QString::fromUtf8("1 falsch")))
        << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(QString::fromUtf8("Anschläge pro Minute")))
        << rows[1].toStdString();
    EXPECT_TRUE(rows[3].startsWith(QString::fromUtf8("1. Trainingsmodus = ASDFGHJKLÖ")))
        << rows[3].toStdString();
    EXPECT_NE(rows[3].toStdString().find(wrongMark), std::string::npos) << rows[3].toStdString();
    EXPECT_FALSE(rows[4].trimmed().isEmpty()) << "the drill's second typed line is missing";
    EXPECT_EQ(rows[25 + 4], QString(80, '1')) << "typed lines on blue";
    const QImage result = Screenshot("trainer-result");
    ASSERT_EQ(result.size(), QSize(1920, 1080));
    // Yellow letters on the first typed line (the text palette's yellow), row 4 of 25.
    EXPECT_GT(CountColour(result, QRect(0, 3 * 1080 / 25, 1920, 1080 / 25), qRgb(0xFF, 0xFF, 0x40)),
              100);

    // "Hauptmenü" has the focus: Enter chooses it, the selection box comes back.
    const QString dialog = OtherVisibleWindow(program.processId(), window, env);
    ASSERT_FALSE(dialog.isEmpty());
    // The whole question is on the screen, over the left half (it once hung past the right edge).
    QByteArray geometry;
    ASSERT_TRUE(RunTool("xdotool", {"getwindowgeometry", "--shell", dialog}, env, &geometry));
    QMap<QString, int> g;
    for (const QString& line : QString::fromLatin1(geometry).split('\n', Qt::SkipEmptyParts))
        g[line.section('=', 0, 0)] = line.section('=', 1).toInt();
    EXPECT_GE(g["X"], 0);
    EXPECT_LE(g["X"] + g["WIDTH"], 1920 / 2 + 100) << "x " << g["X"] << " width " << g["WIDTH"];
    ASSERT_TRUE(Xdo({"windowfocus", "--sync", dialog}));
    ASSERT_TRUE(Xdo({"key", "Return"}));
    rows = WaitForRecord(record, [](const QStringList& r) {
        return DialogIn(r).isEmpty() && r.join('\n').contains("Programm-Auswahl");
    });
    ASSERT_TRUE(rows.join('\n').contains("Programm-Auswahl"));
    const int entry = static_cast<int>(rows.indexOf(QRegularExpression(".*Zodavuzeravaz.*")));
    ASSERT_GE(entry, 0);
    EXPECT_EQ(rows[25 + entry].mid(7, 20), QString(20, '7')) << "the finger trainer stays selected";
}

} // namespace
