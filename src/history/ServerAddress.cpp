#include "ServerAddress.h"

#include <QRegularExpression>
#include <QUrl>

std::optional<ServerAddress> ParseServerAddress(const QString& text) {
    // QUrl refuses a host with an encoded '/', which a socket folder needs: the parts are split
    // here and each decoded on its own.
    static const QRegularExpression pattern(
        R"(^postgres(?:ql)?://(?:([^:@/]*)(?::([^@/]*))?@)?([^:/@]+)(?::(\d{1,5}))?/([^/?#]+)$)");
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    auto decoded = [&](int part) {
        return QUrl::fromPercentEncoding(match.captured(part).toUtf8());
    };
    ServerAddress address;
    address.user = decoded(1);
    address.password = decoded(2);
    address.host = decoded(3);
    address.database = decoded(5);
    if (!match.captured(4).isEmpty())
        address.port = match.captured(4).toInt();
    if (address.port < 1 || address.port > 65535 || address.database.isEmpty())
        return std::nullopt;
    return address;
}
