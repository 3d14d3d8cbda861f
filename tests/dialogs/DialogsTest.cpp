// The query dialog (height, placement, choosing, Escape) and the program-speed dialog (the
// track-bar mapping, the label, storing the factor).
#include "PrivateSettings.h"
#include "TestScreen.h"
#include "common/SettingsStore.h"
#include "dialogs/AskChoice.h"
#include "dialogs/DialogInstances.h"
#include "dialogs/SpeedDialog.h"
#include "dialogs/SpeedMapping.h"
#include "dialogs/TF_startsetup.h"
#include "dialogs/TForm_abfrage.h"
#include "screen/SpeedSetting.h"
#include "screen/TextScreen.h"
#include "screen/Waits.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Sets a German default locale for the scope so factors print with a decimal comma. On exit it
// sets the C locale, not whatever was set before.
struct GermanLocale {
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(QLocale::c()); }
};

// Up to position 20 each step is 0.1 (10 → 1,00), with larger steps above (21 → 3, 29 → 20, 50 →
// 440). Going back, a factor between two upper positions takes the higher one (15 → 29, 2.5 → 21).
// Factors past either end clamp to 0 or 50.
TEST(SpeedMapping, PositionsAndFactors) {
    GermanLocale german;
    struct {
        int position;
        const char* text;
    } cases[] = {{0, "0,00"},   {10, "1,00"},  {20, "2,00"},  {21, "3,00"},
                 {28, "10,00"}, {29, "20,00"}, {50, "440,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(SpeedSettingText(SpeedFactorForPosition(c.position)), c.text) << c.position;
    struct {
        double factor;
        int position;
    } back[] = {{15, 29},  {20, 29}, {440, 50}, {5000, 50}, {10, 28},
                {2.5, 21}, {2, 20},  {1, 10},   {0.04, 0},  {-3, 0}};
    for (const auto& c : back)
        EXPECT_EQ(PositionForSpeedFactor(c.factor), c.position) << c.factor;
}

// Runs `act` once the speed dialog is open: a timer of fixed length can fire while the dialog
// is still being prepared on a busy machine, and the dialog would then wait for ever.
void WhenTheSpeedDialogShows(std::function<void()> act) {
    // The timer re-arms every 10 ms until the dialog is visible, then runs act once. It fires from
    // the event loop the modal dialog runs.
    QTimer::singleShot(10, [act] {
        if (SpeedSetupDialog().isVisible())
            act();
        else
            WhenTheSpeedDialogShows(act);
    });
}

// A factor of 15 opens at position 29, whose label reads 20,00, not 15. Moving to 21 shows 3,00,
// and OK stores factor 3, turns speed on and writes "3,00" with a German comma.
TEST(SpeedDialog, OpensAtTheFactorsPositionAndStoresOnOk) {
    const PrivateSettings settings; // tests running beside this one keep their speed
    GermanLocale german;
    ImageHost host(800, 600);
    InitScreen(&host, nullptr);
    QWidget owner;
    CreateDialogs(&owner);
    SpeedFactor() = 15;
    SpeedActive() = false;
    WhenTheSpeedDialogShows([] {
        TF_startsetup& d = SpeedSetupDialog();
        EXPECT_EQ(d.Track_delay->value(), 29);
        EXPECT_EQ(d.Label_delay->text(), "20,00");
        d.Track_delay->setValue(21);
        EXPECT_EQ(d.Label_delay->text(), "3,00");
        d.accept();
    });
    // OpenSpeedDialog returns only once the dialog has closed, so the checks after it see what was
    // stored.
    OpenSpeedDialog();
    EXPECT_DOUBLE_EQ(SpeedFactor(), 3);
    EXPECT_TRUE(SpeedActive());
    EXPECT_EQ(ReadRegistryString("", "Allgemein", "Delay", ""), "3,00");
    // Escape cancels: nothing changes.
    WhenTheSpeedDialogShows([] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Only a key press is sent; the dialog closes without storing, so the factor stays 3.
        QApplication::sendEvent(&SpeedSetupDialog(), &esc);
    });
    OpenSpeedDialog();
    EXPECT_DOUBLE_EQ(SpeedFactor(), 3);
    WriteRegistryString("", "Allgemein", "Delay", "1");
    DestroyDialogs();
    // host is a local of this test, so the screen must not keep pointing at it afterwards.
    Screen().Host = nullptr;
}

// Every text of the speed dialog is spelt right and at least 16 pixels high, and fits the dialog.
TEST(SpeedDialog, TextsAreReadableAndFit) {
    TF_startsetup d;
    d.show();
    // Processing events after show gives the widgets their laid-out sizes and fonts before they
    // are measured.
    QApplication::processEvents();
    QStringList texts;
    for (const QWidget* w : d.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QPushButton*>(w);
        if (!label && !button)
            continue;
        texts << (label ? label->text() : button->text());
        EXPECT_GE(QFontInfo(w->font()).pixelSize(), 16) << texts.back().toStdString();
        // Each label's or button's rectangle, mapped into dialog coordinates, must lie wholly
        // inside the dialog.
        EXPECT_TRUE(d.rect().contains(QRect(w->mapTo(&d, QPoint(0, 0)), w->size())))
            << texts.back().toStdString();
        if (button) {
            // The button must be at least as wide as its text's advance in the button's own font.
            EXPECT_GE(button->width(),
                      QFontMetrics(button->font()).horizontalAdvance(button->text()))
                << texts.back().toStdString();
        }
    }
    EXPECT_TRUE(texts.contains("Abbrechen"));
    QDir().mkpath("test-output");
    // The picture goes to test-output below the working folder, for a look by eye.
    d.grab().save("test-output/speed-dialog.png");
}

// The owner is 1280 x 1024 at (100, 50), and placeOver makes the dialog place itself over it.
class QueryDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner.setGeometry(100, 50, 1280, 1024);
        dialog.placeOver = &owner;
    }
    // Sets items and offsets, then runs the modal dialog. 30 ms in, it records where the dialog
    // stands and runs act. It returns the dialog's tag, the chosen index, or -1 when nothing was
    // chosen.
    int Show(const QStringList& items, int x, int y, const std::function<void()>& act) {
        dialog.items = items;
        dialog.xOffset = x;
        dialog.yOffset = y;
        // Tied to the dialog, so a timer of a dialog that closed at once dies with the test.
        QTimer::singleShot(30, &dialog, [&] {
            shownAt = dialog.geometry();
            if (act)
                act();
        });
        dialog.exec();
        return dialog.tag;
    }
    QWidget owner;
    TForm_abfrage dialog;
    QRect shownAt;
};

