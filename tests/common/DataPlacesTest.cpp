// Where the program's files are written and read: beside the program when its folder is
// writable, in the user's data folder when it is installed read-only; and the class folder.
#include "DataPlaces.h"
#include "ClassFolder.h"
#include "CodePage.h"
#include "FileLayer.h"
#include "PrivateSettings.h"
#include "ProgramPaths.h"
#include "ReadOnlyInstallation.h"
#include "SettingsStore.h"
#include "TextList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class DataPlacesTest : public ::testing::Test {
  protected:
    const PrivateSettings settings_; // the class folder is for these tests alone
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.path() + "/Schul Programme/Zelvorin Übung";
        ASSERT_TRUE(QDir().mkpath(program_));
        SetProgramFolder(ToWindows1252(program_) + "/");
        ForgetProgramFolderWritable();
    }
    void TearDown() override {
        WriteRegistryString("", "Klasse", "Ordner", "");
        SetProgramFolder("");
        ForgetProgramFolderWritable();
    }
    // Native path in the program folder.
    QString Installed(const QString& relative) const { return program_ + "/" + relative; }
    static void WriteNative(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray ReadNative(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }

    QTemporaryDir dir_;
    QString program_;
};

// The program's own files with the relative layout they keep in the user's folder.
const char* const kFiles[] = {
    "tastatur.opt",
    "LPTB.TXT",
    "Bgi7\\letzte.txt",
    "bgi7\\auswahlfonts.txt",
    "Filemenu.txt",
    "Printopt.dfm",
    "intern\\formatvorlage.xml",
    "intern\\wortfarben.txt",
    "tempwav\\",
    "Wavs",
    "Diktate\\Eigene \xDC"
    "bungen\\Brief.rtf",
    "Sounds\\Diktate\\Eigene \xDC"
    "bungen\\Brief\\Guten Tag.wav",
};

TEST_F(DataPlacesTest, EachFileGoesBesideTheProgramOrIntoTheUsersFolder) {
    const std::string program = ProgramFolder();
    EXPECT_TRUE(ProgramFolderWritable());
    for (const char* file : kFiles) {
        EXPECT_EQ(WritablePath(file), program + file) << file;
        EXPECT_EQ(ReadablePath(file), program + file) << file;
    }
    // The same file named with the whole path and other letter case stays where it is.
    EXPECT_EQ(WritablePath(ToWindows1252(program_) + "/BGI7/Letzte.TXT"),
              ToWindows1252(program_) + "/BGI7/Letzte.TXT");

    ReadOnlyInstallation installed(program_);
    if (!installed.enforced())
        GTEST_SKIP() << "folder permissions are not enforced here";
    EXPECT_FALSE(ProgramFolderWritable());
    const std::string user = UserDataFolder();
    EXPECT_EQ(FromWindows1252(user),
              installed.DataHome() + "/Q.K./" + FromWindows1252(ProgramName()) + "/");
    for (const char* file : kFiles)
        EXPECT_EQ(WritablePath(file), user + file) << file;
    // A whole path into the installation, in other letter case, lands at the same place.
    EXPECT_EQ(WritablePath(ToWindows1252(program_) + "/BGI7/Letzte.TXT"), user + "BGI7/Letzte.TXT");
    EXPECT_EQ(WritablePath("\\Printopt.dfm"), user + "Printopt.dfm");
    // Paths outside the installation are the user's choice and stay.
    const std::string elsewhere = ToWindows1252(dir_.path()) + "/Anderswo/Text.txt";
    EXPECT_EQ(WritablePath(elsewhere), elsewhere);
    EXPECT_EQ(WritablePath("..\\Nachbar.txt"), ResolveProgramPath("..\\Nachbar.txt"));
}

// A package's folder is never written, not even by an administrator who could: removing the
// package would leave the files behind.
TEST_F(DataPlacesTest, ASystemInstallationIsNeverWrittenWhoeverRunsIt) {
    const struct {
        const char* folder;
        bool system;
    } cases[] = {{"/usr/lib/zelvorin/", true},       {"/opt/zelvorin/", true},
                 {"/usr/local/lib/zelvorin/", true}, {"/home/usr/lib/zelvorin/", false},
                 {"/usrlocal/zelvorin/", false},     {"/work/build/zelvorin/", false}};
    for (const auto& c : cases)
        EXPECT_EQ(SystemInstallation(c.folder), c.system) << c.folder;

    // Even where the folder does not exist (which elsewhere counts as writable).
    SetProgramFolder("/usr/lib/zelvorin-nirgends/");
    ForgetProgramFolderWritable();
    EXPECT_FALSE(ProgramFolderWritable());
    EXPECT_EQ(WritablePath("tastatur.opt"), UserDataFolder() + "tastatur.opt");
    EXPECT_EQ(WritablePath("Bgi7\\letzte.txt"), UserDataFolder() + "Bgi7\\letzte.txt");
}

