// The learners' window of the options: names added, renamed and removed in the settings, the
// runs renamed and removed with them, the weighting switch kept; and "Wer übt?" paged for many.
#include "trainer/LearnerDialog.h"
#include "PrivateSettings.h"
#include "history/RunHistory.h"
#include "shell/ResetProgramState.h"
#include "trainer/Learners.h"
#include "trainer/TrainerState.h"

#include <QCheckBox>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LearnerDialogTest : public ::testing::Test {
  protected:
    const PrivateSettings settings_; // the settings of this test only
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        Trainer().history = std::make_shared<RunHistory>(dir.path() + "/verlauf.sqlite", "");
        ASSERT_TRUE(Trainer().history->Usable());
    }
    void TearDown() override { ResetProgramState(); }
    void AddRun(const QString& learner) {
        RunRow row;
        row.learner = learner;
        row.trainer = "finger";
        row.mode = "1";
        row.file = QStringLiteral(""); // a drill names no file
        row.started = QDateTime::currentDateTime();
        row.keys = 10;
        ASSERT_TRUE(Trainer().history->Add(row)) << Trainer().history->Error().toStdString();
    }
    int RunsOf(const QString& learner) {
        RunQuery q;
        q.learner = learner;
        return static_cast<int>(Trainer().history->Runs(q).size());
    }
    QTemporaryDir dir;
};

TEST_F(LearnerDialogTest, NamesAndTheirRunsChangeTogether) {
    const QString login = LoginName();
    const QString jorg = QString::fromUtf8("Jörg \"der Schnelle\" O'Brien");
    AddRun(login);
    AddRun(login);
    LearnerDialog dialog;
    EXPECT_EQ(dialog.Shown(), QStringList{login});
    EXPECT_EQ(dialog.Add(jorg), "");
    EXPECT_EQ(dialog.Shown(), (QStringList{login, jorg}));
    EXPECT_EQ(ReadLearners(), (std::vector<QString>{login, jorg}));
    EXPECT_FALSE(dialog.Add(jorg.toUpper()).isEmpty()); // taken
    // Renaming the one who practises: settings, runs and the current learner follow.
    Trainer().learner = login;
    EXPECT_EQ(dialog.Rename(login, "  Mia "), "");
    EXPECT_EQ(ReadLearners(), (std::vector<QString>{"Mia", jorg}));
    EXPECT_EQ(RunsOf("Mia"), 2);
    EXPECT_EQ(RunsOf(login), 0);
    EXPECT_EQ(Trainer().learner, "Mia");
    AddRun(jorg);
    EXPECT_EQ(dialog.Remove(jorg), "");
    EXPECT_EQ(RunsOf(jorg), 0);
    EXPECT_EQ(RunsOf("Mia"), 2);
    EXPECT_EQ(dialog.Shown(), QStringList{"Mia"});
    EXPECT_FALSE(dialog.Remove("Mia").isEmpty()); // the last one stays
    EXPECT_EQ(RunsOf("Mia"), 2);
    // The switch is off at first and kept.
    EXPECT_FALSE(dialog.WeightedSwitch()->isChecked());
    dialog.WeightedSwitch()->setChecked(true);
    EXPECT_TRUE(ReadWeightedDrills());
    EXPECT_TRUE(LearnerDialog().WeightedSwitch()->isChecked());
    // For a look by eye.
    dialog.Add(QString(200, QChar(0x00DC)));
    QDir().mkpath("test-output");
    dialog.grab().save("test-output/learner-dialog.png");
}

TEST(LearnerChoice, ManyLearnersArePagedNineAtATime) {
    std::vector<QString> names;
    for (int i = 1; i <= 20; ++i)
        names.push_back(QString::number(i));
    bool more = true;
    EXPECT_EQ(LearnerChoicePage({"a", "b"}, 0, more), (std::vector<QString>{"a", "b"}));
    EXPECT_FALSE(more);
    const std::vector<QString> ten(names.begin(), names.begin() + 10);
    EXPECT_EQ(LearnerChoicePage(ten, 3, more), ten); // ten fit the buttons
    EXPECT_FALSE(more);
    EXPECT_EQ(LearnerChoicePage(names, 0, more).front(), "1");
    EXPECT_TRUE(more);
    EXPECT_EQ(LearnerChoicePage(names, 0, more).size(), 9u);
    EXPECT_EQ(LearnerChoicePage(names, 2, more), (std::vector<QString>{"19", "20"}));
    EXPECT_EQ(LearnerChoicePage(names, 3, more).front(), "1"); // round again
}

} // namespace
