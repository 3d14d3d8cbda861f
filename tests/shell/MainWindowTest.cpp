// The main window with a real (offscreen) window: starting the trainer after the first paint,
// close and resize while it runs, key and mouse routing, the inactivity banner, start-up files.
#include "EditorWindowAccess.h"
#include "Messages.h"
#include "PrivateSettings.h"
#include "ResetProgramState.h"
#include "StartupFiles.h"
#include "TForm_dos.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/SettingsStore.h"
#include "common/TextList.h"
#include "editor/TForm_richedit.h"
#include "screen/AbortError.h"
#include "screen/KeyInput.h"
#include "screen/ScreenCanvas.h"
#include "screen/ScreenSnapshots.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"
#include "screen/Waits.h"
#include "speech/WaveFile.h"

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // An umlaut and mixed case in the program folder's path.
        folder = dir.path() + "/Übungs Ordner/";
        QDir().mkpath(folder);
        ResetProgramState();
        SetProgramFolder(SystemPath(folder));
        QApplication::setQuitOnLastWindowClosed(false);
        Input().Commands = &commands;
    }
    void TearDown() override { ResetProgramState(); }
    void Put(const QString& rel, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(folder + rel).path());
        QFile f(folder + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static void SendKey(QWidget* w, int key, const QString& text,
                        Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, text);
        QApplication::sendEvent(w, &release);
    }
    // Posted, so the keys wait in Qt's queue as if typed while the trainer was busy.
    static void PostKey(QWidget* w, int key, const QString& text,
                        Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, mods, text));
        QApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
    }
    // Everything Qt delivers now, translated into the key buffer.
    static std::string TakeAllKeys() {
        std::string keys;
        for (;;) {
            if (KeyPressed())
                keys += static_cast<char>(ReadKey());
            else if (Input().Pending.empty())
                return keys;
        }
    }
    // F10 and clicks as the program would see them, counted.
    struct Commands : InputCommands {
        void SpeedKey() override { ++speedDialogs; }
        int ClickToKey(int x, int y) override { return clickToKey ? clickToKey(x, y) : 0; }
        int speedDialogs = 0;
        std::function<int(int, int)> clickToKey;
    } commands;
    QTemporaryDir dir;
    QString folder;
};

