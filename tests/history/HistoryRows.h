#pragma once
// Runs for the history's tests, and a look into a history file with a connection of its own.
#include "history/RunRow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <ostream>

// Texts in test failures as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline RunRow MakeRun(const QString& learner, int cpm, int keys = 100, int wrong = 5,
                      std::vector<CharCount> chars = {{"a", 10, 1, 2000}, {"ä", 4, 2, 1500}},
                      const QString& trainer = "finger", const QString& mode = "1") {
    static int minute = 0;
    RunRow row;
    row.learner = learner;
    row.trainer = trainer;
    row.mode = mode;
    row.file = mode.toInt() >= 5 ? "LEKTION1.TXT" : "";
    row.started = QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC).addSecs(60 * ++minute);
    row.seconds = 60;
    row.keys = keys;
    row.wrong = wrong;
    row.charactersPerMinute = cpm;
    row.chars = std::move(chars);
    return row;
}

// Reads the file with a connection of its own, as another program would.
class RawFile {
  public:
    explicit RawFile(const QString& path) : name_(QUuid::createUuid().toString()) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(path);
        db.open();
    }
    ~RawFile() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QVariant Value(const QString& sql) const {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }
    bool Exec(const QString& sql) const {
        QSqlQuery query(QSqlDatabase::database(name_, false));
        return query.exec(sql);
    }

  private:
    QString name_;
};
