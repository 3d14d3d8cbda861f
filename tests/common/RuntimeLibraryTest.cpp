// A library opened at run time: what is missing is said, never half used.
#include "common/RuntimeLibrary.h"

#include <gtest/gtest.h>

namespace {

// Resolve stores the looked-up address in the variable it is given. Loaded is read after the
// lookup, so it covers both opening the file and finding the function.
TEST(RuntimeLibrary, FindsTheFunctionsOfALoadedLibrary) {
    RuntimeLibrary library("libm.so.6");
    double (*cosine)(double) = nullptr;
    library.Resolve(cosine, "cos");
    ASSERT_TRUE(library.Loaded()) << library.Failure().toStdString();
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
}

// A file that cannot be opened gives a reason ending in "(" before the system's own text. A
// library that opens but lacks a function names the first missing one. In both cases Loaded turns
// false, and the missing pointer stays null.
TEST(RuntimeLibrary, AMissingLibraryOrFunctionGivesTheFirstReason) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"libzelvorin-no-such-library.so.1",
         "Die Bibliothek libzelvorin-no-such-library.so.1 l\u00E4sst sich nicht laden ("},
        // Loads, but lacks the first of two functions asked for.
        {"libm.so.6", "In der Bibliothek libm.so.6 fehlt die Funktion zelvorin_nowhere."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RuntimeLibrary library(c.file);
        void (*missing)() = nullptr;
        double (*cosine)(double) = nullptr;
        // The missing function is asked for first; the cos lookup that follows must not clear or
        // replace that reason.
        library.Resolve(missing, "zelvorin_nowhere");
        library.Resolve(cosine, "cos");
        EXPECT_FALSE(library.Loaded());
        EXPECT_EQ(missing, nullptr);
        EXPECT_TRUE(library.Failure().startsWith(QString::fromUtf8(c.reason)))
            << library.Failure().toStdString();
    }
}

} // namespace
