// The learners of the settings store: the login name until another is added, names of any
// kind kept exactly, and the changes the options make to the list.
#include "trainer/Learners.h"
#include "PrivateSettings.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Names = std::vector<QString>;

const QString Umlauts = QString::fromUtf8("Jörg Müßig-Ärmel");
const QString Quotes = QString::fromUtf8("Anna \"Nanni\" O'Neill; 100% sicher, ja");
const QString Long = QString(199, QChar(0x00E4)) + QStringLiteral("z"); // 200 characters
const QString Foreign = QString::fromUtf8("Łukasz 😀");

// The settings file of these tests lives in a folder of their own.
class LearnerSettings : public ::testing::Test {
  protected:
    const PrivateSettings settings_;
};

TEST_F(LearnerSettings, TheLoginNameUntilLearnersAreStored) {
    EXPECT_EQ(ReadLearners(), Names{LoginName()});
    EXPECT_FALSE(LoginName().isEmpty());
    const Names names = {Umlauts, Quotes, Long, Foreign};
    WriteLearners(names);
    EXPECT_EQ(ReadLearners(), names);
    WriteLearners({});
    EXPECT_EQ(ReadLearners(), Names{LoginName()});
    EXPECT_FALSE(ReadWeightedDrills()); // off unless turned on
    WriteWeightedDrills(true);
    EXPECT_TRUE(ReadWeightedDrills());
    WriteWeightedDrills(false);
    EXPECT_FALSE(ReadWeightedDrills());
}

TEST(Learners, StoredFormKeepsEveryName) {
    const Names names = {Umlauts, Quotes, Long, Foreign, QStringLiteral("a;b%3B")};
    EXPECT_EQ(DecodeLearners(EncodeLearners(names)), names);
    // A hand-edited entry: blanks at the ends go, empty and repeated names too.
    EXPECT_EQ(DecodeLearners("  Max ;;max;Eva"), (Names{"Max", "Eva"}));
    EXPECT_EQ(DecodeLearners(""), Names{});
}

TEST(Learners, AddRenameAndRemove) {
    const Names two = {"Max", Umlauts};
    struct {
        const char* name;
        LearnerChange change;
        Names learners;
        bool refused;
    } cases[] = {
        {"add", AddLearner(two, "  Eva "), {"Max", Umlauts, "Eva"}, false},
        {"add a 200-character name", AddLearner(two, Long), {"Max", Umlauts, Long}, false},
        {"add a longer one cut", AddLearner(two, Long + "xyz"), {"Max", Umlauts, Long}, false},
        {"add empty", AddLearner(two, "   "), two, true},
        {"add taken, other case", AddLearner(two, "MAX"), two, true},
        {"rename", RenameLearner(two, "Max", Quotes), {Quotes, Umlauts}, false},
        {"rename to its own other case", RenameLearner(two, "Max", "MAX"), {"MAX", Umlauts}, false},
        {"rename to a taken name", RenameLearner(two, "Max", Umlauts), two, true},
        {"rename to nothing", RenameLearner(two, "Max", ""), two, true},
        {"rename someone unknown", RenameLearner(two, "Eva", "Ida"), two, true},
        {"remove", RemoveLearner(two, Umlauts), {"Max"}, false},
        {"remove the last", RemoveLearner({"Max"}, "Max"), {"Max"}, true},
        {"remove someone unknown", RemoveLearner(two, "Eva"), two, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.change.learners, c.learners);
        EXPECT_EQ(!c.change.problem.isEmpty(), c.refused) << c.change.problem.toStdString();
    }
}

} // namespace
