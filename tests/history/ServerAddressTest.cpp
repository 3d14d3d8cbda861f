#include "history/ServerAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerAddress, PartsAreDecodedAndTheSocketFolderMayBeTheHost) {
    struct Case {
        const char* text;
        const char* user;
        const char* password;
        const char* host;
        int port;
        const char* database;
    };
    const Case cases[] = {
        {"postgresql://lehrer@schule.example:5433/klasse", "lehrer", "", "schule.example", 5433,
         "klasse"},
        {"postgresql://kind@%2Ftmp%2Fpg%20test:5432/verlauf", "kind", "", "/tmp/pg test", 5432,
         "verlauf"},
        {"postgres://a:geh%40eim@10.0.0.2/db", "a", "geh@eim", "10.0.0.2", 5432, "db"},
        {"  postgresql://server/k%C3%B6ln  ", "", "", "server", 5432, "köln"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = ParseServerAddress(c.text);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->user, c.user);
        EXPECT_EQ(address->password, c.password);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->database, QString::fromUtf8(c.database));
    }
}

TEST(ServerAddress, OtherTextsAreNoAddress) {
    for (const char* text : {"", "schule:5432/klasse", "mysql://a@b/c", "postgresql://a@b:5432",
                             "postgresql://a@b:5432/", "postgresql://a@b:99999/c",
                             "postgresql://a@b:0/c", "postgresql://a@/c"})
        EXPECT_FALSE(ParseServerAddress(text)) << text;
}

} // namespace
