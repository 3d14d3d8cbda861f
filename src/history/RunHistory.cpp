#include "RunHistory.h"

#include "HistorySchema.h"
#include "ServerAddress.h"
#include "WeakLetters.h"
#include "common/CodePage.h"
#include "common/DataPlaces.h"
#include "common/ProgramPaths.h"
#include "common/SettingsStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <optional>
#include <sys/vfs.h>
#include <utility>

namespace {

// Another program writing the same file holds its lock for one short transaction.
constexpr int kBusyTimeoutMs = 10000;
// After the server was not reached, reading waits this long before trying it again; writing
// always tries, since a run must reach the server whenever it can.
constexpr int kServerRetryMs = 10000;
// A stale connection is opened again once within one Add while this much time is left of 2 s.
constexpr int kReconnectWithinMs = 1000;
// The class overview: the recent runs against as many before them; weakest letters from both.
constexpr int kRecentRuns = 5;
constexpr int kWeakestLetters = 5;

using Statement = std::pair<QString, QVariantList>;

// A letter's counts from the columns letter, right, wrong and right_ms starting at `first`.
CharCount LetterAt(const QSqlQuery& query, int first) {
    return {query.value(first).toString(), query.value(first + 1).toInt(),
            query.value(first + 2).toInt(), query.value(first + 3).toLongLong()};
}

// Qt keeps connections by name for the whole process; each history needs names of its own.
QString NewConnectionName(const char* kind) {
    static std::atomic<int> counter{0};
    return QString("zelvorin-history-%1-%2").arg(QLatin1String(kind)).arg(++counter);
}

// SQLITE_CORRUPT and SQLITE_NOTADB: the file is damaged or no database.
bool IsDamage(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == "11" || code == "26";
}

QString IsoText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

bool Run(QSqlQuery& query, const Statement& statement, QSqlError* error) {
    // PostgreSQL prepares no BEGIN or COMMIT: statements without values are run as they are.
    bool ok =
        statement.second.isEmpty() ? query.exec(statement.first) : query.prepare(statement.first);
    if (ok && !statement.second.isEmpty()) {
        for (const QVariant& value : statement.second)
            query.addBindValue(value);
        ok = query.exec();
    }
    if (!ok && error)
        *error = query.lastError();
    return ok;
}

// A folder on this machine's own disk, not a network share: SQLite's write-ahead log needs
// memory shared between the programs that use the file, which shares over the network lack.
bool OnLocalDisk(const QString& folder) {
    struct statfs fs {};
    if (statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
    case 0x65735546: // FUSE (sshfs and the like)
    case 0x5346414F: // AFS
    case 0x01021997: // 9P
        return false;
    default:
        return true;
    }
}

QString Begin(SqlDialect dialect) {
    // SQLite: take the write lock at once, so that the busy timeout applies instead of a
    // deadlock between two readers that both want to write.
    return dialect == SqlDialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN";
}

// The statements in one transaction; nothing of them is kept when one fails.
bool Transaction(QSqlDatabase db, SqlDialect dialect, const std::vector<Statement>& statements,
                 QSqlError* error) {
    QSqlQuery query(db);
    if (!Run(query, {Begin(dialect), {}}, error))
        return false;
    for (const Statement& statement : statements)
        if (!Run(query, statement, error)) {
            query.exec("ROLLBACK");
            return false;
        }
    if (Run(query, {"COMMIT", {}}, error))
        return true;
    query.exec("ROLLBACK");
    return false;
}

std::vector<CharCount> MergedLetters(const std::vector<CharCount>& letters) {
    std::vector<CharCount> merged;
    for (const CharCount& letter : letters) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const CharCount& m) {
            return m.character == letter.character;
        });
        if (same == merged.end()) {
            merged.push_back(letter);
        } else {
            same->right += letter.right;
            same->wrong += letter.wrong;
            same->rightMs += letter.rightMs;
        }
    }
    return merged;
}

