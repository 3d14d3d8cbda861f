/*
 * Checks the file layer that maps program paths onto the native file system. The program's paths
 * are Windows-1252, use backslashes or drive letters, and may differ in letter case from the names
 * on disk. The fixture writes folders whose names differ in case, one with a composed and one with
 * a decomposed umlaut, and two folders named Both and both. The tests resolve paths with
 * NativePath and back with SystemPath, then cover wildcard existence checks, folder creation,
 * listing, deleting by pattern, free file names and reading. WriteFileAtomic must keep the old
 * file when a write fails and must leave links, devices and pipes in place.
 */
#include "FileLayer.h"
#include "CodePage.h"
#include "FileSizeLimit.h"
#include "ReadOnlyFolder.h"
#include "TemporaryProgramFolder.h"

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Each test starts with these files already written below the temporary program folder.
class CommonFileLayer : public TemporaryProgramFolder {
  protected:
    void SetUp() override {
        TemporaryProgramFolder::SetUp();
        writeNative(QStringLiteral("BGI7/FILTER.TXT"), "f");
        // The composed and the decomposed umlaut folder must both be found from the same
        // Windows-1252 spelling.
        writeNative(QStringLiteral("Übung/Lektion 1.txt"), "l");
        // Decomposed form, as some tools write umlauts: U + combining diaeresis.
        writeNative(QStringLiteral("U\u0308bung2/x.txt"), "x");
        // Both and both can only exist side by side where the file system tells letter case apart;
        // the tests use them to check which spelling wins.
        writeNative(QStringLiteral("Both/upper.txt"), "u");
        writeNative(QStringLiteral("both/lower.txt"), "l");
    }
};

} // namespace

TEST_F(CommonFileLayer, NativePathIgnoresLetterCaseOfExistingComponents) {
    struct Case {
        std::string system;  // below the program folder, Windows-1252
        QString nativeBelow; // expected, below the temporary folder
    };
    const Case cases[] = {
        {"bgi7\\filter.txt", QStringLiteral("BGI7/FILTER.TXT")},
        {"Bgi7/Filter.Txt", QStringLiteral("BGI7/FILTER.TXT")},
        {"\xFC"
         "BUNG\\lektion 1.TXT",
         QStringLiteral("Übung/Lektion 1.txt")},
        {"\xDC"
         "bung2\\X.TXT",
         QStringLiteral("U\u0308bung2/x.txt")},
        // Missing components are kept as written, below the resolved existing ones.
        {"bgi7\\Neu\\Datei.txt", QStringLiteral("BGI7/Neu/Datei.txt")},
        {"bgi7\\", QStringLiteral("BGI7/")},
        // Both spellings exist: the exact one wins.
        {"both\\lower.txt", QStringLiteral("both/lower.txt")},
        {"Both\\upper.txt", QStringLiteral("Both/upper.txt")},
    };
    // Each existing component is matched ignoring case and umlaut form, and its name on disk is
    // used. Components not found are kept as written below the last one found.
    for (const Case& c : cases)
        EXPECT_EQ(NativePath(root() + c.system), native(c.nativeBelow)) << "input: " << c.system;
}

TEST_F(CommonFileLayer, NativePathOfDriveAndRelativePaths) {
    std::string windowsRoot = "C:" + root();
    // With the drive letter and backslashes, the same root spelled the Windows way resolves to the
    // same file.
    std::replace(windowsRoot.begin(), windowsRoot.end(), '/', '\\');
    EXPECT_EQ(NativePath(windowsRoot + "bgi7\\filter.txt"),
              native(QStringLiteral("BGI7/FILTER.TXT")));
    // A bare drive root becomes the file system root.
    EXPECT_EQ(NativePath("C:\\"), QStringLiteral("/"));
    // A relative path only has its separators converted.
    EXPECT_EQ(NativePath("Neu\\x.txt"), QStringLiteral("Neu/x.txt"));
    // Empty input gives a null QString, not a path.
    EXPECT_EQ(NativePath(""), QString());
}

TEST_F(CommonFileLayer, SystemPathReversesNativePath) {
    const QString native = this->native(QStringLiteral("Übung/Lektion 1.txt"));
    // The UTF-8 name on disk comes back as Windows-1252 with forward slashes, in the case found on
    // disk.
    EXPECT_EQ(SystemPath(native), root() + "\xDC"
                                           "bung/Lektion 1.txt");
    EXPECT_EQ(NativePath(SystemPath(native)), native);
}

