#include "history/RunHistory.h"

#include "FileSizeLimit.h"
#include "HistoryRows.h"
#include "PrivateSettings.h"
#include "ReadOnlyFolder.h"
#include "common/CodePage.h"
#include "common/ProgramPaths.h"
#include "common/SettingsStore.h"
#include "history/HistorySchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

class RunHistoryTest : public ::testing::Test {
  protected:
    QString Path() const { return dir_.filePath("verlauf.sqlite"); }
    QByteArray Bytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteBytes(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir_;
};

TEST_F(RunHistoryTest, RunWithLettersAndAwkwardNamesReadsBackExactly) {
    const QString longName = QString("Ä\"ö'ü ß").repeated(28) + "Jürgen";
    ASSERT_EQ(longName.size(), 202);
    const QStringList names = {"Jürgen Groß", "O'Brien \"Kalle\"", longName.left(200),
                               "Robert'); DROP TABLE runs;--", "Zoë 🐢"};
    {
        RunHistory history(Path(), {});
        ASSERT_TRUE(history.Usable()) << history.Error().toStdString();
        for (const QString& name : names) {
            RunRow row =
                MakeRun(name, 120, 130, 7,
                        {{"ß", 3, 1, 900}, {"\"", 1, 0, 400}, {"A", 20, 2, 5000}}, "diktat", "6");
            row.file = "Diktate/\"Frühling\" – Teil 2.txt";
            ASSERT_TRUE(history.Add(row)) << history.Error().toStdString();
            EXPECT_GT(row.id, 0);
        }
    }
    RunHistory again(Path(), {});
    const std::vector<RunRow> runs = again.Runs({.withChars = true});
    ASSERT_EQ(runs.size(), size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        const RunRow expected = MakeRun(names[i], 0);
        const RunRow& run = runs[i];
        EXPECT_EQ(run.learner, names[i]);
        EXPECT_EQ(run.trainer, "diktat");
        EXPECT_EQ(run.mode, "6");
        EXPECT_EQ(run.file, "Diktate/\"Frühling\" – Teil 2.txt");
        EXPECT_EQ(run.seconds, 60);
        EXPECT_EQ(run.keys, 130);
        EXPECT_EQ(run.wrong, 7);
        EXPECT_EQ(run.charactersPerMinute, 120);
        EXPECT_TRUE(run.started.isValid());
        ASSERT_EQ(run.chars.size(), 3u);
        EXPECT_EQ(run.chars[0].character, "\"");
        EXPECT_EQ(run.chars[1].character, "A");
        EXPECT_EQ(run.chars[1].right, 20);
        EXPECT_EQ(run.chars[1].wrong, 2);
        EXPECT_EQ(run.chars[1].rightMs, 5000);
        EXPECT_EQ(run.chars[2].character, "ß");
    }
    EXPECT_EQ(again.Learners().size(), size_t(names.size()));
    // The start time comes back as the same moment, to the millisecond.
    RunHistory history(Path(), {});
    RunRow row = MakeRun("Zeit", 50);
    row.started = QDateTime(QDate(2026, 7, 1), QTime(14, 3, 9, 417), Qt::LocalTime);
    ASSERT_TRUE(history.Add(row));
    EXPECT_EQ(history.Runs({.learner = "Zeit"}).at(0).started, row.started);

    // A letter drill names no file: a row with untouched texts is stored with empty ones.
    RunRow bare;
    bare.learner = "Ohne Datei";
    bare.started = QDateTime::currentDateTime();
    ASSERT_TRUE(history.Add(bare)) << history.Error().toStdString();
    EXPECT_EQ(history.Runs({.learner = "Ohne Datei"}).at(0).file, "");
}

TEST_F(RunHistoryTest, QueriesFilterByLearnerTrainerModeAndKeepTheLatestOldestFirst) {
    RunHistory history(Path(), {});
    for (int i = 1; i <= 6; ++i) {
        RunRow finger = MakeRun("Lea", 100 + i, 100, 0, {{"e", 10, i, 100 * i}});
        RunRow keyboard = MakeRun("Lea", 200 + i, 100, 0, {{"e", 1, 0, 10}}, "tastatur", "2");
        RunRow other = MakeRun("Ben", 300 + i);
        ASSERT_TRUE(history.Add(finger) && history.Add(keyboard) && history.Add(other));
    }
    auto speeds = [](const std::vector<RunRow>& runs) {
        std::vector<int> values;
        for (const RunRow& run : runs)
            values.push_back(run.charactersPerMinute);
        return values;
    };
    EXPECT_EQ(speeds(history.Runs({.learner = "Lea", .trainer = "finger"})),
              (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(speeds(history.Runs({.learner = "Lea", .lastRuns = 3})),
              (std::vector<int>{205, 106, 206}));
    EXPECT_EQ(speeds(history.Runs({.mode = "2"})).size(), 6u);
    EXPECT_EQ(history.Runs({}).size(), 18u);
    EXPECT_TRUE(history.Runs({.learner = "Niemand"}).empty());
    EXPECT_EQ(history.Learners(), (std::vector<QString>{"Ben", "Lea"}));

    // Letters of the latest two finger runs only: wrong 5 + 6, time 500 + 600.
    const std::vector<CharCount> totals = history.LetterTotals("Lea", "finger", 2);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0].character, "e");
    EXPECT_EQ(totals[0].right, 20);
    EXPECT_EQ(totals[0].wrong, 11);
    EXPECT_EQ(totals[0].rightMs, 1100);
    // All trainers, all runs.
    const std::vector<CharCount> all = history.LetterTotals("Lea", "", 0);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].right, 66);
    EXPECT_EQ(all[0].wrong, 21);
}

