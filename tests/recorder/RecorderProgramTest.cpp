// vozadevore as the editor starts it, recording through SDL's "disk" driver from a raw PCM
// file of a known signal: silence, a tone, silence.
#include "speech/WaveFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

constexpr int Rate = 22050;
constexpr std::size_t Half = Rate / 2; // half a second

std::vector<std::int16_t> Input() {
    std::vector<std::int16_t> s(Half, 0);
    for (std::size_t i = 0; i < Half; ++i) // 441 Hz: 50 samples a period
        s.push_back(static_cast<std::int16_t>(std::lround(8000 * std::sin(i * 2 * M_PI / 50))));
    s.insert(s.end(), Half, 0);
    return s;
}

QByteArray Raw(const std::vector<std::int16_t>& samples) {
    QByteArray bytes;
    for (const std::int16_t v : samples) {
        const auto u = static_cast<std::uint16_t>(v);
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    return bytes;
}

std::vector<std::int16_t> Samples(std::string_view bytes) {
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        s.push_back(static_cast<std::int16_t>(ReadLE16(bytes, i)));
    return s;
}

class RecorderProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Write("input.raw", Raw(input_));
        QDir().mkpath(Path("Sounds"));
        Write("Sounds/Wo ist der Ball.wav", QByteArray::fromStdString(NewWaveHeader(Rate, false)));
        process_.setProgram(ZELVORIN_PROGRAM_DIR "/vozadevore");
        process_.setWorkingDirectory(dir_.path());
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.insert("SDL_AUDIODRIVER", "disk");
        env_.insert("SDL_DISKAUDIOFILEIN", Path("input.raw"));
        env_.insert("SDL_DISKAUDIOFILE", Path("output.raw"));
        env_.insert("SDL_DISKAUDIODELAY", "0");         // as fast as the test reads
        env_.insert("XDG_CONFIG_HOME", Path("config")); // settings of this test alone
    }

    QString Path(const QString& relative) const { return dir_.filePath(relative); }
    void Write(const QString& relative, const QByteArray& bytes) const {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    std::string Read(const QString& relative) const {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }
    // The editor's command line for a file, with options for the automatic run first.
    static QStringList Arguments(const QStringList& options, const QString& file) {
        return options +
               QStringList{"10", "-1", "-1", "1024", "768", "0", "4194311", "\"" + file + "\""};
    }
    void Start(const QStringList& args) {
        process_.setProcessEnvironment(env_);
        process_.setArguments(args);
        process_.start();
        ASSERT_TRUE(process_.waitForStarted());
    }
    // Runs to the end; the exit code.
    int Run(const QStringList& args) {
        Start(args);
        EXPECT_TRUE(process_.waitForFinished(60000));
        out_ = process_.readAllStandardOutput().toStdString();
        err_ = process_.readAllStandardError().toStdString();
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << err_;
        return process_.exitCode();
    }
    // Keeps a picture of the window in the test output for a person to look at.
    static QString Screenshot(const QString& name) {
        QDir().mkpath("test-output");
        const QString path = QDir::currentPath() + "/test-output/" + name + ".png";
        QFile::remove(path);
        std::cout << "screenshot: " << path.toStdString() << "\n";
        return "--test-screenshot=" + path;
    }

    const std::vector<std::int16_t> input_ = Input();
    const std::string placeholder_ = NewWaveHeader(Rate, false);
    QProcessEnvironment env_;
    QProcess process_;
    std::string out_, err_;

  private:
    QTemporaryDir dir_;
};

