#pragma once
// The history's tables, the same on SQLite and PostgreSQL, and their migration from any earlier
// version (0: an empty file or database) to the current one, one step per version.
class QSqlDatabase;
class QSqlError;

enum class SqlDialect { Sqlite, Postgres };

inline constexpr int kHistorySchemaVersion = 1;

// The version the tables have; -1 when it cannot be read (error says why).
int HistorySchemaVersion(QSqlDatabase& db, SqlDialect dialect, QSqlError* error);
// Brings the tables to kHistorySchemaVersion in one transaction; a newer version is left alone.
// False with the database's error when a step failed (nothing of it is kept).
bool MigrateHistorySchema(QSqlDatabase& db, SqlDialect dialect, QSqlError* error);
