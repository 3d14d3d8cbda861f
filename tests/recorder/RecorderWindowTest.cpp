// The recorder's window driven by its buttons, with SDL's "disk" driver: listening plays what
// was recorded, and a recording is not thrown away without asking.
#include "recorder/RecorderWindow.h"
#include "speech/WaveFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class RecorderWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Quiet, a square wave loud enough to count as sound, quiet. The quiet parts are not
        // zero, so they stand apart from the silence an opened device writes before playing.
        const QByteArray quiet("\x32\x00", 2);
        QByteArray raw = quiet.repeated(4000);
        for (int i = 0; i < 4000; ++i)
            raw += (i / 25) % 2 ? QByteArray("\x30\xF8", 2) : QByteArray("\xD0\x07", 2);
        raw += quiet.repeated(8000);
        input_ = raw;
        QFile in(dir_.filePath("in.raw"));
        ASSERT_TRUE(in.open(QIODevice::WriteOnly));
        in.write(raw);
        in.close();
        for (const char* name :
             {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
            saved_.push_back({name, qgetenv(name)});
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILEIN", dir_.filePath("in.raw").toLocal8Bit());
        qputenv("SDL_DISKAUDIOFILE", dir_.filePath("out.raw").toLocal8Bit());
        qputenv("SDL_DISKAUDIODELAY", "0");
        line_.file = dir_.filePath("Zeile.wav");
        line_.testRecordMs = 1000; // stops by itself after 22050 samples
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    static QPushButton* Button(QWidget& window, const QString& text) {
        for (auto* b : window.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        ADD_FAILURE() << "no button " << text.toStdString();
        return nullptr;
    }
    // Processes events until done() holds; false when it never does.
    static bool WaitFor(const std::function<bool()>& done) {
        QDeadlineTimer deadline(30000);
        while (!done() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        return done();
    }
    // Records until the window stops by itself.
    void Record(QWidget& window) {
        Button(window, "Aufnehmen")->click();
        ASSERT_TRUE(WaitFor([&] { return Button(window, "Anhören")->isEnabled(); }));
    }
    // Answers the next question box with the button of that text.
    static void Answer(const QString& text, bool* asked) {
        QTimer::singleShot(0, [text, asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            *asked = box != nullptr;
            if (!box)
                return;
            for (auto* b : box->buttons())
                if (b->text() == text)
                    b->click();
        });
    }

    QTemporaryDir dir_;
    QByteArray input_;
    RecorderCommandLine line_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(RecorderWindowTest, ListeningPlaysTheRecordingTrimmedWhenAsked) {
    for (const bool trim : {false, true}) {
        SCOPED_TRACE(trim);
        RecorderWindow window(line_);
        window.show();
        Record(window);
        window.findChild<QCheckBox*>()->setChecked(trim);
        QFile::remove(dir_.filePath("out.raw"));
        Button(window, "Anhören")->click();
        ASSERT_TRUE(Button(window, "Stopp")->isEnabled());
        ASSERT_TRUE(WaitFor([&] { return Button(window, "Anhören")->isEnabled(); }));
        // The device played the recording first (and then silence while it was closed).
        const QByteArray expected =
            trim ? input_.mid(2 * (4000 - 3307), 2 * (4000 + 3307 + 3307)) : input_.left(44100);
        // What the device played, without the silence the disk driver writes from opening the
        // device until the recording is queued; its thread may still be writing the last buffer.
        const auto playedNow = [&] {
            QFile out(dir_.filePath("out.raw"));
            QByteArray played = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
            qsizetype first = 0;
            while (first + 1 < played.size() && played[first] == 0 && played[first + 1] == 0)
                first += 2;
            return played.mid(first);
        };
        WaitFor([&] { return playedNow().size() >= expected.size(); });
        const QByteArray played = playedNow();
        EXPECT_TRUE(played.startsWith(expected)) << played.size();
        window.findChild<QCheckBox*>()->setChecked(false);
        Button(window, "Speichern und schließen")->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.ExitCode(), 0);
    }
}

TEST_F(RecorderWindowTest, ClosingAsksBeforeThrowingARecordingAway) {
    RecorderWindow window(line_);
    window.show();
    // Nothing recorded yet: closes without a question.
    bool asked = false;
    Answer("Zurück", &asked);
    window.close();
    EXPECT_FALSE(window.isVisible());
    QApplication::processEvents();
    EXPECT_FALSE(asked);

    window.show();
    Record(window);
    Answer("Zurück", &asked);
    window.close();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(window.isVisible());
    Answer("Verwerfen", &asked);
    Button(window, "Schließen ohne Speichern")->click();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(QFile::exists(line_.file));
    EXPECT_EQ(window.ExitCode(), 0);
}

// The editor's close request while the question is open ends the window without saving.
TEST_F(RecorderWindowTest, EndingWhileTheQuestionIsOpenClosesWithoutSaving) {
    RecorderWindow window(line_);
    QSignalSpy finished(&window, &RecorderWindow::Finished);
    window.show();
    Record(window);
    bool asked = false;
    QTimer::singleShot(0, [&] {
        asked = QApplication::activeModalWidget() != nullptr;
        window.EndWithoutSaving();
    });
    window.close();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(QFile::exists(line_.file));
}

} // namespace