TEST(CommonFileLayerNames, SystemNameOnDiskComposesAndRefusesWhatTheSystemCannotWrite) {
    const struct {
        QString disk;
        std::optional<std::string> system;
    } cases[] = {
        {QStringLiteral("Hund.wav"), "Hund.wav"},
        {QStringLiteral("Übung"), "\xDC"
                                  "bung"},
        {QStringLiteral("U\u0308bung"), "\xDC"
                                        "bung"}, // decomposed
        {QStringLiteral("5 €.wav"), "5 \x80.wav"},
        {QStringLiteral("\u4e2d.wav"), std::nullopt},
    };
    // Names go in as UTF-8. A decomposed umlaut is composed before conversion, and a name with a
    // character that has no Windows-1252 byte gives nullopt.
    for (const auto& c : cases)
        EXPECT_EQ(SystemNameOnDisk(c.disk.toUtf8().toStdString()), c.system)
            << c.disk.toStdString();
}

// A wildcard matches files only, a trailing backslash still names a folder, and every name is
// compared ignoring case.
TEST_F(CommonFileLayer, ExistenceTests) {
    struct Case {
        std::string below;
        bool file, folder;
    };
    const Case cases[] = {
        {"bgi7\\filter.txt", true, false},
        {"bgi7", false, true},
        {"BGI7\\", false, true},
        {"bgi7\\*.TXT", true, false},
        {"bgi7\\filt?r.*", true, false},
        {"bgi7\\*.wav", false, false},
        {"*", false, false}, // folders only at the top
        {"\xFC"
         "bung\\*",
         true, false},
        {"missing\\filter.txt", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileExistsSafe(root() + c.below), c.file) << "input: " << c.below;
        EXPECT_EQ(FolderExists(root() + c.below), c.folder) << "input: " << c.below;
    }
    // An empty path names neither a file nor a folder.
    EXPECT_FALSE(FileExistsSafe(""));
    EXPECT_FALSE(FolderExists(""));
}

