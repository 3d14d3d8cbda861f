/*
 * Tests RunHistory against a private PostgreSQL server: runs added on several "PCs", each with a
 * local SQLite file of its own, go straight to the server when it answers. When the server is
 * stopped, unreachable, locked, silent or drops the connection, they wait in the local file, and
 * SendPending later delivers them exactly once. The fixture gives each named PC its file under one
 * temporary folder and counts server rows through server_, while RawFile reads a local file past
 * RunHistory.
 */
#include "history/RunHistory.h"

#include "HistoryRows.h"
#include "PrivatePostgresServer.h"
#include "history/HistorySchema.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

class RunHistoryServerTest : public ::testing::Test {
  protected:
    // Each "PC" of the class has a local file of its own.
    QString LocalFile(const QString& pc = "pc1") const {
        // Each PC gets its own subfolder of dir_, so two RunHistory objects never share a local
        // file.
        return dir_.filePath(pc + "/verlauf.sqlite");
    }
    // The condition is pasted into the SQL as it stands; the default "TRUE" counts every run.
    int ServerRuns(const QString& where = "TRUE") {
        return server_.Value("SELECT COUNT(*) FROM runs WHERE " + where).toInt();
    }

    QTemporaryDir dir_;
    PrivatePostgresServer server_;
};

TEST_F(RunHistoryServerTest, PcsOfAClassWriteToTheServerAndReadFromIt) {
    START_PRIVATE_POSTGRES(server_);
    // Two PCs start at once on an empty database: the tables are made once.
    constexpr int kRuns = 15;
    // Each thread opens its own RunHistory and stops at the first failure; a PendingCount above 0
    // would mean a run was kept locally instead of reaching the server.
    auto pc = [&](const QString& name, const QString& learner, QString* error) {
        RunHistory history(LocalFile(name), server_.Address());
        for (int i = 0; i < kRuns && error->isEmpty(); ++i) {
            RunRow row = MakeRun(learner, 100 + i, 100, i % 3);
            if (!history.Add(row) || history.PendingCount() != 0)
                *error = "not on the server: " + history.Error();
        }
    };
    // 28 copies of a 7-character piece give 196 characters of umlauts, both quote marks and a
    // space, so the learner's name is quoted correctly on the way in and out.
    const QString longName = QString("Ä\"ö'ü ß").repeated(28).left(200);
    QString firstError, secondError;
    std::thread first(pc, "pc1", "Jürgen O'Brien \"Kalle\"", &firstError);
    std::thread second(pc, "pc2", longName, &secondError);
    first.join();
    second.join();
    EXPECT_EQ(firstError, "");
    EXPECT_EQ(secondError, "");
    EXPECT_EQ(ServerRuns(), 2 * kRuns);
    // MakeRun gives each run two letter counts: 2 PCs × 15 runs × 2 letters = 60 rows.
    EXPECT_EQ(server_.Value("SELECT COUNT(*) FROM run_letters").toInt(), 2 * 2 * kRuns);
    // Both PCs started on an empty database at once, yet only one schema row may exist, and it
    // holds the current version.
    EXPECT_EQ(server_.Value("SELECT MAX(version) FROM zelvorin_schema").toInt(),
              kHistorySchemaVersion);
    EXPECT_EQ(server_.Value("SELECT COUNT(*) FROM zelvorin_schema").toInt(), 1);

    // A third PC sees the whole class; its own file keeps nothing.
    RunHistory third(LocalFile("pc3"), server_.Address());
    EXPECT_EQ(third.Learners(), (std::vector<QString>{"Jürgen O'Brien \"Kalle\"", longName}));
    const std::vector<RunRow> runs = third.Runs({.learner = longName, .withChars = true});
    ASSERT_EQ(runs.size(), size_t(kRuns));
    EXPECT_EQ(runs.back().charactersPerMinute, 100 + kRuns - 1);
    ASSERT_EQ(runs.back().chars.size(), 2u);
    EXPECT_EQ(runs.back().chars[1].character, "ä");
    // Each run counts 10 right for "a", so 15 runs give 150.
    EXPECT_EQ(third.LetterTotals(longName, "finger", 0).at(0).right, 10 * kRuns);
    EXPECT_EQ(third.ClassOverview().size(), 2u);
    {
        // Runs that reached the server leave no rows in the PC's own file.
        RawFile local(LocalFile("pc1"));
        EXPECT_EQ(local.Value("SELECT COUNT(*) FROM runs").toInt(), 0);
    }

    ASSERT_TRUE(third.RenameLearner(longName, "Lena"));
    EXPECT_EQ(ServerRuns("learner = 'Lena'"), kRuns);
    // Removing the 15 runs of "Lena" also removes their 30 letter rows, leaving 15 runs and 30
    // letters.
    ASSERT_TRUE(third.RemoveLearner("Lena"));
    EXPECT_EQ(ServerRuns(), kRuns);
    EXPECT_EQ(server_.Value("SELECT COUNT(*) FROM run_letters").toInt(), 2 * kRuns);
}