TEST_F(RecorderProgramTest, SavesWhatTheDeviceDeliveredAsA22050HzMonoWave) {
    const QString shot = Screenshot("recorder-recorded");
    ASSERT_EQ(Run(Arguments({"--test-record-ms=1500", shot}, Path("Sounds/Wo ist der Ball.wav"))),
              0)
        << err_;
    const std::string bytes = Read("Sounds/Wo ist der Ball.wav");
    const auto layout = ParseWaveLayout(bytes);
    ASSERT_TRUE(layout) << bytes.substr(0, 64);
    EXPECT_EQ(layout->dataOffset, 44);
    EXPECT_EQ(layout->format.formatTag, 1);
    EXPECT_EQ(layout->format.channels, 1);
    EXPECT_EQ(layout->format.sampleRate, Rate);
    EXPECT_EQ(layout->format.bitsPerSample, 16);
    EXPECT_EQ(ReadLE32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(ReadLE32(bytes, 40), bytes.size() - 44);
    EXPECT_EQ(ReadLE32(bytes, 28), 2u * Rate);
    EXPECT_TRUE(Samples(std::string_view(bytes).substr(44)) == input_)
        << "got " << (bytes.size() - 44) / 2 << " samples, recorded " << input_.size();
    EXPECT_TRUE(QFile::exists(shot.mid(18)));
}

TEST_F(RecorderProgramTest, TrimmingCutsTheSilenceButKeepsTheWholeTone) {
    // Relative to the current folder, with the quotes around it.
    ASSERT_EQ(
        Run(Arguments({"--test-record-ms=1500", "--test-trim"}, "Sounds/Wo ist der Ball.wav")), 0)
        << err_;
    const std::string bytes = Read("Sounds/Wo ist der Ball.wav");
    ASSERT_GT(bytes.size(), 44u);
    const auto kept = Samples(std::string_view(bytes).substr(44));
    // A piece of the input that holds the tone and less than a quarter second on each side.
    const auto at = std::search(input_.begin(), input_.end(), kept.begin(), kept.end());
    ASSERT_NE(at, input_.end()) << "not a piece of the input";
    const std::size_t begin = static_cast<std::size_t>(at - input_.begin());
    const std::size_t end = begin + kept.size();
    EXPECT_LE(begin, Half);
    EXPECT_GE(end, 2 * Half);
    EXPECT_GT(begin, Half - Rate / 4);
    EXPECT_LT(end, 2 * Half + Rate / 4);
}

// The teacher is told when the microphone heard nothing or was overloaded; either recording can
// still be saved.
TEST_F(RecorderProgramTest, SaysWhenTheRecordingIsSilentOrTooLoud) {
    const struct {
        const char* name;
        std::int16_t value;
        const char* message;
    } cases[] = {
        {"silent", 0, "Es war nichts zu hören"},
        {"overloaded", -32768, "zu laut"},
        {"fine", 12000, "Aufnahme fertig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("input.raw", Raw(std::vector<std::int16_t>(Half, c.value)));
        EXPECT_EQ(Run(Arguments({"--test-record-ms=400"}, "Sounds/x.wav")), 0);
        EXPECT_NE(out_.find(c.message), std::string::npos) << out_;
        EXPECT_EQ(Read("Sounds/x.wav").size(), 44u + 2 * 8820);
    }
}

// A teacher records line after line: the choice made when saving holds for the next line.
TEST_F(RecorderProgramTest, TheTrimChoiceIsRememberedForTheNextLine) {
    ASSERT_EQ(Run(Arguments({"--test-record-ms=1500", "--test-trim"}, "Sounds/a.wav")), 0);
    // Umlauts in the name arrive and are written as the editor named the file.
    ASSERT_EQ(Run(Arguments({"--test-record-ms=1500"}, "Sounds/Ärger über Öl.wav")), 0);
    EXPECT_EQ(Read("Sounds/Ärger über Öl.wav"), Read("Sounds/a.wav"));
    EXPECT_LT(Read("Sounds/Ärger über Öl.wav").size(), 44 + input_.size() * 2);
}

// The editor's close request while recording: the line keeps its old file, whole, and no
// temporary file is left beside it.
TEST_F(RecorderProgramTest, TerminatedWhileRecordingKeepsTheOldFile) {
    env_.insert("SDL_DISKAUDIODELAY", "20"); // real time or so: still recording when stopped
    Start(Arguments({"--test-record-ms=600000"}, Path("Sounds/Wo ist der Ball.wav")));
    QByteArray out;
    while (!out.contains("Aufnahme läuft") && process_.waitForReadyRead(30000))
        out += process_.readAllStandardOutput();
    ASSERT_TRUE(out.contains("Aufnahme läuft")) << out.toStdString();
    process_.terminate();
    ASSERT_TRUE(process_.waitForFinished(30000));
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process_.exitCode(), 0);
    EXPECT_EQ(Read("Sounds/Wo ist der Ball.wav"), placeholder_);
    EXPECT_EQ(QDir(Path("Sounds")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Wo ist der Ball.wav"});
}

TEST_F(RecorderProgramTest, WithoutACaptureDeviceItSaysSoAndWritesNothing) {
    const struct {
        const char* name;
        const char* driver;
        const char* input;
    } cases[] = {
        {"dummy driver", "dummy", "input.raw"}, // records only silence: no microphone
        {"device does not open", "disk", "missing.raw"},
        {"no audio driver", "none-such", "input.raw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env_.insert("SDL_AUDIODRIVER", c.driver);
        env_.insert("SDL_DISKAUDIOFILEIN", Path(c.input));
        const QStringList options = {"--test-record-ms=500",
                                     Screenshot(QString("recorder-no-device-") + c.driver)};
        EXPECT_EQ(Run(Arguments(options, Path("Sounds/Neu.wav"))), 0);
        EXPECT_NE(out_.find("Kein Mikrofon gefunden"), std::string::npos) << out_;
        EXPECT_NE(err_.find("no capture device"), std::string::npos) << err_;
        EXPECT_FALSE(QFile::exists(Path("Sounds/Neu.wav")));
    }
}

TEST_F(RecorderProgramTest, AFailedWriteEndsWithStatusOneAndSaysWhy) {
    // A folder that cannot be made: its parent is a file.
    EXPECT_EQ(Run(Arguments({"--test-record-ms=200"}, Path("input.raw/x.wav"))), 1);
    EXPECT_NE(err_.find("cannot write"), std::string::npos) << err_;
    EXPECT_NE(out_.find("konnte nicht gespeichert werden"), std::string::npos) << out_;
    EXPECT_EQ(Read("input.raw").size(), input_.size() * 2);
}

TEST_F(RecorderProgramTest, AWrongCommandLineGivesTheUsageAndStatusTwo) {
    // Answered before any window: no display needed.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env_.remove(name);
    for (const QStringList& args :
         {QStringList{}, QStringList{"x.wav"}, Arguments({"--frobnicate"}, "x.wav")}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(Run(args), 2);
        EXPECT_EQ(err_, "usage: vozadevore 10 -1 -1 WIDTH HEIGHT 0 HANDLE \"FILE.wav\"\n");
        EXPECT_FALSE(QFile::exists(Path("x.wav")));
    }
}

} // namespace
