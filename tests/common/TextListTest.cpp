/*
 * Tests of the text-list helpers in a fresh temporary program folder, so relative names such as
 * "Daten\\liste.txt" resolve into it and real files are written. They cover splitting a file into
 * lines, saving and case-insensitive loading, removing empty lines, and updating a history file.
 * The last test also checks that a history file survives a failed save.
 */
#include "TextList.h"
#include "ReadOnlyFolder.h"
#include "TemporaryProgramFolder.h"

namespace {

using Lines = std::vector<std::string>;

// An empty subclass, so these tests get their own suite name.
class CommonTextList : public TemporaryProgramFolder {};

} // namespace

TEST_F(CommonTextList, ReadTextLinesSplitsAtEveryLineEnd) {
    struct Case {
        QByteArray bytes;
        Lines expected;
    };
    // CR LF, LF and a lone CR each end a line. A last line end adds no empty line, but "\n\r"
    // counts as two ends. A UTF-8 file and a single-byte file give the same in-memory strings, so
    // UTF-8 input is converted to the single-byte form.
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then a lone CR: two ends
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"", {}},
        {"Gr\xC3\xBC\xC3\x9F"
         "e\r\n\xC3\xA4",
         {"Gr\xFC\xDF"
          "e",
          "\xE4"}}, // UTF-8 file
        {"Gr\xFC\xDF"
         "e\n",
         {"Gr\xFC\xDF"
          "e"}}, // Windows-1252 file
    };
    for (const Case& c : cases) {
        // Each case rewrites the same file, so nothing from an earlier case remains.
        writeNative(QStringLiteral("zeilen.txt"), c.bytes);
        EXPECT_EQ(ReadTextLines(root() + "zeilen.txt"), c.expected)
            << "bytes: " << c.bytes.toPercentEncoding().toStdString();
    }
    // A missing file gives nullopt, unlike an empty file, which gives an empty list.
    EXPECT_EQ(ReadTextLines(root() + "fehlt.txt"), std::nullopt);
}

TEST_F(CommonTextList, SaveAndLoadResolveAgainstProgramFolder) {
    // The Daten folder does not exist yet, so saving has to create it. Every line, the last one
    // included, ends in CR LF.
    ASSERT_TRUE(SaveTextList("Daten\\liste.txt", {"eins", "",
                                                  "Gr\xFC\xDF"
                                                  "e"}));
    EXPECT_EQ(readNative(QStringLiteral("Daten/liste.txt")), "eins\r\n\r\nGr\xFC\xDF"
                                                             "e\r\n");
    // Loading finds the file under other letter case even on a case-sensitive file system. A
    // missing file gives an empty list, not an error.
    EXPECT_EQ(LoadTextList("daten\\LISTE.TXT"), (Lines{"eins", "",
                                                       "Gr\xFC\xDF"
                                                       "e"}));
    EXPECT_EQ(LoadTextList("daten\\fehlt.txt"), Lines{});
}

TEST_F(CommonTextList, RemoveEmptyLines) {
    Lines list{"", "a", "", "", "b", ""};
    // The return value counts the removed lines; a second pass removes none.
    EXPECT_EQ(RemoveEmptyLines(list), 4);
    EXPECT_EQ(list, (Lines{"a", "b"}));
    EXPECT_EQ(RemoveEmptyLines(list), 0);
}

TEST_F(CommonTextList, AddHistoryEntry) {
    struct Case {
        const char* what;
        Lines before; // empty: no file
        std::string entry;
        bool atTop;
        int maximum;
        bool keepDuplicates;
        Lines after;
    };
    // An entry with '=' matches an old one by the name before '=', and one without matches by its
    // whole text, ignoring case. The match is dropped and the new entry goes to the top or the
    // end. keepDuplicates adds it regardless, and maximum trims only when adding at the top.
    const Case cases[] = {
        {"new file", {}, "a=1", true, 5, false, {"a=1"}},
        {"same name, other case",
         {"Hund=1", "Katze=2"},
         "hund=3",
         true,
         5,
         false,
         {"hund=3", "Katze=2"}},
        {"name is only the part before =",
         {"a=1", "ab=2"},
         "a=3",
         false,
         5,
         false,
         {"ab=2", "a=3"}},
        {"whole entry without =",
         {"C:\\x.txt", "C:\\y.txt"},
         "c:\\X.TXT",
         true,
         5,
         false,
         {"c:\\X.TXT", "C:\\y.txt"}},
        {"keep duplicates", {"a=1"}, "a=1", false, 5, true, {"a=1", "a=1"}},
        {"top trims to maximum", {"b", "c", "d"}, "a", true, 3, false, {"a", "b", "c"}},
        {"append does not trim", {"b", "c", "d"}, "e", false, 3, false, {"b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses its own file, named after its description, so no history carries over
        // between cases.
        const std::string file = "Verlauf\\" + std::string(c.what) + ".txt";
        if (!c.before.empty()) {
            ASSERT_TRUE(SaveTextList(file, c.before));
        }
        EXPECT_TRUE(AddHistoryEntry(file, c.entry, c.atTop, c.maximum, c.keepDuplicates));
        EXPECT_EQ(LoadTextList(file), c.after);
    }
}

TEST_F(CommonTextList, AddHistoryEntryKeepsOldFileWhenSaveFails) {
    ASSERT_TRUE(SaveTextList("Verlauf\\liste.txt", {"alt=1", "alt=2"}));
    const QByteArray before = readNative(QStringLiteral("Verlauf/liste.txt"));

    ReadOnlyFolder readOnly(native(QStringLiteral("Verlauf")));
    // Where folder permissions are not enforced, as for root, the save cannot be made to fail.
    if (readOnly.writable())
        GTEST_SKIP() << "folder permissions are not enforced here";
    // A failed add returns false, leaves the old bytes in place and leaves no other file, hidden
    // ones included, in the folder.
    EXPECT_FALSE(AddHistoryEntry("Verlauf\\liste.txt", "neu=3", true, 10, false));
    EXPECT_EQ(readNative(QStringLiteral("Verlauf/liste.txt")), before);
    EXPECT_EQ(QDir(native(QStringLiteral("Verlauf"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("liste.txt")});
}