// Writes the run with its letters in one transaction; its id there, or 0 with the error. On the
// server a run whose uuid is there already is not written again; its id is given.
qint64 WriteRun(QSqlDatabase db, SqlDialect dialect, const RunRow& row, const QString& uuid,
                bool pending, QSqlError* error) {
    QSqlQuery query(db);
    if (!Run(query, {Begin(dialect), {}}, error))
        return 0;
    auto fail = [&] {
        query.exec("ROLLBACK");
        return qint64(0);
    };
    const bool postgres = dialect == SqlDialect::Postgres;
    // A default QString is NULL to Qt SQL, which the NOT NULL columns refuse.
    const auto text = [](const QString& s) { return s.isNull() ? QString("") : s; };
    const QVariantList values = {
        uuid,           text(row.learner),       text(row.trainer), text(row.mode),
        text(row.file), IsoText(row.started),    row.seconds,       row.keys,
        row.wrong,      row.charactersPerMinute, pending ? 1 : 0};
    const QString insert = "INSERT INTO runs (uuid, learner, trainer, mode, file, started, "
                           "seconds, keys, wrong, cpm, pending) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)";
    if (!Run(query,
             {postgres ? insert + " ON CONFLICT (uuid) DO NOTHING RETURNING id" : insert, values},
             error))
        return fail();
    qint64 id = 0;
    if (postgres) {
        if (!query.next()) {
            if (!Run(query, {"SELECT id FROM runs WHERE uuid = ?", {uuid}}, error) || !query.next())
                return fail();
            id = query.value(0).toLongLong();
            return Run(query, {"COMMIT", {}}, error) ? id : fail();
        }
        id = query.value(0).toLongLong();
    } else {
        id = query.lastInsertId().toLongLong();
    }
    const std::vector<CharCount> letters = MergedLetters(row.chars);
    if (!letters.empty()) {
        if (!query.prepare("INSERT INTO run_letters (run_id, letter, right_keys, wrong_keys, "
                           "right_ms) VALUES (?, ?, ?, ?, ?)")) {
            if (error)
                *error = query.lastError();
            return fail();
        }
        for (const CharCount& letter : letters) {
            query.addBindValue(id);
            query.addBindValue(text(letter.character));
            query.addBindValue(letter.right);
            query.addBindValue(letter.wrong);
            query.addBindValue(letter.rightMs);
            if (!query.exec()) {
                if (error)
                    *error = query.lastError();
                return fail();
            }
        }
    }
    return Run(query, {"COMMIT", {}}, error) ? id : fail();
}

// " WHERE ..." for the query's learner, trainer and mode, with its values.
Statement RunFilter(const RunQuery& filter) {
    QStringList conditions;
    QVariantList values;
    const std::pair<const char*, const QString*> fields[] = {
        {"learner", &filter.learner}, {"trainer", &filter.trainer}, {"mode", &filter.mode}};
    for (const auto& [column, value] : fields)
        if (!value->isEmpty()) {
            conditions << QString("%1 = ?").arg(QLatin1String(column));
            values << *value;
        }
    return {conditions.isEmpty() ? QString() : " WHERE " + conditions.join(" AND "), values};
}

QString LatestFirst(int lastRuns) {
    return QString(" ORDER BY started DESC, id DESC LIMIT %1").arg(lastRuns);
}

// The ids of the runs picked by `where` (the latest so many when lastRuns > 0), as a sub-select.
QString PickedRuns(const QString& where, int lastRuns) {
    return "SELECT id FROM runs" + where + (lastRuns > 0 ? LatestFirst(lastRuns) : QString());
}

// Runs oldest first; where: " WHERE ..." with its values.
std::optional<std::vector<RunRow>> SelectRuns(QSqlDatabase db, const Statement& where, int lastRuns,
                                              bool withChars) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString sql = "SELECT id, learner, trainer, mode, file, started, seconds, keys, wrong, "
                        "cpm FROM runs" +
                        where.first +
                        (lastRuns > 0 ? LatestFirst(lastRuns) : QString(" ORDER BY started, id"));
    if (!Run(query, {sql, where.second}, nullptr))
        return std::nullopt;
    std::vector<RunRow> runs;
    while (query.next()) {
        RunRow row;
        row.id = query.value(0).toLongLong();
        row.learner = query.value(1).toString();
        row.trainer = query.value(2).toString();
        row.mode = query.value(3).toString();
        row.file = query.value(4).toString();
        row.started = QDateTime::fromString(query.value(5).toString(), Qt::ISODateWithMs);
        row.seconds = query.value(6).toInt();
        row.keys = query.value(7).toInt();
        row.wrong = query.value(8).toInt();
        row.charactersPerMinute = query.value(9).toInt();
        runs.push_back(std::move(row));
    }
    if (lastRuns > 0)
        std::reverse(runs.begin(), runs.end());
    if (!withChars || runs.empty())
        return runs;
    QHash<qint64, size_t> index;
    for (size_t i = 0; i < runs.size(); ++i)
        index.insert(runs[i].id, i);
    if (!Run(query,
             {"SELECT run_id, letter, right_keys, wrong_keys, right_ms FROM run_letters WHERE "
              "run_id IN (" +
                  PickedRuns(where.first, lastRuns) + ") ORDER BY run_id, letter",
              where.second},
             nullptr))
        return std::nullopt;
    while (query.next()) {
        const auto found = index.constFind(query.value(0).toLongLong());
        if (found != index.constEnd())
            runs[*found].chars.push_back(LetterAt(query, 1));
    }
    return runs;
}

