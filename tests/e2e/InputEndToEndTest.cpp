// Typing as children type it, in a real X server with the German layout, the platform's input
// method and a UTF-8 locale: dead keys, Alt released in another window, and the ways the
// program is ended from outside (signals, its window destroyed by another program).
#include "XTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class InputEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "xmessage"})
            ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(x.Start());
        // The program folder: small parts copied, the sound library and texts linked.
        folder = tmp.path() + "/Programm";
        ASSERT_TRUE(MakeProgramFolder(folder));
        record = tmp.path() + "/screen.txt";
        env = ProgramEnvironment(x.display, tmp.path(), record);
        ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));

        WriteRecentFiles();
        window = StartProgram(program, folder, env);
        ASSERT_FALSE(window.isEmpty());
        ASSERT_TRUE(WaitForRecord(record,
                                  [](const QStringList& r) {
                                      return r.join('\n').contains("Programm-Auswahl");
                                  })
                        .join('\n')
                        .contains("Programm-Auswahl"));
        ASSERT_TRUE(Xdo({"windowfocus", "--sync", window}));
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    // A recent-files list of 25 entries, which a close cuts to 20.
    void WriteRecentFiles() {
        QFile list(folder + "/bgi7/filelist.txt");
        ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (int i = 0; i < 25; ++i)
            list.write(QString("Diktate\\Text%1.txt\r\n").arg(i).toLatin1());
    }
    bool Xdo(const QStringList& args) { return RunTool("xdotool", args, env); }
    // The keys the program has read, once `expected` is among them.
    std::string KeysReadOnce(const QString& expected) {
        const QStringList rows = WaitForRecord(record, [&](const QStringList& r) {
            return r.size() > 50 && r[50].contains(expected);
        });
        return rows.size() > 50 ? rows[50].toStdString() : std::string();
    }

    QTemporaryDir tmp;
    XServer x;
    QString folder, record, window;
    QProcessEnvironment env;
    QProcess program;
};

TEST_F(InputEndToEnd, DeadKeysAreComposedIntoOneWindowsByte) {
    // ´ e, ` e, ^ e, ^ a, and each accent twice for the accent itself (the platform's rule).
    ASSERT_TRUE(Xdo({"key", "dead_acute", "e", "dead_grave", "e", "dead_circumflex", "e",
                     "dead_circumflex", "a", "dead_circumflex", "dead_circumflex", "dead_grave",
                     "dead_grave", "dead_acute", "dead_acute", "x"}));
    EXPECT_EQ(KeysReadOnce("78"), "e9 e8 ea e2 5e 60 b4 78 ");
}

TEST_F(InputEndToEnd, AltReleasedInAnotherWindowEndsTheHeldAlt) {
    QProcess other;
    other.setProcessEnvironment(env);
    other.start("xmessage", {"anderes Fenster"});
    ASSERT_TRUE(other.waitForStarted(5000));
    QByteArray id;
    ASSERT_TRUE(RunTool("xdotool", {"search", "--sync", "--classname", "xmessage"}, env, &id));
    const QString otherWindow = QString::fromLatin1(id).split('\n').first().trimmed();
    ASSERT_TRUE(Xdo({"keydown", "alt"}));
    ASSERT_TRUE(Xdo({"windowfocus", "--sync", otherWindow}));
    ASSERT_TRUE(Xdo({"keyup", "alt"}));
    ASSERT_TRUE(Xdo({"windowfocus", "--sync", window}));
    ASSERT_TRUE(Xdo({"key", "Down", "x"}));
    // Down is a special key again ("+" and "P"), the letter arrives.
    EXPECT_EQ(KeysReadOnce("78"), "+50 78 ");
    other.kill();
    other.waitForFinished(5000);
}

TEST_F(InputEndToEnd, SignalsEndTheProgramAsACloseDoes) {
    // SIGTERM while the program waits for a key, SIGINT while the speed dialog is open.
    for (int sig : {SIGTERM, SIGINT}) {
        if (sig == SIGINT) {
            WriteRecentFiles();
            window = StartProgram(program, folder, env);
            ASSERT_FALSE(window.isEmpty());
            ASSERT_TRUE(Xdo({"windowfocus", "--sync", window}));
            ASSERT_TRUE(Xdo({"key", "F10"}));
            ASSERT_TRUE(RunTool("xdotool",
                                {"search", "--sync", "--name", "Allgemeine Programmeinstellungen"},
                                env));
        }
        QFile list(folder + "/bgi7/filelist.txt");
        ::kill(static_cast<pid_t>(program.processId()), sig);
        ASSERT_TRUE(program.waitForFinished(10000)) << "signal " << sig << " did not end it";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(program.exitCode(), 0) << sig;
        // What a close does: the recent-files list is saved, cut to 20.
        ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << sig;
        EXPECT_EQ(list.readAll().count('\n'), 20) << sig;
        list.close();
    }
}

TEST_F(InputEndToEnd, WindowDestroyedByAnotherProgramEndsIt) {
    ASSERT_TRUE(Xdo({"windowclose", window}));
    ASSERT_TRUE(program.waitForFinished(10000)) << "the program ran on without its window";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

} // namespace