TEST_F(MainWindowTest, CloseWhileTheTrainerRunsBecomesEscape) {
    std::vector<int> keys;
    std::vector<bool> extended;
    int runs = 0;
    TForm_dos w([&] {
        ++runs;
        EXPECT_TRUE(w.Painted());
        for (;;) {
            const int k = ReadKey();
            keys.push_back(k);
            extended.push_back(ExtendedKey());
            if (k == 27)
                return;
        }
    });
    w.ShowOnMonitor();
    EXPECT_TRUE(w.StartPending());
    QTimer::singleShot(30, [&] { SendKey(&w, Qt::Key_Up, ""); });
    QTimer::singleShot(60, [&] {
        KeyBuffer() += "a";
        EXPECT_FALSE(w.close()); // refused while the trainer runs
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(keys, (std::vector<int>{'H', 27})); // last in, first out: the Escape first
    // The Escape went through the special-key translation like a typed one.
    EXPECT_EQ(extended, (std::vector<bool>{true, false}));
    EXPECT_EQ(KeyBuffer(), "a");
    EXPECT_FALSE(Screen().ScreenRunning);
}

TEST_F(MainWindowTest, ResizeAbortsTheWaitingTrainerAndRestartsItOnTheNewSize) {
    std::vector<int> cellWidths;
    int aborts = 0;
    TForm_dos w([&] {
        cellWidths.push_back(Screen().CellWidth);
        if (cellWidths.size() == 1)
            QTimer::singleShot(20, [&] { w.resize(1280, 1024); });
        else
            QTimer::singleShot(20, [&] { w.close(); });
        try {
            while (ReadKey() != 27) {
            }
        } catch (const AbortError&) {
            ++aborts;
            throw;
        }
    });
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    ASSERT_EQ(cellWidths.size(), 2u);
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(cellWidths[1], 16); // round((1280 - 2) / 80)
    EXPECT_EQ(Screen().CellHeight, 41);
}

// The screen is drawn straight into Qt's image of the window (no second window-sized image),
// what a grab renders is the screen, and after a resize both follow the new size.
TEST_F(MainWindowTest, TheScreenIsTheWindowsOwnImageBeforeAndAfterAResize) {
    struct Look {
        QSize size;
        bool sharesQtsImage = false;
        bool grabShowsIt = false;
    };
    std::vector<Look> looks;
    TForm_dos w([&] {
        QImage& screen = CanvasImage();
        const QRect box(10, 10 + 40 * static_cast<int>(looks.size()), 50, 30);
        {
            QPainter p(&screen);
            p.fillRect(box, QColor(0x12, 0x34, 0x56));
        }
        PresentDamage(box);
        const auto* qts = static_cast<const QImage*>(w.backingStore()->paintDevice());
        const QImage grabbed = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        looks.push_back(
            {screen.size(), qts->constBits() == screen.constBits(),
             grabbed == screen && grabbed.pixel(box.center()) == qRgb(0x12, 0x34, 0x56)});
        if (looks.size() == 1)
            QTimer::singleShot(20, [&] { w.resize(1280, 1024); });
        else
            QTimer::singleShot(20, [&] { w.close(); });
        while (ReadKey() != 27) {
        }
    });
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[1].size, QSize(1280, 1024));
    for (const Look& look : looks) {
        EXPECT_TRUE(look.sharesQtsImage);
        EXPECT_TRUE(look.grabShowsIt);
    }
}

// Drawn into Qt's image, the screen reaches the window at the trainer's wait by a flush alone:
// no paint (Qt's paint waits for the display server each time), and what was drawn is there.
struct CountingWindow : TForm_dos {
    using TForm_dos::TForm_dos;
    int paints = 0, shown = 0;
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TForm_dos::paintEvent(event);
    }
    void ScreenShown() override { ++shown; }
};

TEST_F(MainWindowTest, AWaitShowsTheDrawnScreenByAFlushWithoutAPaint) {
    struct Counts {
        int paints, shown;
    };
    std::vector<Counts> before, after;
    bool drawnThere = false;
    CountingWindow* window = nullptr;
    CountingWindow w([&] {
        // Paints Qt owes the new window (focus, activation) come in this first wait.
        QTimer::singleShot(50, [] { KeyBuffer().push_back('x'); });
        ReadKey();
        for (int step = 0; step < 3; ++step) {
            const QRect box(10 + 60 * step, 10, 50, 30);
            before.push_back({window->paints, window->shown});
            {
                QPainter p(&CanvasImage());
                p.fillRect(box, QColor(0x12, 0x34, 0x56));
            }
            PresentDamage(box);
            QTimer::singleShot(5, [] { KeyBuffer().push_back('x'); });
            ReadKey(); // the wait flushes first
            after.push_back({window->paints, window->shown});
        }
        const QImage grabbed = window->grab().toImage();
        drawnThere = grabbed.pixel(10 + 60 * 2 + 5, 15) == qRgb(0x12, 0x34, 0x56);
    });
    window = &w;
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    ASSERT_EQ(after.size(), 3u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].paints, before[i].paints);
        EXPECT_GT(after[i].shown, before[i].shown);
    }
    EXPECT_TRUE(drawnThere);
}

// Drawing in a stretch without a wait (the trainer only lets Qt's events through) still
// reaches the window, by a flush of its own shortly after.
TEST_F(MainWindowTest, DrawingWithoutAWaitReachesTheWindowAllTheSame) {
    bool shownWhilePolling = false, drawnThere = false;
    CountingWindow* window = nullptr;
    CountingWindow w([&] {
        QTimer::singleShot(50, [] { KeyBuffer().push_back('x'); });
        ReadKey(); // Qt's own paints for the new window come in this wait
        const QRect box(30, 40, 50, 30);
        {
            QPainter p(&CanvasImage());
            p.fillRect(box, QColor(0x65, 0x43, 0x21));
        }
        PresentDamage(box);
        const int shown = window->shown;
        QElapsedTimer polling;
        polling.start();
        while (window->shown == shown && polling.elapsed() < 5000)
            PumpMessages(false);
        shownWhilePolling = window->shown > shown;
        drawnThere = window->grab().toImage().pixel(box.center()) == qRgb(0x65, 0x43, 0x21);
    });
    window = &w;
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 10000));
    EXPECT_TRUE(shownWhilePolling);
    EXPECT_TRUE(drawnThere);
}

