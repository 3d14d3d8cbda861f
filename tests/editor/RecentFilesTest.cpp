// The editor's recent-files list: its rules and its file.
#include "editor/RecentFiles.h"

#include "CodePage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

// Add skips a path only when it equals the current newest entry; older duplicates stay. It returns
// whether the list changed.
TEST(RecentFilesTest, NewestFirstWithoutRepeatingTheNewest) {
    struct Case {
        Paths opened, expected;
    };
    const Case cases[] = {
        {{"/d/A.txt", "/d/B.txt", "/d/A.txt"}, {"/d/A.txt", "/d/B.txt", "/d/A.txt"}},
        {{"/d/A.txt", "/d/A.txt"}, {"/d/A.txt"}},
        {{"/d/A.txt", "/d/B.txt", "/d/B.txt", "/d/A.txt"}, {"/d/A.txt", "/d/B.txt", "/d/A.txt"}},
    };
    for (const Case& c : cases) {
        RecentFiles recent;
        for (const auto& path : c.opened)
            recent.Add(path);
        EXPECT_EQ(recent.Entries(), c.expected) << "opened " << ::testing::PrintToString(c.opened);
    }
    RecentFiles recent;
    EXPECT_TRUE(recent.Add("x"));
    EXPECT_FALSE(recent.Add("x"));
}

// Twelve adds keep ten: "f1" and "f2" fall off the old end.
TEST(RecentFilesTest, KeepsTheTenNewest) {
    RecentFiles recent;
    for (int i = 1; i <= 12; ++i)
        recent.Add(std::string(1, 'f').append(std::to_string(i)));
    ASSERT_EQ(recent.Entries().size(), 10u);
    EXPECT_EQ(recent.Entries().front(), "f12");
    EXPECT_EQ(recent.Entries().back(), "f3");
}

class RecentFilesFileTest : public ::testing::Test {
  protected:
    // The path is turned into Windows-1252 bytes, the same form as the byte-string paths used in
    // these tests.
    std::string Path() const { return ToWindows1252(dir_.filePath("Filemenu.txt")); }
    void Write(const QByteArray& bytes) const {
        QFile file(dir_.filePath("Filemenu.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir_;
};

// The third path holds Windows-1252 bytes; the file lists paths oldest first, each ending in CRLF,
// and Load reverses that order again.
TEST_F(RecentFilesFileTest, SavesOldestFirstAndReadsItBack) {
    RecentFiles recent;
    for (const char* path : {"/d/A.txt", "/d/B.txt",
                             "/d/Gr\xF6\xDF"
                             "e.txt"})
        recent.Add(path);
    ASSERT_TRUE(recent.Save(Path()));
    QFile file(dir_.filePath("Filemenu.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("/d/A.txt\r\n/d/B.txt\r\n/d/Gr\xF6\xDF"
                                         "e.txt\r\n"));
    RecentFiles back;
    back.Load(Path());
    EXPECT_EQ(back.Entries(), recent.Entries());
}

TEST_F(RecentFilesFileTest, MissingOrGarbledFileGivesWhatCanBeRead) {
    RecentFiles recent;
    recent.Add("stale");
    // Loading a missing file clears the list, dropping "stale".
    recent.Load(Path()); // missing
    EXPECT_TRUE(recent.Entries().empty());

    const char binary[] = "/d/A.txt\r\n\r\n\x01\x02\x00\xff\xfe binary\n";
    QByteArray garbled(binary, sizeof binary - 1);
    // The empty line, the binary line and the 5,000-character line are skipped; the last line
    // without an ending is kept, and the file's oldest-first order makes "/d/B.txt" newest.
    garbled += QByteArray(5000, 'x') + "\n/d/B.txt"; // an overlong line, a last line without end
    Write(garbled);
    recent.Load(Path());
    EXPECT_EQ(recent.Entries(), (Paths{"/d/B.txt", "/d/A.txt"}));

    QByteArray many;
    for (int i = 1; i <= 13; ++i)
        many += "/d/" + QByteArray::number(i) + ".txt\r\n";
    Write(many);
    // Of 13 lines, the last ten are kept, with "/d/13.txt" newest.
    recent.Load(Path());
    ASSERT_EQ(recent.Entries().size(), 10u);
    EXPECT_EQ(recent.Entries().front(), "/d/13.txt");
}

TEST_F(RecentFilesFileTest, SaveIntoAFileInPlaceOfTheFolderFails) {
    Write("x");
    RecentFiles recent;
    recent.Add("/d/A.txt");
    // "Filemenu.txt" is already a file, so it cannot serve as the folder for the save.
    EXPECT_FALSE(recent.Save(Path() + "/Filemenu.txt"));
}

} // namespace
