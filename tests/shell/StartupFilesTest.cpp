// The lists the shell reads beside the program: sorting, the recent-files list kept whole when
// it cannot be read, and written back in the encoding it was read in.
#include "shell/StartupFiles.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "shell/ResetProgramState.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class StartupFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        SetProgramFolder(dir.path().toStdString() + "/");
    }
    void TearDown() override { ResetProgramState(); }
    void Put(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Get(const QString& name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir dir;
};

TEST_F(StartupFilesTest, WavListIgnoresLetterCase) {
    for (const char* name : {"_B.wav", "_a.wav", "_c.WAV", "x.wav"})
        Put(QString("wavs/") + name, "");
    EXPECT_EQ(LoadWavList(), (TextList{"wavs\\_a.wav", "wavs\\_B.wav", "wavs\\_c.WAV"}));
}

TEST_F(StartupFilesTest, ListThatCannotBeReadIsNotSavedOver) {
    // Far larger than any list: damaged, not read, and left as it is.
    QFile huge(dir.filePath("Bgi7/filelist.txt"));
    QDir().mkpath(dir.filePath("Bgi7"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(ListFileLimit) + 1));
    huge.close();
    RecentFilesList list = LoadRecentFiles();
    EXPECT_TRUE(list.entries.empty());
    list.entries.push_back("Diktate\\neu.txt");
    EXPECT_FALSE(SaveRecentFiles(list));
    EXPECT_EQ(QFileInfo(dir.filePath("Bgi7/filelist.txt")).size(), qint64(ListFileLimit) + 1);

    // Writable but not readable (not enforced for root).
    Put("Bgi7/filelist.txt", "Diktate\\alt.txt\r\n");
    QFile::setPermissions(dir.filePath("Bgi7/filelist.txt"), QFile::WriteOwner);
    if (::access(QFile::encodeName(dir.filePath("Bgi7/filelist.txt")).constData(), R_OK) != 0) {
        list = LoadRecentFiles();
        EXPECT_FALSE(SaveRecentFiles(list));
        QFile::setPermissions(dir.filePath("Bgi7/filelist.txt"),
                              QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(Get("Bgi7/filelist.txt"), "Diktate\\alt.txt\r\n");
    }

    // A missing list starts empty and is written.
    QFile::remove(dir.filePath("Bgi7/filelist.txt"));
    list = LoadRecentFiles();
    list.entries.push_back("Diktate\\neu.txt");
    EXPECT_TRUE(SaveRecentFiles(list));
    EXPECT_EQ(Get("Bgi7/filelist.txt"), "Diktate\\neu.txt\r\n");
}

TEST_F(StartupFilesTest, ListIsWrittenBackInTheEncodingItWasReadIn) {
    // UTF-8 with a name outside Windows-1252: it survives a load and save whole.
    Put("Bgi7/filelist.txt", "Diktate\\\xC5\x81\xC3\xB3"
                             "d\xC5\xBA.txt\r\nDiktate\\Gr\xC3\xBC\xC3\x9F"
                             "e.txt\r\n");
    RecentFilesList list = LoadRecentFiles();
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[1], "Diktate\\Gr\xFC\xDF"
                               "e.txt");
    list.entries.insert(list.entries.begin(), "Diktate\\B\xE4r.txt");
    ASSERT_TRUE(SaveRecentFiles(list));
    EXPECT_EQ(Get("Bgi7/filelist.txt"), "Diktate\\B\xC3\xA4r.txt\r\nDiktate\\\xC5\x81\xC3\xB3"
                                        "d\xC5\xBA.txt\r\nDiktate\\Gr\xC3\xBC\xC3\x9F"
                                        "e.txt\r\n");

    // Windows-1252 stays Windows-1252.
    Put("Bgi7/filelist.txt", "Diktate\\Gr\xFC\xDF"
                             "e.txt\n");
    list = LoadRecentFiles();
    ASSERT_TRUE(SaveRecentFiles(list));
    EXPECT_EQ(Get("Bgi7/filelist.txt"), "Diktate\\Gr\xFC\xDF"
                                        "e.txt\r\n");
}

} // namespace