// Where Qt's image cannot hold the screen (here: the window not shown yet), the screen keeps
// its own image and a paint copies from it.
TEST_F(MainWindowTest, WithoutQtsImageTheScreenKeepsItsOwn) {
    TForm_dos w([] {});
    w.resize(640, 480);
    InitScreen(&w, nullptr);
    ASSERT_TRUE(CanvasReady());
    QImage& screen = CanvasImage();
    EXPECT_EQ(screen.size(), QSize(640, 480));
    EXPECT_EQ(screen.format(), QImage::Format_RGB32);
    {
        QPainter p(&screen);
        p.fillRect(QRect(5, 5, 20, 10), QColor(0x12, 0x34, 0x56));
    }
    const QImage grabbed = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(grabbed, screen);
    EXPECT_EQ(grabbed.pixel(10, 10), qRgb(0x12, 0x34, 0x56));
    Screen().Host = nullptr;
}

// A resize under a running trainer: Qt's image takes the new size at once, the trainer's
// drawing until it restarts goes into an image of the size it laid out for, never past an edge.
TEST_F(MainWindowTest, DrawingBetweenAResizeAndTheRestartStaysInTheOldSize) {
    std::vector<QSize> sizes;
    TForm_dos w([&] {
        sizes.push_back(CanvasImage().size());
        if (sizes.size() == 1) {
            w.resize(400, 300);
            w.repaint(); // Qt's image follows the window now
            QImage& screen = CanvasImage();
            sizes.push_back(screen.size());
            QPainter p(&screen);
            p.fillRect(QRect(QPoint(0, 0), sizes.front()), Qt::red);
        } else {
            QTimer::singleShot(20, [&] { w.close(); });
        }
        while (ReadKey() != 27) {
        }
    });
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[1], sizes[0]);
    EXPECT_EQ(sizes[2], QSize(400, 300));
    EXPECT_EQ(static_cast<const QImage*>(w.backingStore()->paintDevice())->size(), QSize(400, 300));
}

// Most runs never open the editor: its window and tools are made when the trainer or the
// chooser first reaches it, with the program's own commands.
TEST_F(MainWindowTest, TheEditorWindowIsMadeAtItsFirstUse) {
    TForm_dos w([] {});
    int helps = 0;
    EditorCommands program;
    program.showHelp = [&] {
        ++helps;
        return true;
    };
    EditorWindowAccess access(w, program);
    EXPECT_FALSE(access.Made());
    EXPECT_TRUE(w.findChildren<TForm_richedit*>().isEmpty());
    access.Prepare();
    ASSERT_TRUE(access.Made());
    ASSERT_EQ(w.findChildren<TForm_richedit*>().size(), 1);
    EXPECT_EQ(w.findChild<TForm_richedit*>(), &access.Editor());
    access.Editor().findChild<QAction*>("AllgemeineszurBedienung1")->trigger();
    EXPECT_EQ(helps, 1);
}

// The window shows before the start-up files are read and the screen is made; the trainer's
// first start finds both, also when the files were read before the window showed.
TEST_F(MainWindowTest, TheTrainerStartsWithTheStartupFilesAndItsScreen) {
    Put("Wavs/_a.wav", "");
    for (const bool readBefore : {false, true}) {
        SCOPED_TRACE(readBefore ? "files read before" : "files read at the start");
        bool ready = false;
        TForm_dos w([&] {
            ready = w.WavList() == TextList{"wavs\\_a.wav"} && Screen().Host == &w &&
                    Screen().ScreenRunning && CanvasReady() && CanvasImage().size() == w.size();
        });
        if (readBefore)
            w.LoadStartupFiles();
        w.ShowOnMonitor();
        EXPECT_EQ(w.WavList().empty(), !readBefore); // not read by showing the window
        EXPECT_NE(Screen().Host, &w);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
        EXPECT_TRUE(ready);
        Screen().Host = nullptr;
    }
}

