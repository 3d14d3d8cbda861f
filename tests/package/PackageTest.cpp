// The Debian package as built by CPack (the fixture build-package.sh packs and unpacks it):
// control fields, the installed tree and the desktop files.
#include "RunTool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString Out = QStringLiteral(ZELVORIN_PACKAGE_TEST_DIR);
const QString Root = Out + "/root";
const QString LibDir = Root + "/usr/lib/zelvorin";
const QString Deb = Out + "/zelvorin_" ZELVORIN_VERSION "_amd64.deb";

class PackageTest : public testing::Test {
  protected:
    void SetUp() override {
        if (qgetenv("ZELVORIN_PACKAGE_TEST") != "1")
            GTEST_SKIP() << "ZELVORIN_PACKAGE_TEST=1 turns the package tests on";
        ASSERT_TRUE(QFileInfo(Deb).isFile()) << Deb.toStdString() << " was not made";
        ASSERT_TRUE(QFileInfo(LibDir).isDir());
    }

    static QString Field(const char* name) {
        QByteArray out;
        EXPECT_TRUE(
            RunTool("dpkg-deb", {"-f", Deb, name}, QProcessEnvironment::systemEnvironment(), &out));
        return QString::fromUtf8(out).trimmed();
    }

    // Every file below folder, relative to it.
    static QSet<QString> Files(const QString& folder) {
        QSet<QString> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.insert(QDir(folder).relativeFilePath(it.next()));
        return files;
    }
};

TEST_F(PackageTest, ControlFieldsNameTheLibrariesTheProgramsAreLinkedTo) {
    EXPECT_EQ(Field("Package"), "zelvorin");
    EXPECT_EQ(Field("Version"), ZELVORIN_VERSION);
    EXPECT_EQ(Field("Architecture"), "amd64");
    EXPECT_EQ(Field("Section"), "education");
    const QString depends = Field("Depends");
    // Found by dpkg-shlibdeps in the executables, with the versions it derives.
    for (const char* library : {"libc6 (>=", "libqt6core6 (>=", "libqt6widgets6 (>=",
                                "libsdl2-2.0-0", "libhunspell-1.7-0"})
        EXPECT_TRUE(depends.contains(library))
            << library << " missing in: " << depends.toStdString();
    // Opened at run time, named by hand.
    for (const char* package : {"qt6-qpa-plugins", "libcups2", "hunspell-de-de"})
        EXPECT_TRUE(depends.contains(package))
            << package << " missing in: " << depends.toStdString();
}

TEST_F(PackageTest, ProgramFolderHoldsWhatTheBuildMakesAndNothingARunWrote) {
    QSet<QString> expected = {"zelvorin", "zelvorin-print", "zelvorin-sounds", "vozadevore"};
    const QString data = QStringLiteral(ZELVORIN_SOURCE_DIR "/data");
    for (const QString& file : Files(data))
        if (file != "CMakeLists.txt" && file != "README.md")
            expected.insert(file);
    const QString built = QStringLiteral(ZELVORIN_PROGRAM_DIR);
    for (const QString folder : {"bitplane", "wavs", "sounds"})
        for (const QString& file : Files(built + '/' + folder))
            expected.insert(folder + '/' + file);
    for (const QString font : {"rudev.ttf", "qkdosva.TTF", "qkmathe.TTF", "lueckentext.TTF"})
        expected.insert("bgi7/" + font);

    const QSet<QString> packed = Files(LibDir);
    for (const QString& file : expected - packed)
        ADD_FAILURE() << "missing: " << file.toStdString();
    for (const QString& file : packed - expected)
        ADD_FAILURE() << "not made by the build: " << file.toStdString();
    for (const char* program : {"zelvorin", "zelvorin-print", "zelvorin-sounds", "vozadevore"})
        EXPECT_TRUE(QFileInfo(LibDir + '/' + program).isExecutable()) << program;
}

TEST_F(PackageTest, CommandsAreLinksToTheProgramFolder) {
    for (const char* program : {"zelvorin", "zelvorin-print", "zelvorin-sounds"}) {
        const QFileInfo link(Root + "/usr/bin/" + program);
        EXPECT_TRUE(link.isSymLink()) << program;
        // Relative, so the unpacked tree works wherever it lies.
        EXPECT_EQ(std::filesystem::read_symlink(link.filePath().toStdString()).string(),
                  std::string("../lib/zelvorin/") + program);
        EXPECT_EQ(link.canonicalFilePath().toStdString(),
                  QFileInfo(LibDir + '/' + program).canonicalFilePath().toStdString());
    }
}

TEST_F(PackageTest, ToolStartedThroughItsLinkFindsTheDataBesideTheRealFile) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    QByteArray out;
    ASSERT_TRUE(RunTool(Root + "/usr/bin/zelvorin-sounds", {"list", "a"}, env, &out))
        << out.toStdString();
    EXPECT_TRUE(out.startsWith("sounds/")) << out.toStdString();
}

TEST_F(PackageTest, DesktopEntryAndMetadataAreValidAndNameWhatIsInstalled) {
    const QString applications = Root + "/usr/share/applications/";
    const QStringList entries = QDir(applications).entryList({"*.desktop"});
    ASSERT_EQ(entries.size(), 1);
    const QString entry = applications + entries.front();
    QByteArray out;
    EXPECT_TRUE(
        RunTool("desktop-file-validate", {entry}, QProcessEnvironment::systemEnvironment(), &out));
    EXPECT_TRUE(out.isEmpty()) << out.toStdString();

    // Key=value lines; QSettings would take the ';' of the lists for comments.
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QHash<QString, QString> desktop;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            desktop.insert(line.left(equals), line.mid(equals + 1));
    EXPECT_TRUE(desktop.value("Categories").startsWith("Education;"));
    const QString exec = desktop.value("Exec");
    EXPECT_TRUE(QFileInfo(Root + "/usr/bin/" + exec).exists()) << exec.toStdString();
    const QString icon = desktop.value("Icon");
    EXPECT_TRUE(
        QFileInfo(Root + "/usr/share/icons/hicolor/scalable/apps/" + icon + ".svg").isFile());
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage png(
            QString("%1/usr/share/icons/hicolor/%2x%2/apps/%3.png").arg(Root).arg(size).arg(icon));
        EXPECT_EQ(png.size(), QSize(size, size)) << size;
    }

    const QString metainfo =
        Root + "/usr/share/metainfo/" + QFileInfo(entry).completeBaseName() + ".metainfo.xml";
    ASSERT_TRUE(QFileInfo(metainfo).isFile()) << metainfo.toStdString();
    EXPECT_TRUE(RunTool("appstreamcli", {"validate", "--no-net", metainfo},
                        QProcessEnvironment::systemEnvironment(), &out))
        << out.toStdString();
}

TEST_F(PackageTest, DocumentsAreWhereDebianLooksForThem) {
    for (const char* file :
         {"usr/share/doc/zelvorin/copyright", "usr/share/doc/zelvorin/changelog.gz",
          "usr/share/man/man1/zelvorin.1.gz", "usr/share/man/man1/zelvorin-print.1.gz",
          "usr/share/man/man1/zelvorin-sounds.1.gz"})
        EXPECT_TRUE(QFileInfo(Root + '/' + file).isFile()) << file;
}

} // namespace