TEST_F(RunHistoryServerTest, RunsWaitLocallyWhileTheServerIsAwayAndAreSentExactlyOnce) {
    START_PRIVATE_POSTGRES(server_);
    RunHistory history(LocalFile(), server_.Address());
    RunRow before = MakeRun("Anna", 90);
    ASSERT_TRUE(history.Add(before));

    // With the server gone, Add must still succeed within 5 s by keeping each run locally.
    server_.Stop();
    for (int cpm : {91, 92, 93}) {
        RunRow row = MakeRun("Anna", cpm);
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(history.Add(row)) << history.Error().toStdString();
        EXPECT_LT(timer.elapsed(), 5000);
    }
    EXPECT_EQ(history.PendingCount(), 3);
    EXPECT_EQ(history.SendPending(), 0);
    // Meanwhile the learner sees what this PC kept.
    EXPECT_EQ(history.Runs({.learner = "Anna"}).size(), 3u) << history.Error().toStdString();

    // The restarted server still holds the first run (90), which is why four runs are expected
    // below.
    START_PRIVATE_POSTGRES(server_);
    // The server got the first waiting run already, but its answer was lost.
    QString uuid, started;
    {
        RawFile local(LocalFile());
        // The oldest pending run (cpm 91) is written straight onto the server under its own uuid,
        // so sending it again must not make a second row.
        uuid = local.Value("SELECT uuid FROM runs WHERE pending <> 0 ORDER BY id").toString();
        started = local.Value("SELECT started FROM runs WHERE uuid = '" + uuid + "'").toString();
    }
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_EQ(
        server_.Exec("INSERT INTO runs (uuid, learner, trainer, mode, file, started, seconds, "
                     "keys, wrong, cpm) VALUES ('" +
                     uuid + "', 'Anna', 'finger', '1', '', '" + started + "', 60, 100, 5, 91)"),
        "");

    // All three pending runs count as sent, the one already there included; a second call then
    // finds nothing.
    EXPECT_EQ(history.SendPending(), 3);
    EXPECT_EQ(history.SendPending(), 0);
    EXPECT_EQ(history.PendingCount(), 0);
    EXPECT_EQ(ServerRuns(), 4);
    EXPECT_EQ(ServerRuns("uuid = '" + uuid + "'"), 1);
    std::vector<int> speeds;
    for (const RunRow& run : history.Runs({.learner = "Anna"}))
        speeds.push_back(run.charactersPerMinute);
    // This covers the 90, 92 and 93 runs; the hand-inserted 91 run has no letter rows.
    EXPECT_EQ(speeds, (std::vector<int>{90, 91, 92, 93}));
    // Letters came along with the runs that were not on the server yet.
    EXPECT_EQ(server_.Value("SELECT COUNT(*) FROM run_letters").toInt(), 2 * 3);
}

TEST_F(RunHistoryServerTest, AConnectionDroppedMidRunLosesNothing) {
    START_PRIVATE_POSTGRES(server_);
    RunHistory history(LocalFile(), server_.Address());
    RunRow first = MakeRun("Ben", 100);
    ASSERT_TRUE(history.Add(first));

    // The server ends the kept connection between two runs: the next run still reaches it.
    ASSERT_EQ(server_.Exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE "
                           "datname = current_database() AND pid <> pg_backend_pid()"),
              "");
    RunRow second = MakeRun("Ben", 101);
    ASSERT_TRUE(history.Add(second)) << history.Error().toStdString();
    EXPECT_EQ(ServerRuns(), 2);

    // The connection drops inside the run's transaction, after the run's row was written.
    ASSERT_EQ(server_.Exec("CREATE FUNCTION drop_connection() RETURNS trigger AS $$ BEGIN "
                           "PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ "
                           "LANGUAGE plpgsql"),
              "");
    // The trigger kills the connection on the first letter insert, after the run row went in
    // within the same transaction, so the run must be rolled back on the server and kept pending
    // here.
    ASSERT_EQ(server_.Exec("CREATE TRIGGER drop_connection BEFORE INSERT ON run_letters FOR EACH "
                           "ROW EXECUTE FUNCTION drop_connection()"),
              "");
    RunRow third = MakeRun("Ben", 102);
    ASSERT_TRUE(history.Add(third)) << history.Error().toStdString();
    EXPECT_EQ(ServerRuns(), 2);
    EXPECT_EQ(history.PendingCount(), 1);

    // Without the trigger, the pending run goes through with its two letters: 3 runs and 6 letter
    // rows.
    ASSERT_EQ(server_.Exec("DROP TRIGGER drop_connection ON run_letters"), "");
    EXPECT_EQ(history.SendPending(), 1);
    EXPECT_EQ(ServerRuns(), 3);
    EXPECT_EQ(ServerRuns("cpm = 102"), 1);
    EXPECT_EQ(server_.Value("SELECT COUNT(*) FROM run_letters").toInt(), 2 * 3);
}