TEST_F(MainWindowTest, ResizeBeforeTheFirstPaintDoesNotAbort) {
    int runs = 0;
    TForm_dos w([&] { ++runs; });
    w.resize(1000, 700);
    EXPECT_FALSE(AbortRequested());
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, KeysReachTheBufferAsTheTrainerReadsThem) {
    TForm_dos w([] {});
    Screen().AnsiTexts = true;
    SendKey(&w, Qt::Key_F10, "");
    EXPECT_EQ(TakeAllKeys(), "");
    EXPECT_EQ(commands.speedDialogs, 1);
    SendKey(&w, Qt::Key_F11, "");
    EXPECT_EQ(ReadKey(), 0x85);
    EXPECT_TRUE(ExtendedKey());
    SendKey(&w, Qt::Key_Adiaeresis, QString::fromUtf8("ä"));
    SendKey(&w, Qt::Key_Return, "\r");
    SendKey(&w, Qt::Key_Delete, QString(QChar(0x7F))); // a special key, not a character
    EXPECT_EQ(TakeAllKeys(), "\xE4\rS");
    // Alt stops only the special keys: what it types still arrives.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&w, &alt);
    SendKey(&w, Qt::Key_X, "x", Qt::AltModifier);
    SendKey(&w, Qt::Key_Up, "", Qt::AltModifier);
    EXPECT_EQ(TakeAllKeys(), "x");
    EXPECT_FALSE(ExtendedKey());
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&w, &altUp);
    SendKey(&w, Qt::Key_Up, "");
    EXPECT_EQ(TakeAllKeys(), "H");
}

TEST_F(MainWindowTest, KeysTypedWhileTheTrainerIsBusyComeOutInTypingOrder) {
    TForm_dos w([] {});
    Screen().AnsiTexts = true;
    const std::string typed = "Die Kinder tippen schnell: 30!";
    ASSERT_EQ(typed.size(), 30u);
    for (char ch : typed)
        PostKey(&w, Qt::Key_A, QString(QChar(ch)));
    std::string read;
    for (size_t i = 0; i < typed.size(); ++i)
        read += static_cast<char>(ReadKey());
    EXPECT_EQ(read, typed);
    EXPECT_FALSE(KeyPressed());

    // A special key and a letter typed together: each comes with its own ExtendedKey.
    PostKey(&w, Qt::Key_Up, "");
    PostKey(&w, Qt::Key_A, "a");
    EXPECT_EQ(ReadKey(), 'H');
    EXPECT_TRUE(ExtendedKey());
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_FALSE(ExtendedKey());
}

TEST_F(MainWindowTest, UpWhileALetterIsStillBufferedComesFirst) {
    TForm_dos w([] {});
    SendKey(&w, Qt::Key_X, "x");
    PumpMessages(true); // the letter is in the buffer, not read yet
    ASSERT_EQ(KeyBuffer(), "x");
    SendKey(&w, Qt::Key_Up, "");
    EXPECT_EQ(ReadKey(), 'H');
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_TRUE(ExtendedKey()); // until the next key-down
}

TEST_F(MainWindowTest, KeyPressedTakesALoneShiftAndAnswersFalse) {
    TForm_dos w([] {});
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_FALSE(KeyPressed());
    EXPECT_TRUE(Input().Pending.empty());
    // A shifted letter is a key.
    PostKey(&w, Qt::Key_A, "A", Qt::ShiftModifier);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'A');
}