TEST_F(QueryDialogTest, TwoItemsAreEightRowsShorterAndCentred) {
    const int tag =
        Show({"Hauptmen\u00fc", "Protokoll drucken"}, 0, 0, [&] { dialog.buttons[1]->click(); });
    EXPECT_EQ(tag, 1);
    // Each missing item takes 59 pixels off the full 613. With 2 items that is 613 - 472 = 141
    // high at a fixed 576 wide. Centring gives dx = 352 and dy = (1024 - 141) / 2 = 441, so the
    // top left is (452, 491).
    EXPECT_EQ(shownAt.height(), 613 - 8 * 59);
    EXPECT_EQ(shownAt.width(), 576);
    const int dx = (1280 - 576) / 2, dy = (1024 - shownAt.height()) / 2;
    EXPECT_EQ(shownAt.topLeft(), QPoint(100 + dx, 50 + dy));
    EXPECT_TRUE(dialog.buttons[1]->isVisibleTo(&dialog));
    // Only one button per item is shown.
    EXPECT_FALSE(dialog.buttons[2]->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.buttons[0]->text(), QString::fromUtf8("Hauptmenü"));
}

TEST_F(QueryDialogTest, OffsetsMoveByShareOfTheDistance) {
    struct {
        int x, y;
    } cases[] = {{200, 0}, {-200, -200}, {100, 50}};
    for (const auto& c : cases) {
        Show({"a", "b", "c"}, c.x, c.y, [&] { dialog.buttons[0]->click(); });
        const int h = 613 - 7 * 59;
        const int dx = (1280 - 576) / 2, dy = (1024 - h) / 2;
        // An offset of ±200 moves the dialog by its whole centring gap. With 3 items h = 200 and
        // dy = 412, so (100, 50) shifts by 100·352/200 = 176 and 50·412/200 = 103.
        EXPECT_EQ(shownAt.topLeft(), QPoint(100 + dx + c.x * dx / 200, 50 + dy + c.y * dy / 200))
            << c.x << "," << c.y;
    }
}