std::optional<std::vector<CharCount>> SelectLetterTotals(QSqlDatabase db, const QString& learner,
                                                         const QString& trainer, int recentRuns) {
    const Statement where = RunFilter({learner, trainer, QString(), 0, false});
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!Run(query,
             {"SELECT letter, SUM(right_keys), SUM(wrong_keys), SUM(right_ms) FROM run_letters "
              "WHERE run_id IN (" +
                  PickedRuns(where.first, recentRuns) + ") GROUP BY letter ORDER BY letter",
              where.second},
             nullptr))
        return std::nullopt;
    std::vector<CharCount> totals;
    while (query.next())
        totals.push_back(LetterAt(query, 0));
    return totals;
}

std::optional<std::vector<QString>> SelectLearners(QSqlDatabase db) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec("SELECT DISTINCT learner FROM runs"))
        return std::nullopt;
    std::vector<QString> learners;
    while (query.next())
        learners.push_back(query.value(0).toString());
    std::sort(learners.begin(), learners.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return learners;
}

void Average(const RunRow* begin, const RunRow* end, double& speed, double& accuracy) {
    if (begin == end)
        return;
    double cpm = 0, keys = 0, wrong = 0;
    for (const RunRow* run = begin; run != end; ++run) {
        cpm += run->charactersPerMinute;
        keys += run->keys;
        wrong += run->wrong;
    }
    speed = cpm / double(end - begin);
    accuracy = keys > 0 ? 100.0 * (keys - wrong) / keys : 0.0;
}

std::optional<std::vector<LearnerOverview>> SelectOverview(QSqlDatabase db) {
    const auto learners = SelectLearners(db);
    if (!learners)
        return std::nullopt;
    QSqlQuery query(db);
    if (!query.exec("SELECT learner, COUNT(*) FROM runs GROUP BY learner"))
        return std::nullopt;
    QHash<QString, int> counts;
    while (query.next())
        counts.insert(query.value(0).toString(), query.value(1).toInt());
    std::vector<LearnerOverview> overview;
    for (const QString& learner : *learners) {
        const auto runs =
            SelectRuns(db, RunFilter({learner, {}, {}, 0, false}), 2 * kRecentRuns, false);
        const auto letters = SelectLetterTotals(db, learner, {}, 2 * kRecentRuns);
        if (!runs || !letters)
            return std::nullopt;
        LearnerOverview line;
        line.learner = learner;
        line.runs = counts.value(learner);
        if (!runs->empty())
            line.lastRun = runs->back();
        const RunRow* first = runs->data();
        const RunRow* last = first + runs->size();
        const RunRow* split = std::max(first, last - kRecentRuns);
        Average(split, last, line.speedNow, line.accuracyNow);
        Average(first, split, line.speedBefore, line.accuracyBefore);
        line.weakestLetters = WeakestLetters(*letters, kWeakestLetters);
        overview.push_back(std::move(line));
    }
    return overview;
}

} // namespace

struct RunHistory::Data {
    QString localPath;
    QString serverText;
    std::optional<ServerAddress> server;
    QString localName = NewConnectionName("local");
    QString serverName = NewConnectionName("server");
    bool localOpen = false;
    bool serverReady = false;
    QDeadlineTimer serverRetry{0};
    QString error;
    QString notice;

    QSqlDatabase Local() const { return QSqlDatabase::database(localName, false); }
    QSqlDatabase Server() const { return QSqlDatabase::database(serverName, false); }

    enum class Opened { Ok, Damaged, Failed };