TEST_F(MainWindowTest, FlushesEmptyThePendingQueue) {
    commands.clickToKey = [](int, int) { return 'm'; };
    TForm_dos w([] {});
    PostKey(&w, Qt::Key_A, "a");
    PostKey(&w, Qt::Key_B, "b");
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(10, 10));
    FlushKeyboardMessages();
    PumpMessages(true);
    PumpMessages(true);
    EXPECT_EQ(KeyBuffer(), "m"); // the click stays
    KeyBuffer().clear();
    // An Alt release that is flushed still ends the held Alt.
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    PumpMessages(true);
    ASSERT_TRUE(Input().AltDown);
    QApplication::postEvent(&w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(10, 10));
    FlushKeyboardMessages();
    FlushMouseMessages();
    EXPECT_FALSE(Input().AltDown);
    EXPECT_TRUE(Input().Pending.empty());
    EXPECT_EQ(MouseButtons(), 0);
    EXPECT_EQ(TakeAllKeys(), "");
}

TEST_F(MainWindowTest, FocusChangesEndAHeldAlt) {
    TForm_dos w([] {});
    for (QEvent::Type change : {QEvent::FocusOut, QEvent::FocusIn}) {
        QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QApplication::sendEvent(&w, &alt);
        // The Alt release happens in another window.
        QFocusEvent focus(change, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&w, &focus);
        SendKey(&w, Qt::Key_Down, "");
        EXPECT_EQ(TakeAllKeys(), "P") << change;
    }
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&w, &alt);
    w.ApplicationActivated();
    SendKey(&w, Qt::Key_Down, "");
    EXPECT_EQ(TakeAllKeys(), "P");
}

TEST_F(MainWindowTest, ComposedTextArrivesAsOneWindowsByte) {
    TForm_dos w([] {});
    Screen().AnsiTexts = true;
    EXPECT_TRUE(w.testAttribute(Qt::WA_InputMethodEnabled));
    for (const char* composed : {"é", "è", "ê", "â", "^", "`", "´"}) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(composed));
        QApplication::sendEvent(&w, &commit);
    }
    EXPECT_EQ(TakeAllKeys(), std::string("\xE9\xE8\xEA\xE2^`\xB4"));
}

TEST_F(MainWindowTest, OnlyAStillClickBecomesAKey) {
    std::vector<QPoint> asked;
    commands.clickToKey = [&](int x, int y) {
        asked.emplace_back(x, y);
        return 'j';
    };
    TForm_dos w([] {});
    struct {
        QPoint down, up;
        bool key;
    } cases[] = {{{100, 100}, {100, 100}, true},  {{100, 100}, {101, 101}, true},
                 {{100, 100}, {98, 98}, true},    {{100, 100}, {102, 100}, false},
                 {{100, 100}, {100, 102}, false}, {{100, 100}, {103, 100}, false},
                 {{100, 100}, {97, 100}, false}};
    for (const auto& c : cases) {
        KeyBuffer().clear();
        QTest::mousePress(&w, Qt::LeftButton, {}, c.down);
        EXPECT_EQ(MouseButtons(), 1);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, c.up);
        EXPECT_EQ(MouseButtons(), 0);
        EXPECT_EQ(KeyBuffer() == "j", c.key) << c.up.x() << "," << c.up.y();
    }
    QTest::mousePress(&w, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(MouseButtons(), 2);
    QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(5, 5));
}

