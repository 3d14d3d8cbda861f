// What a child of a class sees with two learners, in the real program under its own X server:
// "Wer übt?" at start with a button per name, a drill typed, and the result screen comparing the
// second drill with the first. Screenshots at 1920x1080 and 1280x1024 go to test-output/.
#include "OtherVisibleWindow.h"
#include "XTestSupport.h"
#include "history/RunHistory.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Jorg = QString::fromUtf8("Jörg \"Blitz\" O'Neill");

class LearnerEndToEnd : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "import"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(x.Start(GetParam()));
        folder = tmp.path() + "/Programm";
        ASSERT_TRUE(MakeProgramFolder(folder));
        record = tmp.path() + "/screen.txt";
        env = ProgramEnvironment(x.display, tmp.path(), record);
        ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));
        QDir().mkpath("test-output");
        // Two learners in the program's settings, as the options' window stores them.
        QSettings settings(tmp.path() + "/config/Q.K./zelvorin.ini", QSettings::IniFormat);
        settings.setValue("Verlauf/Lernende",
                          "Anna;" + QString::fromLatin1(Jorg.toUtf8().toPercentEncoding()));
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    bool Xdo(const QStringList& args) { return RunTool("xdotool", args, env); }
    void Screenshot(const QString& name) {
        ASSERT_TRUE(RunTool("import",
                            {"-display", x.display, "-window", "root",
                             "test-output/" + name + "-" + GetParam() + ".png"},
                            env));
    }
    // Answers the open question with the button `index` (the first has the focus).
    void Answer(const QString& window, int index) {
        const QString dialog = OtherVisibleWindow(program.processId(), window, env);
        ASSERT_FALSE(dialog.isEmpty());
        ASSERT_TRUE(Xdo({"windowfocus", "--sync", dialog}));
        for (int i = 0; i < index; ++i)
            ASSERT_TRUE(Xdo({"key", "Down"}));
        ASSERT_TRUE(Xdo({"key", "Return"}));
    }
    // From the selection box: the finger trainer's first drill, `letters` letters (one wrong key
    // first where asked), Escape twice; the result screen's record.
    QStringList Drill(const QString& window, int letters, bool wrongFirst) {
        QStringList rows = WaitForRecord(record, [](const QStringList& r) {
            return DialogIn(r).isEmpty() && r.join('\n').contains("Programm-Auswahl");
        });
        EXPECT_TRUE(Xdo({"windowfocus", "--sync", window}));
        int keys = KeysIn(rows);
        EXPECT_TRUE(Xdo({"key", "f"}));
        WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys + 1; });
        EXPECT_TRUE(Xdo({"key", "1", "Return"}));
        keys += 3;
        for (int typed = 0; typed < letters; ++typed) {
            rows = WaitForRecord(record, [&](const QStringList& r) {
                return KeysIn(r) == keys && ExpectedIn(r) != 0;
            });
            const int expected = ExpectedIn(rows);
            if (expected == 0)
                return {};
            if (wrongFirst && typed == 0) {
                EXPECT_TRUE(Xdo({"key", "q"}));
                ++keys;
                WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys; });
            }
            EXPECT_TRUE(Xdo({"key", KeyFor(expected)}));
            ++keys;
        }
        WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys; });
        EXPECT_TRUE(Xdo({"key", "Escape"}));
        WaitForRecord(record, [&](const QStringList& r) { return KeysIn(r) == keys + 1; });
        EXPECT_TRUE(Xdo({"key", "Escape"}));
        return WaitForRecord(record, [](const QStringList& r) { return !DialogIn(r).isEmpty(); });
    }

    QTemporaryDir tmp;
    XServer x;
    QString folder, record;
    QProcessEnvironment env;
    QProcess program;
};

TEST_P(LearnerEndToEnd, WhoPractisesThenTwoDrillsCompared) {
    const QString window = StartProgram(program, folder, env);
    ASSERT_FALSE(window.isEmpty());
    // "Wer übt?" with a button per learner, before anything else.
    QStringList rows =
        WaitForRecord(record, [](const QStringList& r) { return !DialogIn(r).isEmpty(); });
    ASSERT_EQ(DialogIn(rows), "Anna|" + Jorg);
    EXPECT_TRUE(rows.join('\n').contains(QString::fromUtf8("Wer übt?")));
    Screenshot("learner-choice");
    Answer(window, 1);

    rows = Drill(window, 8, true);
    ASSERT_EQ(DialogIn(rows), QString::fromUtf8("Hauptmenü|Protokoll drucken"));
    EXPECT_TRUE(rows[2].startsWith(" Dein erster Lauf in diesem Trainingsmodus"))
        << rows[2].toStdString();
    Answer(window, 0);

    rows = Drill(window, 8, false);
    ASSERT_EQ(DialogIn(rows), QString::fromUtf8("Hauptmenü|Protokoll drucken"));
    // Without a wrong key the drill is the most accurate; the speed is compared too when both
    // drills took a second or more.
    EXPECT_TRUE(rows[2].trimmed().endsWith("o genau wie noch nie!")) << rows[2].toStdString();
    EXPECT_LE(rows[2].trimmed().size() + 1, 80);
    Screenshot("learner-result");
    Answer(window, 0);

    // Both drills went to the chosen learner, in the test's own data folder.
    rows = WaitForRecord(record, [](const QStringList& r) {
        return DialogIn(r).isEmpty() && r.join('\n').contains("Programm-Auswahl");
    });
    RunHistory history(tmp.path() + "/data/Q.K./zelvorin/verlauf.sqlite", "");
    RunQuery query;
    query.learner = Jorg;
    const auto runs = history.Runs(query);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].trainer, "finger");
    EXPECT_EQ(runs[0].mode, "1");
    EXPECT_EQ(runs[0].wrong, 1);
    EXPECT_EQ(runs[1].wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LearnerEndToEnd, ::testing::Values("1920x1080", "1280x1024"));

} // namespace