    Opened OpenLocal() {
        {
            QSqlDatabase db = QSqlDatabase::contains(localName)
                                  ? Local()
                                  : QSqlDatabase::addDatabase("QSQLITE", localName);
            if (!db.isValid()) {
                error = "Der SQLite-Treiber von Qt fehlt (Paket libqt6sql6-sqlite); der Verlauf "
                        "kann nicht gespeichert werden.";
                return Opened::Failed;
            }
            db.setDatabaseName(localPath);
            db.setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
            if (!db.open()) {
                error = "Der Verlauf „" + QDir::toNativeSeparators(localPath) +
                        "“ lässt sich nicht öffnen: " + db.lastError().text();
                return Unopenable(db.lastError()) ? Opened::Damaged : Opened::Failed;
            }
        }
        QSqlError failure;
        const Opened opened = CheckLocal(&failure);
        if (opened != Opened::Ok) {
            error = "Der Verlauf „" + QDir::toNativeSeparators(localPath) +
                    "“ lässt sich nicht öffnen: " + failure.text();
            Local().close();
        }
        return opened;
    }

    // Damaged, or there but not to be opened (SQLITE_CANTOPEN: a folder in the file's place, say),
    // so that a new file has to be started. A folder that takes no new file is not meant.
    bool Unopenable(const QSqlError& failure) const {
        return IsDamage(failure) ||
               (failure.nativeErrorCode() == "14" && QFileInfo::exists(localPath));
    }

    Opened CheckLocal(QSqlError* failure) {
        QSqlDatabase db = Local();
        // SQLite reports a file shorter than its header says, or no database at all, at this
        // first read.
        if (!MigrateHistorySchema(db, SqlDialect::Sqlite, failure))
            return Unopenable(*failure) ? Opened::Damaged : Opened::Failed;
        // With the log a run costs one append instead of waiting for the disk twice; a crash
        // still leaves every finished run whole.
        if (OnLocalDisk(QFileInfo(localPath).absolutePath())) {
            QSqlQuery query(db);
            query.exec("PRAGMA journal_mode=WAL");
            query.exec("PRAGMA synchronous=NORMAL");
        }
        return Opened::Ok;
    }

    // Moves the damaged file aside (with its journal or log, which belong to it) and starts anew.
    void StartAnew() {
        Local().close();
        localOpen = false;
        const QString aside = localPath + ".defekt";
        QFile::remove(aside);
        for (const char* part : {"-journal", "-wal", "-shm"})
            QFile::remove(aside + part);
        if (!QFile::rename(localPath, aside)) {
            error = "Der beschädigte Verlauf „" + QDir::toNativeSeparators(localPath) +
                    "“ lässt sich nicht beiseitelegen.";
            return;
        }
        for (const char* part : {"-journal", "-wal"})
            if (QFile::exists(localPath + part))
                QFile::rename(localPath + part, aside + part);
        QFile::remove(localPath + "-shm");
        notice = "Der Verlauf war beschädigt oder ließ sich nicht öffnen. Er liegt nun als „" +
                 QDir::toNativeSeparators(aside) + "“ daneben; ein neuer Verlauf wurde begonnen.";
        localOpen = OpenLocal() == Opened::Ok;
    }

    // Connects to the server unless it is connected; `now`: even when it failed a moment ago.
    bool ServerReady(bool now) {
        if (serverText.isEmpty())
            return false;
        if (serverReady && Server().isOpen())
            return true;
        serverReady = false;
        if (!now && !serverRetry.hasExpired())
            return false;
        if (!server) {
            error = "Die Adresse des Schulservers „" + serverText +
                    "“ ist keine Adresse der Form postgresql://benutzer@rechner:port/datenbank.";
            return false;
        }
        QSqlDatabase db = QSqlDatabase::contains(serverName)
                              ? Server()
                              : QSqlDatabase::addDatabase("QPSQL", serverName);
        if (!db.isValid()) {
            error = "Der PostgreSQL-Treiber von Qt fehlt (Paket libqt6sql6-psql); die Läufe "
                    "bleiben auf diesem Rechner.";
            serverRetry.setRemainingTime(kServerRetryMs);
            return false;
        }
        db.setHostName(server->host);
        db.setPort(server->port);
        db.setUserName(server->user);
        db.setPassword(server->password);
        db.setDatabaseName(server->database);
        // The child must not wait for a server that is away, a network that dropped or a
        // statement held up on the server (by another PC's lock, say).
        db.setConnectOptions(
            "connect_timeout=2;tcp_user_timeout=2000;options='-c statement_timeout=2000'");
        QSqlError failure;
        if (!db.open() || !MigrateHistorySchema(db, SqlDialect::Postgres, &failure)) {
            error = "Der Schulserver ist nicht erreichbar: " +
                    (db.isOpen() ? failure.text() : db.lastError().text());
            db.close();
            serverRetry.setRemainingTime(kServerRetryMs);
            return false;
        }
        serverReady = true;
        return true;
    }