TEST_F(MainWindowTest, InactiveBannerAndItsRemoval) {
    QImage whileInactive, afterwards, before;
    bool slot4 = false;
    TForm_dos w([&] {
        TextBackground(1);
        ClrScr();
        before = w.BackStore().copy();
        QTimer::singleShot(10, [&] {
            w.ApplicationDeactivated();
            whileInactive = w.BackStore().copy();
            slot4 = ScreenSaved(4);
            w.ApplicationActivated();
            afterwards = w.BackStore().copy();
            KeyBuffer().push_back(27);
        });
        ReadKey();
    });
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    ASSERT_FALSE(whileInactive.isNull());
    const int barHeight = w.height() / 24;
    EXPECT_EQ(whileInactive.pixel(2, 1) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(whileInactive.pixel(w.width() - 2, barHeight - 1) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(whileInactive.pixel(2, barHeight + 1) & 0xFFFFFF, 0x000080u);
    bool white = false;
    for (int y = 0; y < barHeight && !white; ++y)
        for (int x = w.width() / 3; x < w.width() && !white; ++x)
            white = (whileInactive.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(white) << "the banner text";
    EXPECT_TRUE(slot4);
    EXPECT_EQ(afterwards, before);
}

TEST_F(MainWindowTest, ExactlyOneCursorAfterReactivation) {
    QImage plain, withCursor, afterSame, afterMoved;
    TForm_dos w([&] {
        TextBackground(1);
        ClrScr();
        GotoXY(5, 5);
        plain = w.BackStore().copy();
        CursorOn();
        withCursor = w.BackStore().copy();
        QTimer::singleShot(10, [&] {
            w.ApplicationDeactivated();
            w.ApplicationActivated();
            afterSame = w.BackStore().copy();
            // The cursor moves while the program is in the background.
            w.ApplicationDeactivated();
            GotoXY(10, 7);
            w.ApplicationActivated();
            // Taking the one cursor away must leave the plain screen.
            CursorOff();
            afterMoved = w.BackStore().copy();
            KeyBuffer().push_back(27);
        });
        ReadKey();
    });
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    ASSERT_FALSE(afterMoved.isNull());
    EXPECT_NE(withCursor, plain);
    EXPECT_EQ(afterSame, withCursor);
    EXPECT_EQ(afterMoved, plain);
}

TEST_F(MainWindowTest, DeactivationClearsPaintedEvenWhenItDrawsNoBanner) {
    bool paintedAfter = true;
    TForm_dos w([&] {
        QTimer::singleShot(10, [&] {
            w.hide(); // no banner for a hidden window
            w.ApplicationDeactivated();
            paintedAfter = w.Painted();
            KeyBuffer().push_back(27);
        });
        ReadKey();
    });
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !paintedAfter; }, 5000));
    EXPECT_FALSE(paintedAfter);
}