TEST_F(DataPlacesTest, ReadsPreferTheUsersCopyOnlyInAReadOnlyInstallation) {
    WriteNative(Installed("BGI7/Letzte.txt"), "installiert\r\n");
    WriteNative(Installed("intern/wortfarben.txt"), "installiert\r\n");
    ASSERT_TRUE(QDir().mkpath(Installed("Diktate")));
    QString userFolder;
    {
        ReadOnlyInstallation installed(program_);
        if (!installed.enforced())
            GTEST_SKIP() << "folder permissions are not enforced here";
        userFolder = installed.UserFolder();
        // Nothing of the user's yet: the installation's file is read.
        EXPECT_EQ(LoadTextList("Bgi7\\letzte.txt"), TextList{"installiert"});
        // Saved into the user's folder (created on the way), read back from there.
        ASSERT_TRUE(SaveTextList("Bgi7\\letzte.txt", {"eigene"}));
        EXPECT_EQ(ReadNative(userFolder + "Bgi7/letzte.txt"), "eigene\r\n");
        EXPECT_EQ(LoadTextList("bgi7\\LETZTE.txt"), TextList{"eigene"});
        EXPECT_EQ(ReadablePath("Bgi7\\letzte.txt"), UserDataFolder() + "Bgi7\\letzte.txt");
        // A history entry reads the user's list and saves it there again.
        ASSERT_TRUE(AddHistoryEntry("Bgi7\\letzte.txt", "neu", true, 10, false));
        EXPECT_EQ(LoadTextList("Bgi7\\letzte.txt"), (TextList{"neu", "eigene"}));
        // Files the user never wrote come from the installation.
        EXPECT_EQ(ReadablePath("intern\\wortfarben.txt"),
                  ResolveProgramPath("intern\\wortfarben.txt"));
        // A folder of the user's counts in listings before the installation's.
        ASSERT_TRUE(QDir().mkpath(userFolder + "Diktate"));
        EXPECT_EQ(ReadableFolders("Diktate\\"),
                  (std::vector<std::string>{UserDataFolder() + "Diktate\\",
                                            ResolveProgramPath("Diktate\\")}));
    }
    // The installation did not change.
    EXPECT_EQ(ReadNative(Installed("BGI7/Letzte.txt")), "installiert\r\n");
    EXPECT_FALSE(QFileInfo::exists(Installed("Bgi7")) &&
                 QFileInfo(Installed("Bgi7")) != QFileInfo(Installed("BGI7")));
    // Writable again, the user's copy is no longer looked at.
    EXPECT_EQ(LoadTextList("Bgi7\\letzte.txt"), TextList{"installiert"});
}

TEST_F(DataPlacesTest, ClassFolderStatesAndTheSoundRoots) {
    const QString share = dir_.path() + "/Klassen Ordner/4b Übung";
    WriteRegistryString("", "Klasse", "Ordner", "");
    EXPECT_EQ(ClassFolderState(), ShareState::Unset);
    EXPECT_EQ(SoundRoots("Sounds\\"), std::vector<std::string>{ResolveProgramPath("Sounds\\")});

    WriteRegistryString("", "Klasse", "Ordner", ToWindows1252(share));
    EXPECT_EQ(ClassFolderState(), ShareState::Missing);
    EXPECT_EQ(ShareStateNote(ShareState::Missing), " (nicht erreichbar)");
    EXPECT_EQ(RecordingRoot("Sounds\\"), ResolveProgramPath("Sounds\\"));

    ASSERT_TRUE(QDir().mkpath(share + "/SOUNDS"));
    EXPECT_EQ(ClassFolderState(), ShareState::Writable);
    EXPECT_EQ(ShareStateNote(ShareState::Writable), "");
    const std::string shared = ToWindows1252(share) + "/Sounds\\";
    EXPECT_EQ(SoundRoots("Sounds\\"),
              (std::vector<std::string>{shared, ResolveProgramPath("Sounds\\")}));
    EXPECT_EQ(RecordingRoot("Sounds\\"), shared);
    {
        ReadOnlyFolder readOnly(share);
        if (readOnly.writable())
            GTEST_SKIP() << "folder permissions are not enforced here";
        EXPECT_EQ(ClassFolderState(), ShareState::ReadOnly);
        EXPECT_EQ(ShareStateNote(ShareState::ReadOnly), " (nur lesen)");
        // Still looked up, but recordings are made beside the program.
        EXPECT_EQ(SoundRoots("Sounds\\").size(), 2u);
        EXPECT_EQ(RecordingRoot("Sounds\\"), ResolveProgramPath("Sounds\\"));
    }
    // A read-only installation with a writable share: the user's, the share's, the installation's.
    ReadOnlyInstallation installed(program_);
    if (!installed.enforced())
        GTEST_SKIP() << "folder permissions are not enforced here";
    ASSERT_TRUE(QDir().mkpath(installed.UserFolder() + "sounds"));
    EXPECT_EQ(SoundRoots("Sounds\\"),
              (std::vector<std::string>{UserDataFolder() + "Sounds\\", shared,
                                        ResolveProgramPath("Sounds\\")}));
    EXPECT_EQ(RecordingRoot("Sounds\\"), shared);
    EXPECT_EQ(DataFolderOf(ToWindows1252(share) + "/Diktate/a.txt"), ToWindows1252(share) + "/");
    EXPECT_EQ(DataFolderOf(UserDataFolder() + "Diktate/a.txt"), UserDataFolder());
    EXPECT_EQ(DataFolderOf("Diktate\\a.txt"), ProgramFolder());
}

} // namespace
