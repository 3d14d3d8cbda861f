// The program installed read-only and started by an ordinary user with a home of its own: it
// starts, the options screen is visited, it ends normally, the options file lands in the user's
// data folder and nothing of the installation changes.
#include "../e2e/XTestSupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kOrdinaryUser = 65534; // nobody

// Every entry below folder with its kind, size, time of change and checksum: what a program
// that writes anything (a file, a folder, a changed time) would change.
QStringList Listing(const QString& folder) {
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            lines << path + " unreadable";
            continue;
        }
        QString line = QString("%1 %2 %3 %4.%5")
                           .arg(path.mid(folder.size()))
                           .arg(info.st_mode, 0, 8)
                           .arg(info.st_size)
                           .arg(info.st_mtim.tv_sec)
                           .arg(info.st_mtim.tv_nsec);
        if (S_ISREG(info.st_mode)) {
            QFile f(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly) && hash.addData(&f))
                line += " " + hash.result().toHex();
            else
                line += " unreadable";
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

bool GiveTo(const QString& path, uid_t user) {
    return ::chown(QFile::encodeName(path).constData(), user, user) == 0;
}

// Copies `tree` to "<tmp>/Schul Programme/Zelvorin Übung" (an umlaut, blanks and mixed letter
// case), makes the copy read-only for everyone and runs `program` (relative to the copy) there
// as uid 65534 with a home of its own: the options screen is visited, the program ends, the
// options file is in the user's data folder and nothing of the copy changed.
void RunReadOnlyAsAnotherUser(const QString& tree, const QString& program_) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "running the program as another user (uid 65534) needs root";
    for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "setpriv"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
    XServer x;
    ASSERT_TRUE(x.Start());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);

    const QString installed = tmp.path() + "/Schul Programme/Zelvorin Übung";
    ASSERT_TRUE(QDir().mkpath(tmp.path() + "/Schul Programme"));
    const QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
    // -a keeps the package's relative links in /usr/bin.
    ASSERT_TRUE(RunTool("cp", {"-a", tree, installed}, plain, nullptr, 120000));
    ASSERT_TRUE(RunTool("chmod", {"-R", "a+rX,a-w", installed}, plain, nullptr, 60000));
    struct Writable { // let the temporary folder be removed again
        QString folder;
        ~Writable() {
            RunTool("chmod", {"-R", "u+w", folder}, QProcessEnvironment::systemEnvironment());
        }
    } restore{installed};
    const QStringList before = Listing(installed);
    ASSERT_FALSE(before.isEmpty());

    // The user's own home, settings and data.
    const QString home = tmp.path() + "/home/Schülerin";
    for (const QString& folder :
         {home, home + "/.config", home + "/.local/share", home + "/.cache", home + "/run"}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(GiveTo(folder, kOrdinaryUser)) << folder.toStdString();
    }
    ASSERT_TRUE(GiveTo(tmp.path() + "/home", kOrdinaryUser));
    ASSERT_EQ(::chmod(QFile::encodeName(home + "/run").constData(), 0700), 0);
    const QString record = home + "/screen.txt";
    QProcessEnvironment env = ProgramEnvironment(x.display, home, record);
    env.insert("HOME", home);
    env.insert("USER", "nobody");
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("XDG_CACHE_HOME", home + "/.cache");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    env.remove("ZELVORIN_DATABASE");
    ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start("setpriv", {"--reuid=" + QString::number(kOrdinaryUser),
                              "--regid=" + QString::number(kOrdinaryUser), "--clear-groups",
                              "--inh-caps=-all", installed + "/" + program_});
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString window = WindowNamed("^Zelvorin$", env);
    ASSERT_FALSE(window.isEmpty()) << "the program did not open its window";
    QStringList rows = WaitForRecord(
        record, [](const QStringList& r) { return r.join('\n').contains("Programm-Auswahl"); });
    ASSERT_TRUE(rows.join('\n').contains("Programm-Auswahl"));
    ASSERT_TRUE(RunTool("xdotool", {"windowfocus", "--sync", window}, env));

    // "o" opens the options screen, Escape leaves it again.
    ASSERT_TRUE(RunTool("xdotool", {"type", "o"}, env));
    rows = WaitForRecord(record, [](const QStringList& r) {
        return r.join('\n').contains("Geschwindigkeit mit F10");
    });
    ASSERT_TRUE(rows.join('\n').contains("Geschwindigkeit mit F10"))
        << rows.join('\n').toStdString();
    ASSERT_TRUE(RunTool("xdotool", {"key", "Escape"}, env));
    rows = WaitForRecord(record, [](const QStringList& r) {
        const QString text = r.join('\n');
        return text.contains("Programm-Auswahl") && !text.contains("Geschwindigkeit mit F10");
    });
    ASSERT_TRUE(rows.join('\n').contains("Programm-Auswahl"));

    // Escape asks, "j" ends the program; the options are saved on the way out.
    ASSERT_TRUE(RunTool("xdotool", {"key", "Escape"}, env));
    rows = WaitForRecord(record, [](const QStringList& r) {
        return r.join('\n').contains("Programm wirklich beenden?");
    });
    ASSERT_TRUE(rows.join('\n').contains("Programm wirklich beenden?"));
    ASSERT_TRUE(RunTool("xdotool", {"type", "j"}, env));
    ASSERT_TRUE(program.waitForFinished(15000)) << "j did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    const QString options = home + "/.local/share/Q.K./zelvorin/tastatur.opt";
    ASSERT_TRUE(QFileInfo(options).isFile()) << options.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(options).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, kOrdinaryUser);
    QFile written(options);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().count("\r\n"), 14) << "fourteen option lines";

    const QStringList after = Listing(installed);
    EXPECT_EQ(after, before) << "the installation changed";
}

TEST(InstalledProgram, ReadOnlyCopyRunByAnotherUserWritesOnlyIntoItsDataFolder) {
    RunReadOnlyAsAnotherUser(ZELVORIN_PROGRAM_DIR, "zelvorin");
}

// The package's tree as `dpkg-deb -x` gives it (made by the package tests' fixture), started
// through /usr/bin/zelvorin as the desktop entry does.
TEST(InstalledProgram, ExtractedPackageRunByAnotherUserWritesOnlyIntoItsDataFolder) {
    if (qgetenv("ZELVORIN_PACKAGE_TEST") != "1")
        GTEST_SKIP() << "ZELVORIN_PACKAGE_TEST=1 turns the package tests on";
    const QString root = ZELVORIN_PACKAGE_ROOT;
    ASSERT_TRUE(QFileInfo(root + "/usr/bin/zelvorin").isSymLink()) << root.toStdString();
    RunReadOnlyAsAnotherUser(root, "usr/bin/zelvorin");
}

} // namespace