TEST_F(RunHistoryTest, ClassOverviewComparesTheLastFiveRunsWithTheFiveBefore) {
    RunHistory history(Path(), {});
    for (int i = 0; i < 12; ++i) {
        // Runs 3..7 (the five before) at 100 cpm and 80 %, runs 8..12 at 150 cpm and 95 %.
        const bool recent = i >= 7;
        std::vector<CharCount> letters = {
            {"x", 20, 10, 4000}, {"y", 20, 10, 8000}, {"k", 30, 0, 9000}};
        if (i == 11)
            letters.push_back({"q", 2, 2, 100});
        RunRow row = MakeRun("Mia", recent ? 150 : 100, 100, recent ? 5 : 20, letters);
        ASSERT_TRUE(history.Add(row));
    }
    RunRow single = MakeRun("Tom", 90, 50, 0, {});
    ASSERT_TRUE(history.Add(single));

    const std::vector<LearnerOverview> overview = history.ClassOverview();
    ASSERT_EQ(overview.size(), 2u);
    const LearnerOverview& mia = overview[0];
    EXPECT_EQ(mia.learner, "Mia");
    EXPECT_EQ(mia.runs, 12);
    EXPECT_EQ(mia.lastRun.charactersPerMinute, 150);
    EXPECT_DOUBLE_EQ(mia.speedNow, 150);
    EXPECT_DOUBLE_EQ(mia.speedBefore, 100);
    EXPECT_DOUBLE_EQ(mia.accuracyNow, 95);
    EXPECT_DOUBLE_EQ(mia.accuracyBefore, 80);
    // Equal error rates: the slower letter first; "q" has too few keys to count.
    EXPECT_EQ(mia.weakestLetters, (std::vector<QString>{"y", "x", "k"}));
    const LearnerOverview& tom = overview[1];
    EXPECT_EQ(tom.runs, 1);
    EXPECT_DOUBLE_EQ(tom.speedNow, 90);
    EXPECT_DOUBLE_EQ(tom.speedBefore, 0);
    EXPECT_TRUE(tom.weakestLetters.empty());
}

TEST_F(RunHistoryTest, RenamedAndRemovedLearnersTakeTheirLettersAlong) {
    RunHistory history(Path(), {});
    RunRow a = MakeRun("Paula", 100), b = MakeRun("Jonas", 120);
    ASSERT_TRUE(history.Add(a) && history.Add(b));
    ASSERT_TRUE(history.RenameLearner("Paula", "Paula Müller-Lüdenscheidt"));
    EXPECT_EQ(history.Learners(), (std::vector<QString>{"Jonas", "Paula Müller-Lüdenscheidt"}));
    EXPECT_EQ(history.LetterTotals("Paula Müller-Lüdenscheidt", "", 0).size(), 2u);
    EXPECT_FALSE(history.RenameLearner("Jonas", "  "));
    EXPECT_FALSE(history.Error().isEmpty());

    ASSERT_TRUE(history.RemoveLearner("Jonas"));
    EXPECT_EQ(history.Learners(), (std::vector<QString>{"Paula Müller-Lüdenscheidt"}));
    RawFile raw(Path());
    EXPECT_EQ(raw.Value("SELECT COUNT(*) FROM run_letters").toInt(), 2);
}