    // The statements in one transaction locally and on the server, if there is one.
    bool Change(const std::vector<Statement>& statements);

    void DropServer() {
        serverReady = false;
        Server().close();
        serverRetry.setRemainingTime(kServerRetryMs);
    }

    int LocalPending() const {
        if (!localOpen)
            return 0;
        QSqlQuery query(Local());
        return query.exec("SELECT COUNT(*) FROM runs WHERE pending <> 0") && query.next()
                   ? query.value(0).toInt()
                   : 0;
    }

    // A query on the server when it is configured and reached (runs waiting locally are sent
    // first, so that it sees them), else on the local file.
    template <typename Select> auto Read(Select select) -> decltype(select(QSqlDatabase())) {
        if (ServerReady(false)) {
            if (LocalPending() > 0)
                SendPending();
            if (serverReady)
                if (auto result = select(Server()))
                    return result;
            DropServer();
        }
        if (!localOpen)
            return std::nullopt;
        auto result = select(Local());
        if (!result) {
            QSqlQuery probe(Local());
            if (!probe.exec("SELECT COUNT(*) FROM runs") && IsDamage(probe.lastError())) {
                probe = QSqlQuery();
                StartAnew();
            }
        }
        return result;
    }

    int SendPending() {
        if (!localOpen || !ServerReady(true))
            return 0;
        const auto pendingIds = [&] {
            std::vector<qint64> ids;
            QSqlQuery query(Local());
            query.exec("SELECT id FROM runs WHERE pending <> 0 ORDER BY id");
            while (query.next())
                ids.push_back(query.value(0).toLongLong());
            return ids;
        }();
        int sent = 0;
        for (qint64 id : pendingIds) {
            QSqlQuery query(Local());
            if (!Run(query, {"SELECT uuid FROM runs WHERE id = ? AND pending <> 0", {id}}, nullptr))
                break;
            if (!query.next())
                continue; // another program sent it meanwhile
            const QString uuid = query.value(0).toString();
            query.finish();
            const auto rows = SelectRuns(Local(), {" WHERE id = ?", {id}}, 0, true);
            if (!rows || rows->empty())
                break;
            QSqlError failure;
            if (WriteRun(Server(), SqlDialect::Postgres, rows->front(), uuid, false, &failure) ==
                0) {
                error = "Der Schulserver ist nicht erreichbar: " + failure.text();
                DropServer();
                break;
            }
            // Sent twice by a crash just here, the server keeps the first: the uuid is unique.
            if (!Transaction(Local(), SqlDialect::Sqlite,
                             {{"UPDATE runs SET pending = 0 WHERE id = ?", {id}}}, &failure)) {
                error = "Der Verlauf lässt sich nicht ändern: " + failure.text();
                break;
            }
            ++sent;
        }
        return sent;
    }
};

QString RunHistory::LocalPath() {
    return FromWindows1252(UserDataFolder()) + "verlauf.sqlite";
}

QString RunHistory::ConfiguredServer() {
    const QString fromEnvironment = qEnvironmentVariable("ZELVORIN_DATABASE").trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return FromWindows1252(ReadRegistryString("", "Verlauf", "Datenbank", "")).trimmed();
}

RunHistory::RunHistory(const QString& localPath, const QString& serverAddress)
    : d_(std::make_unique<Data>()) {
    d_->localPath = localPath;
    d_->serverText = serverAddress.trimmed();
    d_->server = ParseServerAddress(d_->serverText);
    QDir().mkpath(QFileInfo(localPath).absolutePath());
    const Data::Opened opened = d_->OpenLocal();
    if (opened == Data::Opened::Damaged)
        d_->StartAnew();
    else
        d_->localOpen = opened == Data::Opened::Ok;
}