TEST_F(CommonFileLayer, CreateFoldersReusesExistingSpelling) {
    // The existing BGI7 is reused and the new folders go below it, so no second folder bgi7
    // appears.
    EXPECT_TRUE(CreateFolders(root() + "bgi7\\Neu\\Tief"));
    EXPECT_TRUE(QFileInfo(native(QStringLiteral("BGI7/Neu/Tief"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("bgi7"))));
    EXPECT_TRUE(CreateFolders(root() + "BGI7"));                 // already there
    // A file in the middle of the path cannot hold a folder, so the call fails.
    EXPECT_FALSE(CreateFolders(root() + "bgi7\\filter.txt\\x")); // below a file
}

TEST_F(CommonFileLayer, ListFilesMatchesAndSortsIgnoringCase) {
    // The third name is UTF-8 for ä on disk, and listings return it as the Windows-1252 byte 0xE4.
    for (const char* name : {"b.TXT", "A.txt", "\xC3\xA4.txt", "c.wav", "_1.txt"})
        writeNative(QStringLiteral("Liste/") + QString::fromUtf8(name), "x");
    makeFolder(QStringLiteral("Liste/ordner.txt"));
    makeFolder(QStringLiteral("Liste/Zweig"));

    using Names = std::vector<std::string>;
    // The order matches a comparison of upper-cased bytes: A (0x41) < B (0x42) < _ (0x5F) < Ä
    // (0xC4), which puts _1.txt after the letters.
    EXPECT_EQ(ListFiles(root() + "liste", "*.txt"),
              (Names{"A.txt", "b.TXT", "_1.txt", "\xE4.txt"}));
    // ? stands for exactly one character, so _1.txt is left out.
    EXPECT_EQ(ListFiles(root() + "LISTE\\", "?.TXT"), (Names{"A.txt", "b.TXT", "\xE4.txt"}));
    // The folder ordner.txt matches *.* but is not counted; only the five files are.
    EXPECT_EQ(ListFiles(root() + "liste", "*.*").size(), 5u);
    EXPECT_EQ(ListFiles(root() + "liste", "*.mp3"), Names{});
    // A missing folder lists as empty instead of failing.
    EXPECT_EQ(ListFiles(root() + "fehlt", "*"), Names{});
    EXPECT_EQ(ListFolders(root() + "liste"), (Names{"ordner.txt", "Zweig"}));
}

TEST_F(CommonFileLayer, DeleteFilesByPattern) {
    for (const char* name : {"_1.wav", "_2.WAV", "a.wav", "_3.txt"})
        writeNative(QStringLiteral("Ton/") + QString::fromLatin1(name), "x");

    // _*.wav matches _1.wav and _2.WAV ignoring case, and the result is true because files were
    // deleted.
    EXPECT_TRUE(DeleteFilesByPattern(root() + "ton\\_*.wav"));
    EXPECT_EQ(ListFiles(root() + "ton", "*"), (std::vector<std::string>{"a.wav", "_3.txt"}));
    // With nothing left to match, the result is false.
    EXPECT_FALSE(DeleteFilesByPattern(root() + "ton\\_*.wav"));
    EXPECT_TRUE(DeleteFilesByPattern(root() + "TON\\A.WAV"));
    // The previous call already removed a.wav under another spelling, so this one finds nothing.
    EXPECT_FALSE(DeleteFilesByPattern(root() + "ton\\a.wav"));
}

TEST_F(CommonFileLayer, NextFreeFileName) {
    // Numbering starts at 0, and a folder without a trailing separator gets a single /.
    EXPECT_EQ(NextFreeFileName(root() + "Aufnahme", "rec", ".wav"), root() + "Aufnahme/rec0.wav");
    writeNative(QStringLiteral("Aufnahme/rec0.wav"), "x");
    writeNative(QStringLiteral("Aufnahme/REC1.WAV"), "x");
    writeNative(QStringLiteral("Aufnahme/rec3.wav"), "x");
    // REC1.WAV counts as taken ignoring case, so the lowest free number is 2. The folder keeps the
    // spelling and separator passed in.
    EXPECT_EQ(NextFreeFileName(root() + "aufnahme\\", "rec", ".wav"),
              root() + "aufnahme\\rec2.wav");
}

TEST_F(CommonFileLayer, ReadFileBytes) {
    // The explicit length keeps the embedded null byte, which a plain C string would cut off.
    const QByteArray bytes("a\0b\r\n\xFC", 6);
    writeNative(QStringLiteral("BGI7/bin.dat"), bytes);
    EXPECT_EQ(ReadFileBytes(root() + "bgi7\\BIN.DAT"), std::string(bytes.constData(), 6));
    EXPECT_EQ(ReadFileBytes(root() + "bgi7\\fehlt.dat"), std::nullopt);
    // A folder is not a readable file and gives nullopt.
    EXPECT_EQ(ReadFileBytes(root() + "bgi7"), std::nullopt);
}

TEST_F(CommonFileLayer, WriteFileAtomicReplacesWholeFile) {
    EXPECT_TRUE(WriteFileAtomic(root() + "bgi7\\Neu\\x.txt", "0123456789"));
    EXPECT_EQ(readNative(QStringLiteral("BGI7/Neu/x.txt")), "0123456789");
    // The second write finds x.txt under another case and replaces it, and the shorter content
    // leaves none of the old bytes.
    EXPECT_TRUE(WriteFileAtomic(root() + "BGI7\\neu\\X.TXT", "ab"));
    EXPECT_EQ(readNative(QStringLiteral("BGI7/Neu/x.txt")), "ab");
    // Hidden files are listed too, so a temporary file left beside x.txt would fail this check.
    EXPECT_EQ(QDir(native(QStringLiteral("BGI7/Neu"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("x.txt")});
}

TEST_F(CommonFileLayer, FailedWriteKeepsOldFile) {
    writeNative(QStringLiteral("Daten/liste.txt"), "alt\r\n");
    {
        FileSizeLimit limit(64);
        // Under the 64-byte limit set in this block, writing 1000 bytes cannot complete.
        EXPECT_FALSE(WriteFileAtomic(root() + "Daten\\liste.txt", std::string(1000, 'n')));
    }
    // After the failed write, the old content remains and no temporary file is left.
    EXPECT_EQ(readNative(QStringLiteral("Daten/liste.txt")), "alt\r\n");
    EXPECT_EQ(QDir(native(QStringLiteral("Daten"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("liste.txt")});

    ReadOnlyFolder readOnly(native(QStringLiteral("Daten")));
    // Where folder permissions are not enforced, the read-only case cannot be checked.
    if (readOnly.writable())
        GTEST_SKIP() << "folder permissions are not enforced here";
    // With the folder read-only the write fails, and the file keeps its old content.
    EXPECT_FALSE(WriteFileAtomic(root() + "Daten\\liste.txt", "neu\r\n"));
    EXPECT_EQ(readNative(QStringLiteral("Daten/liste.txt")), "alt\r\n");
}

TEST_F(CommonFileLayer, ReadSmallFileRefusesLargerFilesAndPipes) {
    writeNative(QStringLiteral("Daten/klein.txt"), "0123456789");
    EXPECT_EQ(ReadSmallFile(root() + "daten\\klein.txt", 10), "0123456789");
    // A file of exactly 10 bytes passes a limit of 10 but not of 9, so the limit includes its own
    // value.
    EXPECT_EQ(ReadSmallFile(root() + "daten\\klein.txt", 9), std::nullopt);
    // Sparse: the size alone must refuse it, reading it would take seconds.
    QFile huge(native(QStringLiteral("Daten/riesig.txt")));
    // qint64(4) << 30 is 4294967296 bytes. resize sets that size without writing data, so the file
    // stays sparse.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(4) << 30));
    huge.close();
    EXPECT_EQ(ReadSmallFile(root() + "Daten\\riesig.txt", ListFileLimit), std::nullopt);
    // A pipe named like a list file: no data without a writer, and the read must not block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(native(QStringLiteral("Daten/rohr.txt"))), 0600), 0);
    // A blocking open of a pipe for reading waits for a writer, but the call must return nullopt
    // at once instead.
    EXPECT_EQ(ReadSmallFile(root() + "Daten\\rohr.txt", ListFileLimit), std::nullopt);
}

TEST_F(CommonFileLayer, WriteFileAtomicKeepsLinksDevicesAndPipes) {
    const auto encoded = [this](const char* relative) {
        return QFile::encodeName(native(QString::fromLatin1(relative)));
    };
    const auto isLink = [this](const char* relative) {
        return QFileInfo(native(QString::fromLatin1(relative))).isSymLink();
    };
    writeNative(QStringLiteral("Daten/echt.txt"), "alt");
    ASSERT_EQ(::symlink("echt.txt", encoded("Daten/link.txt")), 0);
    ASSERT_EQ(::symlink("link.txt", encoded("Daten/kette.txt")), 0);
    // kette.txt points to link.txt, which points to echt.txt, while lose.txt points to a file that
    // does not exist.
    ASSERT_EQ(::symlink("fehlt.txt", encoded("Daten/lose.txt")), 0);

    // Through a chain of links: the file at its end is replaced, the links stay.
    EXPECT_TRUE(WriteFileAtomic(root() + "Daten\\kette.txt", "neu"));
    EXPECT_EQ(readNative(QStringLiteral("Daten/echt.txt")), "neu");
    EXPECT_TRUE(isLink("Daten/kette.txt") && isLink("Daten/link.txt"));
    // A link to a file not there yet makes the file.
    EXPECT_TRUE(WriteFileAtomic(root() + "Daten\\lose.txt", "erst"));
    EXPECT_EQ(readNative(QStringLiteral("Daten/fehlt.txt")), "erst");
    EXPECT_TRUE(isLink("Daten/lose.txt"));

    // A device, through a link and by name, is written, never replaced. A null device of our
    // own (root only): a faulty save must not replace the system's /dev/null.
    if (::mknod(encoded("Daten/null"), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        ASSERT_EQ(::symlink("null", encoded("Daten/null.txt")), 0);
        for (const char* name : {"Daten\\null.txt", "Daten\\null"}) {
            EXPECT_TRUE(WriteFileAtomic(root() + name, "weg")) << name;
            struct stat info;
            ASSERT_EQ(::stat(encoded("Daten/null"), &info), 0);
            // After each write the node must still be a character device, not a regular file put
            // in its place.
            EXPECT_TRUE(S_ISCHR(info.st_mode)) << name;
        }
        EXPECT_TRUE(isLink("Daten/null.txt"));
    }

    // A pipe: its reader gets the bytes; without a reader the save fails at once.
    ASSERT_EQ(::mkfifo(encoded("Daten/rohr.txt"), 0600), 0);
    // No process has the pipe open for reading, so the write fails instead of waiting.
    EXPECT_FALSE(WriteFileAtomic(root() + "Daten\\rohr.txt", "niemand"));
    // O_NONBLOCK lets this open return without a writer, which gives the next write a reader.
    const int reader = ::open(encoded("Daten/rohr.txt"), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WriteFileAtomic(root() + "Daten\\rohr.txt", "durch"));
    // The buffer is zero-filled, so the five bytes read form a terminated string for EXPECT_STREQ.
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 5);
    EXPECT_STREQ(got, "durch");
    ::close(reader);
    struct stat info;
    ASSERT_EQ(::stat(encoded("Daten/rohr.txt"), &info), 0);
    // The pipe was written through, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // No temporary file left behind.
    for (const QString& name : QDir(native(QStringLiteral("Daten")))
                                   .entryList(QDir::AllEntries | QDir::System | QDir::Hidden))
        EXPECT_TRUE(name.endsWith(QStringLiteral(".txt")) || name == QStringLiteral("null") ||
                    name.startsWith(u'.'))
            << name.toStdString();
}
