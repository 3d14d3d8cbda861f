#pragma once
// History files with many runs for the benchmarks, filled directly in one transaction.
#include "history/RunHistory.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QVariant>
#include <map>
#include <utility>

inline constexpr int kLearners = 30;
inline const char* const kLetters = "asdfjklöghqwertzuiopüyxcvbnm";

inline std::vector<CharCount> Letters(int seed) {
    std::vector<CharCount> letters;
    for (int i = 0; i < 20; ++i)
        letters.push_back({QString(QChar(QString::fromUtf8(kLetters)[(seed + i) % 28])), 10 + i,
                           i % 3, 3000 + 10 * i});
    return letters;
}

// Run i of a class of `learners`: every learner's runs spread over the school year.
inline RunRow Row(int i, int learners = kLearners) {
    RunRow row;
    row.learner = QString("Schülerin %1").arg(i % learners);
    row.trainer = i % 2 ? "finger" : "tastatur";
    row.mode = QString::number(1 + i % 6);
    row.started = QDateTime(QDate(2025, 9, 1), QTime(8, 0), Qt::UTC).addSecs(600LL * i);
    row.seconds = 120;
    row.keys = 300;
    row.wrong = i % 17;
    row.charactersPerMinute = 100 + i % 80;
    row.chars = Letters(i);
    return row;
}

// A history file with `runs` runs of `learners` learners, made once per size: the rows go in one
// transaction of a connection of its own, since one transaction per run would take minutes.
inline QString HistoryWith(int runs, int learners = kLearners) {
    // In the working folder: /tmp may be in memory, where a commit costs no disk write.
    static QTemporaryDir dir(QDir::currentPath() + "/bench-history-XXXXXX");
    static std::map<std::pair<int, int>, QString> made;
    if (made.count({runs, learners}))
        return made[{runs, learners}];
    const QString path = dir.filePath(QString("verlauf-%1-%2.sqlite").arg(runs).arg(learners));
    { RunHistory schema(path, {}); }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec("BEGIN");
        QSqlQuery run(db), letter(db);
        run.prepare("INSERT INTO runs (id, uuid, learner, trainer, mode, file, started, seconds, "
                    "keys, wrong, cpm) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?)");
        letter.prepare("INSERT INTO run_letters (run_id, letter, right_keys, wrong_keys, right_ms) "
                       "VALUES (?, ?, ?, ?, ?)");
        for (int i = 1; i <= runs; ++i) {
            const RunRow row = Row(i, learners);
            for (const QVariant& value :
                 {QVariant(i), QVariant(QUuid::createUuid().toString(QUuid::WithoutBraces)),
                  QVariant(row.learner), QVariant(row.trainer), QVariant(row.mode),
                  QVariant(row.started.toString(Qt::ISODateWithMs)), QVariant(row.seconds),
                  QVariant(row.keys), QVariant(row.wrong), QVariant(row.charactersPerMinute)})
                run.addBindValue(value);
            run.exec();
            for (const CharCount& c : row.chars) {
                letter.addBindValue(i);
                letter.addBindValue(c.character);
                letter.addBindValue(c.right);
                letter.addBindValue(c.wrong);
                letter.addBindValue(c.rightMs);
                letter.exec();
            }
        }
        query.exec("COMMIT");
        db.close();
    }
    QSqlDatabase::removeDatabase("fill");
    return made[{runs, learners}] = path;
}