TEST_F(RunHistoryTest, SchemaIsMigratedFromAnEmptyFileAndANewerOneIsLeftAlone) {
    WriteBytes(Path(), {});
    {
        RunHistory history(Path(), {});
        ASSERT_TRUE(history.Usable()) << history.Error().toStdString();
        EXPECT_TRUE(history.TakeNotice().isEmpty());
        RunRow row = MakeRun("Ida", 80);
        ASSERT_TRUE(history.Add(row));
    }
    {
        RawFile raw(Path());
        EXPECT_EQ(raw.Value("PRAGMA user_version").toInt(), kHistorySchemaVersion);
        ASSERT_TRUE(raw.Exec("PRAGMA user_version = 99"));
    }
    RunHistory newer(Path(), {});
    EXPECT_TRUE(newer.Usable());
    EXPECT_EQ(newer.Runs({}).size(), 1u);
    RawFile raw(Path());
    EXPECT_EQ(raw.Value("PRAGMA user_version").toInt(), 99);
}

TEST_F(RunHistoryTest, DamagedFileIsMovedAsideOnceAndANewOneStarted) {
    QByteArray real;
    {
        RunHistory history(dir_.filePath("real.sqlite"), {});
        std::vector<CharCount> letters;
        for (int i = 0; i < 60; ++i)
            letters.push_back({QString("Buchstabe %1").arg(i), i, 1, 10});
        for (int i = 0; i < 30; ++i) {
            RunRow row = MakeRun("Emil", i, 100, 5, letters);
            ASSERT_TRUE(history.Add(row));
        }
    }
    real = Bytes(dir_.filePath("real.sqlite"));
    ASSERT_GT(real.size(), 8192);
    const std::pair<const char*, QByteArray> cases[] = {
        {"garbage", QByteArray(5000, '\x5a')},
        {"cut after the header page", real.left(4096)},
        {"cut at a later page", real.left(real.size() / 4096 * 3 / 4 * 4096)},
        {"cut inside the header", real.left(50)},
        {"header overwritten", QByteArray(100, '\0') + real.mid(100)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        WriteBytes(Path() + ".defekt", "an older damaged file");
        WriteBytes(Path(), bytes);
        RunHistory history(Path(), {});
        ASSERT_TRUE(history.Usable()) << history.Error().toStdString();
        const QString notice = history.TakeNotice();
        EXPECT_TRUE(notice.contains("beschädigt")) << notice.toStdString();
        EXPECT_TRUE(notice.contains("verlauf.sqlite.defekt")) << notice.toStdString();
        EXPECT_TRUE(history.TakeNotice().isEmpty());
        EXPECT_EQ(Bytes(Path() + ".defekt"), bytes);
        EXPECT_TRUE(history.Runs({}).empty());
        RunRow row = MakeRun("Neu", 10);
        EXPECT_TRUE(history.Add(row));
        EXPECT_EQ(history.Runs({}).size(), 1u);
    }
    // A folder in the file's place cannot be opened at all.
    ASSERT_TRUE(QFile::remove(Path()) && QFile::remove(Path() + ".defekt"));
    ASSERT_TRUE(QDir().mkpath(Path() + "/drin"));
    RunHistory history(Path(), {});
    ASSERT_TRUE(history.Usable()) << history.Error().toStdString();
    EXPECT_FALSE(history.TakeNotice().isEmpty());
    EXPECT_TRUE(QFileInfo(Path() + ".defekt/drin").isDir());
    RunRow row = MakeRun("Neu", 10);
    EXPECT_TRUE(history.Add(row));
}

TEST_F(RunHistoryTest, DamageFoundWhileWritingMovesTheFileAsideAndKeepsTheRun) {
    RunHistory history(Path(), {});
    RunRow first = MakeRun("Ole", 10);
    ASSERT_TRUE(history.Add(first));
    {
        // The run reaches the file proper, where the damage below can hit it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "checkpoint");
        db.setDatabaseName(Path());
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    QSqlDatabase::removeDatabase("checkpoint");
    // Another program (or the disk) ruins the file while this one has it open.
    WriteBytes(Path(), QByteArray(20000, '\x7f'));
    RunRow row = MakeRun("Ole", 20);
    ASSERT_TRUE(history.Add(row)) << history.Error().toStdString();
    EXPECT_FALSE(history.TakeNotice().isEmpty());
    ASSERT_EQ(history.Runs({}).size(), 1u);
    EXPECT_EQ(history.Runs({}).at(0).charactersPerMinute, 20);
}

TEST_F(RunHistoryTest, FullDiskLosesNoEarlierRun) {
    {
        RunHistory history(Path(), {});
        for (int i = 0; i < 5; ++i) {
            RunRow row = MakeRun("Lina", 100 + i);
            ASSERT_TRUE(history.Add(row));
        }
        std::vector<CharCount> many;
        for (int i = 0; i < 2000; ++i)
            many.push_back({QString("Zeichen %1").arg(i), i, 1, 10});
        RunRow big = MakeRun("Lina", 999, 100, 5, many);
        {
            const FileSizeLimit full(QFileInfo(Path()).size());
            EXPECT_FALSE(history.Add(big));
        }
        EXPECT_TRUE(history.Error().startsWith("Der Lauf konnte nicht"))
            << history.Error().toStdString();
        EXPECT_TRUE(history.TakeNotice().isEmpty());
        EXPECT_EQ(history.Runs({}).size(), 5u);
        RunRow next = MakeRun("Lina", 106);
        EXPECT_TRUE(history.Add(next)) << history.Error().toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path() + ".defekt"));
    RunHistory again(Path(), {});
    const std::vector<RunRow> runs = again.Runs({.withChars = true});
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs.back().charactersPerMinute, 106);
    for (const RunRow& run : runs)
        EXPECT_EQ(run.chars.size(), 2u);
}