RunHistory::~RunHistory() {
    d_->Local().close();
    d_->Server().close();
    for (const QString& name : {d_->localName, d_->serverName})
        if (QSqlDatabase::contains(name))
            QSqlDatabase::removeDatabase(name);
}

QString RunHistory::TakeNotice() {
    return std::exchange(d_->notice, QString());
}

bool RunHistory::Usable() const {
    return d_->localOpen;
}

QString RunHistory::Error() const {
    return d_->error;
}

bool RunHistory::Add(RunRow& row) {
    Data& d = *d_;
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlError failure;
    if (!d.serverText.isEmpty()) {
        QElapsedTimer elapsed;
        elapsed.start();
        const bool wasConnected = d.serverReady;
        for (bool again = true; d.ServerReady(true); again = false) {
            if (const qint64 id =
                    WriteRun(d.Server(), SqlDialect::Postgres, row, uuid, false, &failure)) {
                row.id = id;
                if (d.LocalPending() > 0)
                    d.SendPending();
                return true;
            }
            d.error = "Der Schulserver ist nicht erreichbar: " + failure.text();
            d.DropServer();
            // A connection kept from earlier may have been dropped by the server meanwhile.
            if (!again || !wasConnected || elapsed.elapsed() > kReconnectWithinMs)
                break;
        }
    }
    // Without the server, the run waits here to be sent (with the same uuid, so that a run the
    // server got before the connection dropped is not doubled).
    const bool pending = !d.serverText.isEmpty();
    for (int attempt = 0; attempt < 2 && d.localOpen; ++attempt) {
        if (const qint64 id =
                WriteRun(d.Local(), SqlDialect::Sqlite, row, uuid, pending, &failure)) {
            row.id = id;
            return true;
        }
        if (!IsDamage(failure))
            break;
        d.StartAnew();
    }
    d.error = "Der Lauf konnte nicht im Verlauf gespeichert werden: " +
              (d.localOpen ? failure.text() : d.error);
    return false;
}

int RunHistory::SendPending() {
    return d_->SendPending();
}

int RunHistory::PendingCount() const {
    return d_->LocalPending();
}

std::vector<RunRow> RunHistory::Runs(const RunQuery& query) const {
    return d_
        ->Read([&](QSqlDatabase db) {
            return SelectRuns(db, RunFilter(query), query.lastRuns, query.withChars);
        })
        .value_or(std::vector<RunRow>());
}

std::vector<CharCount> RunHistory::LetterTotals(const QString& learner, const QString& trainer,
                                                int recentRuns) const {
    return d_
        ->Read(
            [&](QSqlDatabase db) { return SelectLetterTotals(db, learner, trainer, recentRuns); })
        .value_or(std::vector<CharCount>());
}

std::vector<QString> RunHistory::Learners() const {
    return d_->Read([](QSqlDatabase db) { return SelectLearners(db); })
        .value_or(std::vector<QString>());
}

std::vector<LearnerOverview> RunHistory::ClassOverview() const {
    return d_->Read([](QSqlDatabase db) { return SelectOverview(db); })
        .value_or(std::vector<LearnerOverview>());
}

bool RunHistory::Data::Change(const std::vector<Statement>& statements) {
    QSqlError failure;
    if (localOpen && !Transaction(Local(), SqlDialect::Sqlite, statements, &failure)) {
        error = "Der Verlauf lässt sich nicht ändern: " + failure.text();
        return false;
    }
    if (serverText.isEmpty())
        return localOpen;
    if (!ServerReady(true))
        return false; // error says why
    if (!Transaction(Server(), SqlDialect::Postgres, statements, &failure)) {
        error = "Der Verlauf auf dem Schulserver lässt sich nicht ändern: " + failure.text();
        DropServer();
        return false;
    }
    return true;
}

bool RunHistory::RenameLearner(const QString& from, const QString& to) {
    if (to.trimmed().isEmpty()) {
        d_->error = "Der neue Name ist leer.";
        return false;
    }
    return d_->Change({{"UPDATE runs SET learner = ? WHERE learner = ?", {to, from}}});
}

bool RunHistory::RemoveLearner(const QString& learner) {
    return d_->Change(
        {{"DELETE FROM run_letters WHERE run_id IN (SELECT id FROM runs WHERE learner = ?)",
          {learner}},
         {"DELETE FROM runs WHERE learner = ?", {learner}}});
}
