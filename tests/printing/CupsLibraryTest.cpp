// libcups opened at run time: a library that is missing or lacks a function is said, never half
// used.
#include "printing/CupsLibrary.h"

#include <gtest/gtest.h>

TEST(CupsLibrary, TheInstalledLibraryHasEveryFunctionAJobUses) {
    const CupsLibrary& cups = CupsLibrary::Get();
    ASSERT_TRUE(cups.Loaded()) << cups.Failure().toStdString();
    EXPECT_TRUE(cups.Failure().isEmpty());
    EXPECT_EQ(&cups, &CupsLibrary::Get());
}

TEST(CupsLibrary, AMissingOrForeignLibraryGivesTheReason) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"libzelvorin-no-such-cups.so.2",
         "Die Bibliothek libzelvorin-no-such-cups.so.2 l\u00E4sst sich nicht laden ("},
        // A library that loads but is not libcups.
        {"libm.so.6", "In der Bibliothek libm.so.6 fehlt die Funktion cupsAddOption."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CupsLibrary cups(c.file);
        EXPECT_FALSE(cups.Loaded());
        EXPECT_TRUE(cups.Failure().startsWith(
            QString::fromUtf8("Der Druckdienst (CUPS) ist nicht verf\u00FCgbar: ")))
            << cups.Failure().toStdString();
        EXPECT_TRUE(cups.Failure().contains(QString::fromUtf8(c.reason)))
            << cups.Failure().toStdString();
    }
}
