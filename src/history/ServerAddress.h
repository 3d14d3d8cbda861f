#pragma once
// A school server's address as the settings store gives it:
// "postgresql://user[:password]@host[:port]/name", parts percent-encoded, so that the host may be a
// socket folder ("%2Fvar%2Frun%2Fpostgresql").
#include <QString>
#include <optional>

struct ServerAddress {
    QString user;
    QString password;
    QString host;
    int port = 5432;
    QString database;
};

// Nothing when the text is not such an address.
std::optional<ServerAddress> ParseServerAddress(const QString& text);