TEST_F(RunHistoryServerTest, ARunHeldUpOnTheServerWaitsLocallyInstead) {
    START_PRIVATE_POSTGRES(server_);
    RunHistory history(LocalFile(), server_.Address());
    RunRow first = MakeRun("Eva", 100);
    ASSERT_TRUE(history.Add(first));
    // Another PC holds the table (a teacher's long change, say) past the 2 s.
    ASSERT_EQ(server_.Exec("BEGIN"), "");
    // server_'s connection holds the lock until the ROLLBACK below, so Add must give up within 4 s
    // and keep the run pending.
    ASSERT_EQ(server_.Exec("LOCK TABLE runs IN ACCESS EXCLUSIVE MODE"), "");
    RunRow second = MakeRun("Eva", 101);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(history.Add(second));
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_EQ(history.PendingCount(), 1);
    ASSERT_EQ(server_.Exec("ROLLBACK"), "");
    EXPECT_EQ(history.SendPending(), 1);
    EXPECT_EQ(ServerRuns(), 2);
}

TEST_F(RunHistoryServerTest, AServerThatIsNotThereKeepsTheRunsHere) {
    START_PRIVATE_POSTGRES(server_);
    // The server is stopped before the history is made, so the first contact already fails, yet
    // the history stays usable and the error names the school server.
    server_.Stop();
    RunHistory history(LocalFile(), server_.Address());
    EXPECT_TRUE(history.Usable());
    RunRow row = MakeRun("Cem", 70);
    ASSERT_TRUE(history.Add(row));
    EXPECT_EQ(history.PendingCount(), 1);
    EXPECT_TRUE(history.Error().contains("Schulserver")) << history.Error().toStdString();
    EXPECT_EQ(history.Learners(), (std::vector<QString>{"Cem"}));
    // An address that is none keeps them too, to be sent once it is corrected.
    RunHistory wrong(LocalFile("pc2"), "postgresql://");
    RunRow other = MakeRun("Cem", 71);
    ASSERT_TRUE(wrong.Add(other));
    EXPECT_EQ(wrong.PendingCount(), 1);
    EXPECT_TRUE(wrong.Error().contains("keine Adresse")) << wrong.Error().toStdString();
}

TEST_F(RunHistoryServerTest, AServerThatNeverAnswersKeepsTheChildWaitingAboutTwoSeconds) {
    // Without the QPSQL driver the test is skipped, unless ZELVORIN_REQUIRE_POSTGRES turns the
    // skip into a failure.
    if (!QSqlDatabase::isDriverAvailable("QPSQL")) {
        if (qEnvironmentVariableIsSet("ZELVORIN_REQUIRE_POSTGRES"))
            FAIL() << "Qt's QPSQL driver is not installed, and ZELVORIN_REQUIRE_POSTGRES is set";
        GTEST_SKIP() << "Qt's QPSQL driver is not installed (Debian package libqt6sql6-psql)";
    }
    // A port whose connections the system accepts but nobody ever reads or answers.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(silent, 16), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const QString server =
        QString("postgresql://kind@127.0.0.1:%1/klasse").arg(ntohs(address.sin_port));

    RunHistory history(LocalFile(), server);
    RunRow row = MakeRun("Dora", 60);
    QElapsedTimer timer;
    timer.start();
    // Against a server that never answers, Add returns within 4 s and keeps the run pending.
    EXPECT_TRUE(history.Add(row));
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_EQ(history.PendingCount(), 1);
    ::close(silent);
}

} // namespace
