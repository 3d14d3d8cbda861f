// The built program in a real X server: started from its program folder, typed at with a German
// keyboard layout (umlauts included), read back from its screen record and a screenshot.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

bool RunTool(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             QByteArray* out = nullptr, int timeoutMs = 20000) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class XServer {
  public:
    bool Start() {
        for (int n = 90 + static_cast<int>(QCoreApplication::applicationPid() % 50); n < 200; ++n) {
            if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            display = QString(":%1").arg(n);
            server.start("Xvfb",
                         {display, "-screen", "0", "1280x1024x24", "-noreset", "-nolisten", "tcp"});
            if (!server.waitForStarted(5000))
                return false;
            for (int i = 0; i < 100; ++i) {
                if (QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
                    return true;
                if (server.state() == QProcess::NotRunning)
                    break;
                QThread::msleep(50);
            }
        }
        return false;
    }
    ~XServer() {
        server.terminate();
        server.waitForFinished(3000);
    }
    QString display;
    QProcess server;
};

TEST(EndToEnd, TypedKeysWithUmlautsAreEchoedAndEscapeEnds) {
    for (const char* tool : {"Xvfb", "xdotool", "setxkbmap", "import"})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty()) << tool << " missing";
    XServer x;
    ASSERT_TRUE(x.Start());
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x.display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", tmp.path() + "/config");
    env.insert("XDG_RUNTIME_DIR", tmp.path());
    const QString record = tmp.path() + "/screen.txt";
    env.insert("ZELVORIN_SCREEN_RECORD", record);
    ASSERT_TRUE(RunTool("setxkbmap", {"-display", x.display, "de"}, env));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString(ZELVORIN_PROGRAM_DIR) + "/zelvorin", {});
    ASSERT_TRUE(program.waitForStarted(5000));
    QByteArray id;
    ASSERT_TRUE(RunTool("xdotool", {"search", "--sync", "--name", "^Zelvorin$"}, env, &id));
    const QString window = QString::fromLatin1(id).split('\n').first().trimmed();
    ASSERT_FALSE(window.isEmpty());
    QThread::msleep(300); // the first paint and the start of the trainer
    ASSERT_TRUE(RunTool("xdotool", {"windowfocus", "--sync", window}, env));
    ASSERT_TRUE(
        RunTool("xdotool", {"type", "--delay", "60", QString::fromUtf8("Tür äöüß Maß")}, env));
    QThread::msleep(300);
    const QString shot = tmp.path() + "/shot.png";
    ASSERT_TRUE(RunTool("import", {"-display", x.display, "-window", "root", shot}, env));
    ASSERT_TRUE(RunTool("xdotool", {"key", "Escape"}, env));
    ASSERT_TRUE(program.waitForFinished(10000)) << "Escape did not end the program";
    EXPECT_EQ(program.exitCode(), 0);

    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString screen = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(screen.contains(QString::fromUtf8("Tür äöüß Maß"))) << screen.toStdString();
    EXPECT_TRUE(screen.contains(QString::fromUtf8("Zelvorin"))) << screen.toStdString();

    // The screenshot: full screen, blue inside the frame, the white frame line at its left.
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1280, 1024));
    const int cw = 16, ch = 41; // 1280x1024
    EXPECT_EQ(image.pixel(40 * cw, 20 * ch) & 0xFFFFFF, 0x000080u);
    bool frame = false;
    for (int px = 9 * cw; px < 10 * cw; ++px)
        frame = frame || (image.pixel(px, 10 * ch) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(frame);
}

} // namespace