TEST_F(MainWindowTest, EndNowStopsTheSoundAbortsTheTrainerAndCloses) {
    // Ten seconds of silence, playing on its own device when the end comes.
    std::string wav = NewWaveHeader(22050, false) + std::string(22050 * 2 * 10, '\0');
    WriteLE32(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
    WriteLE32(wav, 40, static_cast<std::uint32_t>(wav.size() - 44));
    Put("lang.wav", QByteArray::fromStdString(wav));
    bool playing = false, aborted = false;
    TForm_dos w([&] {
        playing = w.Sounds().PlayFile(nullptr, ProgramFolder() + "lang.wav", true);
        QTimer::singleShot(20, [&] { w.EndNow(); });
        try {
            for (;;)
                ReadKey();
        } catch (const AbortError&) {
            aborted = true;
            throw;
        }
    });
    w.ShowOnMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    EXPECT_TRUE(playing);
    EXPECT_TRUE(aborted);
    EXPECT_TRUE(w.Sounds().PlayQueue.empty());
    EXPECT_FALSE(w.Sounds().Busy);
    EXPECT_FALSE(w.StartPending()); // not started again
}

TEST_F(MainWindowTest, EndNowBeforeTheTrainerStartedKeepsItFromStarting) {
    int runs = 0;
    TForm_dos w([&] { ++runs; });
    w.ShowOnMonitor();
    w.EndNow();
    EXPECT_FALSE(w.isVisible());
    QTest::qWait(50); // a start scheduled by the first paint would run now
    EXPECT_EQ(runs, 0);
}

TEST_F(MainWindowTest, SpeedFactorComesFromTheSettings) {
    const PrivateSettings settings; // tests running beside this one keep their speed
    struct {
        const char* stored;
        double factor;
    } cases[] = {{"2,50", 2.5}, {"0.5", 0.5}, {"0", 0}, {"440,00", 440}, {"abc", 1}, {"", 1}};
    for (const auto& c : cases) {
        WriteRegistryString("", "Allgemein", "Delay", c.stored);
        double seen = -1;
        TForm_dos w([&] { seen = SpeedFactor(); });
        w.ShowOnMonitor();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
        EXPECT_DOUBLE_EQ(seen, c.factor) << c.stored;
        EXPECT_TRUE(SpeedActive());
    }
    WriteRegistryString("", "Allgemein", "Delay", "1");
}

TEST_F(MainWindowTest, StartupFilesMissingOrDamagedLeaveEmptyLists) {
    // No emfs, bgi7 or wavs at all.
    {
        TForm_dos w([] {});
        w.LoadStartupFiles();
        EXPECT_TRUE(w.Pictures().empty());
        EXPECT_TRUE(w.WavList().empty());
        EXPECT_TRUE(w.FilterList().empty());
        EXPECT_TRUE(w.InstalledFonts().empty());
        InitScreen(&w, &w.Pictures());
        EXPECT_EQ(Screen().FontList.at(1), "Arial");
        EXPECT_EQ(Screen().FontList.at(3), "Arial");
        EXPECT_EQ(Screen().FontList.at(2), "Courier New");
        Screen().Host = nullptr;
    }
    // Damaged files, mixed letter case.
    QFile svg(QString(ZELVORIN_SOURCE_DIR) + "/data/emfs/179.emf");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    Put("EMFS/179.emf", svg.readAll());
    Put("EMFS/kaputt.emf", "not a picture");
    Put("BGI7/RUDEV.TTF", "not a font");
    Put("BGI7/Filter.txt", "Texte|*.txt\r\n");
    Put("Wavs/_b.wav", "");
    Put("Wavs/_a.wav", "");
    Put("Wavs/x.wav", "");
    TForm_dos w([] {});
    w.LoadStartupFiles();
    ASSERT_EQ(w.Pictures().size(), 1u);
    EXPECT_EQ(w.Pictures()[0].name, "179");
    EXPECT_EQ(w.WavList(), (TextList{"wavs\\_a.wav", "wavs\\_b.wav"}));
    EXPECT_EQ(w.FilterList(), (TextList{"Texte|*.txt"}));
    EXPECT_TRUE(w.InstalledFonts().empty());
}

TEST_F(MainWindowTest, RecentFilesAreCutToTwentyAtTheEnd) {
    TextList entries;
    for (int i = 0; i < 25; ++i)
        entries.push_back("Diktate\\Text" + std::to_string(i) + ".txt");
    ASSERT_TRUE(SaveTextList(ProgramFolder() + "bgi7/filelist.txt", entries));
    {
        // Closed before the trainer's first start, the list was never read: it stays whole.
        TForm_dos w([] {});
    }
    EXPECT_EQ(ReadTextLines(ProgramFolder() + "bgi7/filelist.txt"), entries);
    {
        TForm_dos w([] {});
        w.LoadStartupFiles();
        EXPECT_EQ(w.RecentFiles().size(), 25u);
    }
    const auto saved = ReadTextLines(ProgramFolder() + "Bgi7/filelist.txt");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, TextList(entries.begin(), entries.begin() + 20));
    // Only one folder: "bgi7" and "Bgi7" are the same.
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"bgi7"});
}

TEST_F(MainWindowTest, ProgramFontsAreInstalledForTheRunAndNumbered) {
    const QString built = QString(ZELVORIN_PROGRAM_DIR) + "/bgi7/";
    for (const char* name : {"rudev.ttf", "qkdosva.TTF", "qkmathe.TTF", "lueckentext.TTF"}) {
        QFile f(built + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        Put(QString("bgi7/") + name, f.readAll());
    }
    TForm_dos w([] {});
    w.LoadStartupFiles();
    ASSERT_EQ(w.InstalledFonts().size(), 4u);
    InitScreen(&w, &w.Pictures());
    const QStringList& list = Screen().FontList;
    EXPECT_EQ(list.at(1), "RUDEV");
    EXPECT_EQ(list.at(3), "RUDEV");
    EXPECT_EQ(list.at(4), "AvantGarde Bk BT");
    EXPECT_EQ(list.at(5), "VA DER IV");
    EXPECT_EQ(list.size(), 8);
    Screen().Host = nullptr;
    w.close(); // uninstalls
    EXPECT_TRUE(w.InstalledFonts().empty());
}

} // namespace
