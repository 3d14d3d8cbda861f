#pragma once
// The learner history: every run, kept in "verlauf.sqlite" in the user's data folder, or with a
// server address on a school's PostgreSQL server, where every PC of a class writes. Runs that
// cannot reach the server wait in the local file and are sent later, each exactly once.
#include "RunRow.h"

#include <QString>
#include <memory>
#include <vector>

// Which runs a query gives; empty texts match every learner, trainer or mode.
struct RunQuery {
    QString learner{};
    QString trainer{};
    QString mode{};
    int lastRuns = 0; // only the latest so many (0: all), still oldest first
    bool withChars = false;
};

// A learner's line in the class overview.
struct LearnerOverview {
    QString learner;
    RunRow lastRun; // without chars
    int runs = 0;
    // Characters per minute and accuracy (percent) of the recent runs against the runs before.
    double speedNow = 0, speedBefore = 0;
    double accuracyNow = 0, accuracyBefore = 0;
    std::vector<QString> weakestLetters; // up to five, weakest first
};

class RunHistory {
  public:
    // $XDG_DATA_HOME/Q.K./<program file name>/verlauf.sqlite (the folder is made when needed).
    static QString LocalPath();
    // The server address from the environment (ZELVORIN_DATABASE) or the settings store
    // ([Verlauf] Datenbank); empty when there is none.
    static QString ConfiguredServer();

    // Opens (or makes, or migrates) the local file; a damaged file is moved aside as
    // "verlauf.sqlite.defekt" and a new one started. With a server address
    // ("postgresql://user@host:port/name", host may be a socket folder), runs go there.
    explicit RunHistory(const QString& localPath = LocalPath(),
                        const QString& serverAddress = ConfiguredServer());
    ~RunHistory();
    RunHistory(const RunHistory&) = delete;
    RunHistory& operator=(const RunHistory&) = delete;

    // A German message for the user once, after a damaged file was moved aside; empty otherwise.
    QString TakeNotice();
    // False when not even the local file can be used; Error() tells why in German.
    bool Usable() const;
    QString Error() const;

    // Stores one run in one transaction (sets row.id); false, with Error(), when it could not be
    // stored anywhere. Never waits more than about 2 s for a server.
    bool Add(RunRow& row);
    // Runs kept locally while the server was away are sent; returns how many went.
    int SendPending();
    int PendingCount() const;

    std::vector<RunRow> Runs(const RunQuery& query) const;
    // The letters of the learner's latest `recentRuns` runs of a trainer (all trainers when
    // empty), summed per letter.
    std::vector<CharCount> LetterTotals(const QString& learner, const QString& trainer,
                                        int recentRuns) const;
    std::vector<QString> Learners() const;
    std::vector<LearnerOverview> ClassOverview() const;

    bool RenameLearner(const QString& from, const QString& to);
    bool RemoveLearner(const QString& learner);

  private:
    struct Data;
    std::unique_ptr<Data> d_;
};