TEST_F(QueryDialogTest, EscapeClosesOnItsReleaseAfterAPress) {
    // Escape closes only on a release that follows a press: the lone release and the press both
    // leave it open. The tag is then -1.
    const int tag = Show({"a", "b"}, 0, 0, [&] {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &release); // a release alone does nothing
        EXPECT_TRUE(dialog.isVisible());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &press);
        EXPECT_TRUE(dialog.isVisible());
        QApplication::sendEvent(&dialog, &release);
    });
    EXPECT_EQ(tag, -1);
    // Keyboard: Down moves to the next button, Enter chooses it.
    const int chosen = Show({"a", "b"}, 0, 0, [&] {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &down);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
    });
    EXPECT_EQ(chosen, 1);
}

// Names as children type them: umlauts and quotes shown as they are, 200 characters shortened
// with "…" to the button and whole in its tooltip.
TEST_F(QueryDialogTest, LongAnswersEndInsideTheirButtons) {
    const QString quoted = QString::fromUtf8("Jörg \"Blitz\" O'Neill");
    // 200 copies of one non-ASCII character, far too wide for a button.
    const QString long200 = QString(200, QChar(0x00C4));
    Show({quoted, long200}, 0, 0, [&] { dialog.buttons[0]->click(); });
    EXPECT_EQ(dialog.buttons[0]->text(), quoted);
    // A text that fits needs no tooltip.
    EXPECT_TRUE(dialog.buttons[0]->toolTip().isEmpty());
    const QString shown = dialog.buttons[1]->text();
    // The shortened text ends in an ellipsis and stays at least 20 pixels narrower than the
    // button. The tooltip and items keep the whole name.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LE(dialog.buttons[1]->fontMetrics().horizontalAdvance(shown),
              dialog.buttons[1]->width() - 20);
    EXPECT_EQ(dialog.buttons[1]->toolTip(), long200);
    EXPECT_EQ(dialog.items[1], long200); // the answer is the whole name
}

TEST_F(QueryDialogTest, NoItemsClosesAtOnce) {
    // With no items the dialog closes at once with -1, and no action is needed.
    EXPECT_EQ(Show({}, 0, 0, nullptr), -1);
}

TEST(AskChoice, KeepsTheScreenIntact) {
    ImageHost host(800, 600);
    InitScreen(&host, nullptr);
    // Filling the screen with a colour first makes any mark the dialog left show up in the
    // comparison.
    TextBackground(3);
    ClrScr();
    const QImage before = host.BackStore().copy();
    QWidget owner;
    owner.setGeometry(0, 0, 800, 600);
    CreateDialogs(&owner);
    // A click on the third button, 30 ms after AskChoice opens the dialog, picks index 2.
    QTimer::singleShot(30, [] { QueryDialog().buttons[2]->click(); });
    EXPECT_EQ(AskChoice({"eins", "zwei", "drei"}, 20, 0, 0), 2);
    // The back store must match its copy from before the call exactly, so the dialog restores what
    // it covered.
    EXPECT_EQ(host.BackStore(), before);
    EXPECT_EQ(QueryDialog().color, QColor(0x30, 0x30, 0x60));
    DestroyDialogs();
    Screen().Host = nullptr;
}

} // namespace
