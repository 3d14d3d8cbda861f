// The main window with a real (offscreen) window: starting the trainer after the first paint,
// close and resize while it runs, key and mouse routing, the inactivity banner, start-up files.
#include "Messages.h"
#include "StartupFiles.h"
#include "TForm_dos.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/SettingsStore.h"
#include "common/TextList.h"
#include "screen/AbortError.h"
#include "screen/KeyInput.h"
#include "screen/ScreenSnapshots.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"
#include "screen/Waits.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // An umlaut and mixed case in the program folder's path.
        folder = dir.path() + "/Übungs Ordner/";
        QDir().mkpath(folder);
        SetProgramFolder(SystemPath(folder));
        QApplication::setQuitOnLastWindowClosed(false);
        KeyBuffer().clear();
        TForm_dos::RestartBlocked() = false;
        TForm_dos::MouseToKeyHook() = nullptr;
        TForm_dos::SpeedDialogHook() = nullptr;
        DataFolder() = "Bgi7";
    }
    void TearDown() override {
        SetProgramFolder("");
        KeyBuffer().clear();
        AbortRequested() = false;
        TForm_dos::MouseToKeyHook() = nullptr;
        TForm_dos::SpeedDialogHook() = nullptr;
    }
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
    QTemporaryDir dir;
    QString folder;
};

TEST_F(MainWindowTest, CloseWhileTheTrainerRunsBecomesEscape) {
    std::vector<int> keys;
    int runs = 0;
    TForm_dos w([&] {
        ++runs;
        EXPECT_TRUE(w.Painted());
        for (;;) {
            const int k = ReadKey();
            keys.push_back(k);
            if (k == 27)
                return;
        }
    });
    w.ShowOnMonitor();
    EXPECT_TRUE(w.StartPending());
    QTimer::singleShot(30, [&] {
        KeyBuffer() += "a";
        EXPECT_FALSE(w.close()); // refused while the trainer runs
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 5000));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(keys, (std::vector<int>{27})); // last in, first out: the Escape first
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
    int speedDialogs = 0;
    TForm_dos::SpeedDialogHook() = [&] { ++speedDialogs; };
    TForm_dos w([] {});
    Screen().AnsiTexts = true;
    SendKey(&w, Qt::Key_F10, "");
    EXPECT_EQ(speedDialogs, 1);
    EXPECT_TRUE(KeyBuffer().empty());
    SendKey(&w, Qt::Key_F11, "");
    EXPECT_EQ(KeyBuffer(), "\x85");
    EXPECT_TRUE(ExtendedKey());
    KeyBuffer().clear();
    SendKey(&w, Qt::Key_Adiaeresis, QString::fromUtf8("ä"));
    SendKey(&w, Qt::Key_Return, "\r");
    SendKey(&w, Qt::Key_Delete, QString(QChar(0x7F))); // a special key, not a character
    EXPECT_EQ(KeyBuffer(), "\xE4\rS");
    KeyBuffer().clear();
    // A lone Shift is no key; Alt combinations are not the trainer's.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(&w, &shift);
    EXPECT_FALSE(KeyPressed());
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(&w, &alt);
    SendKey(&w, Qt::Key_X, "x", Qt::AltModifier);
    SendKey(&w, Qt::Key_Up, "", Qt::AltModifier);
    EXPECT_TRUE(KeyBuffer().empty());
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(&w, &altUp);
    SendKey(&w, Qt::Key_X, "x");
    EXPECT_EQ(KeyBuffer(), "x");
}

TEST_F(MainWindowTest, OnlyAStillClickBecomesAKey) {
    std::vector<QPoint> asked;
    TForm_dos::MouseToKeyHook() = [&](int x, int y) {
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
            slot4 = ScreenSlot(4) != nullptr;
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

TEST_F(MainWindowTest, SpeedFactorComesFromTheSettings) {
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
        TForm_dos w([] {});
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

namespace {
TEST(Help, WithoutAHelpPageNothingOpens) {
    QTemporaryDir dir;
    SetProgramFolder(dir.path().toStdString() + "/");
    EXPECT_FALSE(ShowHelp("Index"));
    SetProgramFolder("");
}
} // namespace
