// A run typed in the trainer goes into the learner history, one row per mode; the result screen
// compares it with the earlier runs or tells why it was not kept; drills weighted by the
// learner's mistakes ask the weak letters more often.
#include "ModesFixture.h"
#include "PrivateSettings.h"
#include "dialogs/DialogInstances.h"
#include "dialogs/TForm_abfrage.h"
#include "history/RunHistory.h"
#include "trainer/Learners.h"
#include "trainer/RunTraining.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {

class LearnerRunTest : public ModesFixture {
  protected:
    const PrivateSettings settings_; // the settings of this test only
    void SetUp() override {
        ModesFixture::SetUp();
        Trainer().history = std::make_shared<RunHistory>(dir.path() + "/verlauf.sqlite", "");
    }
    void TearDown() override {
        DestroyDialogs();
        ModesFixture::TearDown();
    }
    // The result screen's question is answered with "Hauptmenü" once the screen is read.
    void ReadResultScreen() {
        auto* timer = new QTimer(&timers);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            auto* dialog = qobject_cast<TForm_abfrage*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            rows.clear();
            for (int r = 1; r <= 25; ++r)
                rows.push_back(CellRowText(r) + std::string(80, ' '));
            if (!screenshot.isEmpty())
                Screenshot(screenshot);
            dialog->buttons[0]->click();
            timer->stop();
            timer->deleteLater();
        });
        timer->start();
    }
    // Types `letters` drill letters of each mode (a wrong key first where wrongFirst), then
    // Escape; the last mode is followed by Escape in the menu.
    void TypeDrills(std::vector<char> modes, int letters, bool wrongFirst = false) {
        int typed = 0;
        std::size_t mode = 0;
        bool wrongDone = !wrongFirst;
        onWait = [=, this]() mutable {
            if (!script.empty())
                return;
            if (typed < letters) {
                const auto expected = static_cast<char>(Trainer().unit.expected);
                if (!wrongDone) {
                    wrongDone = true;
                    Type({Ch(expected == 'A' ? 'S' : 'A')});
                    return;
                }
                ++typed;
                Type({Ch(expected)});
                return;
            }
            typed = 0;
            wrongDone = !wrongFirst;
            if (++mode < modes.size())
                Type({Ch(27), Ch(modes[mode]), Ch(modes[mode])});
            else
                Type({Ch(27), Ch(27)});
        };
        Type({Ch(modes[0]), Ch(modes[0])});
        ReadResultScreen();
        RunTraining();
    }
    std::vector<RunRow> Stored() {
        RunQuery q;
        q.withChars = true;
        return Trainer().history->Runs(q);
    }
    QObject timers;
    std::vector<std::string> rows;
    QString screenshot;
};

TEST_F(LearnerRunTest, EachModeIsStoredAndTheNextRunIsCompared) {
    TypeDrills({'1', '2'}, 6, true);
    auto runs = Stored();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].learner, LoginName());
    EXPECT_EQ(runs[0].trainer, "tastatur");
    EXPECT_EQ(runs[0].mode, "1");
    EXPECT_EQ(runs[0].keys, 7);
    EXPECT_EQ(runs[0].wrong, 1);
    EXPECT_EQ(runs[1].mode, "2");
    EXPECT_EQ(runs[1].keys, 7);
    int letters = 0;
    for (const auto& c : runs[1].chars)
        letters += c.right + c.wrong;
    EXPECT_EQ(letters, 7);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_EQ(rows[2].substr(0, 43), " Dein erster Lauf in diesem Trainingsmodus ");

    // Mode 1 again, now without a wrong key.
    screenshot = "learner-run-compared-1920x1080";
    TypeDrills({'1'}, 6);
    runs = Stored();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].mode, "1");
    EXPECT_EQ(runs[2].wrong, 0);
    const std::string compared = rows[2].substr(0, rows[2].find_last_not_of(' ') + 1);
    EXPECT_TRUE(compared.ends_with("o genau wie noch nie!")) << compared;
    EXPECT_EQ(rows[24].find_first_not_of(' '), std::string::npos) << "no message";
}

TEST_F(LearnerRunTest, ARunThatCannotBeStoredSaysSoAndStillShowsItsResult) {
    host.SetSize(1280, 1024);
    InitScreen(&host, nullptr);
    InitGraphDefault(0, 0, ProgramFolder() + "bgi7");
    // The history's folder is a file: nothing can be stored there.
    ASSERT_TRUE(Write("blocked", "x"));
    Trainer().history = std::make_shared<RunHistory>(dir.path() + "/blocked/verlauf.sqlite", "");
    screenshot = "learner-run-not-stored-1280x1024";
    TypeDrills({'1'}, 3);
    ASSERT_EQ(rows.size(), 25u);
    EXPECT_TRUE(rows[0].starts_with(" Super!  3 Anschl\xE4ge")) << rows[0];
    EXPECT_TRUE(rows[24].starts_with(" Der Lauf wurde nicht gespeichert: ")) << rows[24];
    EXPECT_EQ(Trainer().record.keysJudged, 3);
}

// With the option on, the drill asks the letters the learner often gets wrong more often; off,
// it draws as always (the engine's own tests keep the draw).
TEST_F(LearnerRunTest, WeightedDrillsAskTheWeakLettersMoreOften) {
    RunRow past;
    past.learner = LoginName();
    past.trainer = "finger";
    past.mode = "1";
    past.file = QStringLiteral(""); // a drill names no file
    past.started = QDateTime::currentDateTime();
    past.keys = 50;
    past.wrong = 45;
    CharCount k;
    k.character = "K";
    k.right = 5;
    k.wrong = 45;
    past.chars = {k};
    ASSERT_TRUE(Trainer().history->Add(past));

    const auto countOf = [](char c) {
        return Trainer().record.charStats[static_cast<size_t>(CharStatRow(c))].correct;
    };
    Trainer().random.seed(99u);
    TypeDrills({'1'}, 250);
    const int evenK = countOf('K'), evenL = countOf('L');
    EXPECT_TRUE(Trainer().drillWeights.empty());

    WriteWeightedDrills(true);
    Trainer().random.seed(99u);
    TypeDrills({'1'}, 250);
    const int weightedK = countOf('K'), weightedL = countOf('L');
    EXPECT_EQ(Trainer().drillWeights.size(), 10u);
    EXPECT_LT(evenK, 2 * evenL) << evenK << " K against " << evenL << " L";
    EXPECT_GT(weightedK, 2 * weightedL) << weightedK << " K against " << weightedL << " L";
    EXPECT_GT(weightedL, 0);
}

} // namespace