TEST_F(RunHistoryTest, TwoWritersAtOnceLoseNothing) {
    { RunHistory make(Path(), {}); }
    constexpr int kRuns = 40;
    auto writer = [&](const QString& learner, bool* ok) {
        RunHistory history(Path(), {});
        *ok = history.Usable();
        for (int i = 0; i < kRuns && *ok; ++i) {
            RunRow row = MakeRun(learner, i);
            *ok = history.Add(row);
        }
    };
    bool firstOk = false, secondOk = false;
    std::thread first(writer, "Erste", &firstOk);
    std::thread second(writer, "Zweite", &secondOk);
    first.join();
    second.join();
    EXPECT_TRUE(firstOk);
    EXPECT_TRUE(secondOk);
    RunHistory history(Path(), {});
    EXPECT_EQ(history.Runs({.learner = "Erste"}).size(), size_t(kRuns));
    {
        // On a local disk the file keeps a write-ahead log, so a run waits for the disk once.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "journal-mode");
        db.setDatabaseName(Path());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("PRAGMA journal_mode") && query.next());
        EXPECT_EQ(query.value(0).toString(), "wal");
    }
    QSqlDatabase::removeDatabase("journal-mode");
    EXPECT_EQ(history.Runs({.learner = "Zweite"}).size(), size_t(kRuns));
    EXPECT_EQ(history.LetterTotals("Zweite", "", 0).at(0).right, 10 * kRuns);
}

TEST_F(RunHistoryTest, AFolderThatTakesNoFileGivesAReasonAndNoRun) {
    const QString folder = dir_.filePath("gesperrt");
    ASSERT_TRUE(QDir().mkpath(folder));
    const ReadOnlyFolder readOnly(folder);
    if (readOnly.writable())
        GTEST_SKIP() << "the folder takes files despite its permissions";
    RunHistory history(folder + "/verlauf.sqlite", {});
    EXPECT_FALSE(history.Usable());
    EXPECT_TRUE(history.Error().contains("Verlauf")) << history.Error().toStdString();
    RunRow row = MakeRun("Kai", 10);
    EXPECT_FALSE(history.Add(row));
    EXPECT_TRUE(history.Runs({}).empty());
}

TEST(RunHistoryPlaces, LocalFileInTheUsersDataFolderAndServerFromEnvironmentOrSettings) {
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    EXPECT_EQ(RunHistory::LocalPath(),
              data.path() + "/Q.K./" + FromWindows1252(ProgramName()) + "/verlauf.sqlite");
    {
        RunHistory history;
        EXPECT_TRUE(history.Usable());
        EXPECT_TRUE(QFile::exists(RunHistory::LocalPath()));
    }
    qputenv("XDG_DATA_HOME", oldData);

    qunsetenv("ZELVORIN_DATABASE");
    // Other tests open the history meanwhile: the address is for this test alone.
    const PrivateSettings settings;
    WriteRegistryString("", "Verlauf", "Datenbank", " postgresql://lehrer@schule:5432/klasse ");
    EXPECT_EQ(RunHistory::ConfiguredServer(), "postgresql://lehrer@schule:5432/klasse");
    qputenv("ZELVORIN_DATABASE", "postgresql://kind@%2Ftmp%2Fx/verlauf");
    EXPECT_EQ(RunHistory::ConfiguredServer(), "postgresql://kind@%2Ftmp%2Fx/verlauf");
    qunsetenv("ZELVORIN_DATABASE");
    WriteRegistryString("", "Verlauf", "Datenbank", "");
    EXPECT_TRUE(RunHistory::ConfiguredServer().isEmpty());
}

} // namespace
