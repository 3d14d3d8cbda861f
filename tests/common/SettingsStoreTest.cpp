/*
 * Settings written with WriteRegistryString must come back unchanged from ReadRegistryString and
 * ReadRegistryInteger, with sub-keys and sections kept apart. The file must be UTF-8 ini at
 * XDG_CONFIG_HOME/Q.K./<program name>.ini. The suite sets XDG_CONFIG_HOME to a temporary folder
 * when it is unset, before any test writes. The last test runs a copy of the binary under another
 * name, filtered to itself. The copy writes its program name, which shows that the file name
 * follows the executable.
 */
#include "SettingsStore.h"
#include "ProgramPaths.h"

#include <QProcess>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CommonSettingsStore : public ::testing::Test {
  protected:
    // ctest points XDG_CONFIG_HOME at the build folder; a direct run must not touch ~/.config.
    static void SetUpTestSuite() {
        // The temporary folder sits in a static so it outlives every test of the suite.
        if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
            fallbackHome_ = std::make_unique<QTemporaryDir>();
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(fallbackHome_->path()));
        }
    }
    // Where the store is expected to write for this binary, so tests can read its raw bytes.
    static QString iniPath() {
        return QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
            .filePath(QStringLiteral("Q.K./test_common.ini"));
    }
    static inline std::unique_ptr<QTemporaryDir> fallbackHome_;
};

} // namespace

TEST_F(CommonSettingsStore, StringsRoundTrip) {
    // The values hold commas, blanks at both ends, backslashes, a leading '@', ';', '=', bytes
    // above 127 and an empty string. An ini format could treat each of these specially, yet each
    // must read back byte for byte.
    const std::string values[] = {
        "42",
        "Gr\xFC\xDF"
        "e",
        "\x80 5 \x96 x",
        "a, b",
        "  Rand  ",
        "C:\\A\\B",
        "@x",
        "",
        "x;y=z",
    };
    for (const std::string& value : values) {
        // One key serves every value, so each read shows the latest write, and "fehlt" would
        // expose a value that was dropped.
        WriteRegistryString("", "Allgemein", "Wert", value);
        EXPECT_EQ(ReadRegistryString("", "Allgemein", "Wert", "fehlt"), value)
            << "value: " << value;
    }
}

TEST_F(CommonSettingsStore, SubKeysAndSectionsAreSeparate) {
    WriteRegistryString("", "Allgemein", "Delay", "1");
    WriteRegistryString("Lektionen", "Allgemein", "Delay", "2");
    WriteRegistryString("", "Andere", "Delay", "3");
    EXPECT_EQ(ReadRegistryString("", "Allgemein", "Delay", ""), "1");
    EXPECT_EQ(ReadRegistryString("Lektionen", "Allgemein", "Delay", ""), "2");
    EXPECT_EQ(ReadRegistryString("", "Andere", "Delay", ""), "3");
    // An unknown sub-key falls back to the default.
    EXPECT_EQ(ReadRegistryString("Fehlt", "Allgemein", "Delay", "leer"), "leer");
}

TEST_F(CommonSettingsStore, IntegersUseLeadingNumber) {
    WriteRegistryString("", "Zahlen", "gut", "20");
    WriteRegistryString("", "Zahlen", "text", "abc");
    // The number is the first run of digits anywhere in the text: "ca. 015 ms" reads as 15, text
    // without digits gives the default.
    WriteRegistryString("", "Zahlen", "gemischt", "ca. 015 ms");
    EXPECT_EQ(ReadRegistryInteger("", "Zahlen", "gut", -1), 20);
    EXPECT_EQ(ReadRegistryInteger("", "Zahlen", "text", -1), -1);
    EXPECT_EQ(ReadRegistryInteger("", "Zahlen", "gemischt", -1), 15);
    EXPECT_EQ(ReadRegistryInteger("", "Zahlen", "fehlt", 7), 7);
}

TEST_F(CommonSettingsStore, FileIsUtf8IniOfTheProgram) {
    // The value is passed in the program's single-byte form. The file must hold it as its two-byte
    // UTF-8 encoding under an [Namen] section.
    WriteRegistryString("", "Namen", "Stadt", "M\xFCnchen");
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << iniPath().toStdString();
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.contains("[Namen]")) << content.toStdString();
    EXPECT_TRUE(content.contains("Stadt=M\xC3\xBCnchen")) << content.toStdString();
}

// A copy of this test program under another name keeps its settings in a file of that name.
TEST_F(CommonSettingsStore, CopyUnderAnotherNameHasItsOwnFile) {
    // In the child the variable is set: it only writes its program name and returns, leaving the
    // checks to the parent.
    if (qEnvironmentVariableIsSet("ZELVORIN_SETTINGS_CHILD")) {
        WriteRegistryString("", "Allgemein", "Kopie", ProgramName());
        return;
    }
    EXPECT_EQ(ProgramName(), "test_common");
    EXPECT_EQ(ProgramFileName(), "test_common");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("tipptrainer"));
    // /proc/self/exe is the running binary on Linux.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/proc/self/exe"), copy));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELVORIN_SETTINGS_CHILD"), QStringLiteral("1"));
    // The child gets its own config home, so its file lands in dir and the parent's store stays
    // untouched.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
    child.setProcessEnvironment(env);
    // The filter runs only this test in the child; without it the copy would run the whole suite
    // again.
    child.start(copy, {QStringLiteral(
                          "--gtest_filter=CommonSettingsStore.CopyUnderAnotherNameHasItsOwnFile")});
    ASSERT_TRUE(child.waitForFinished(60000));
    // Exit code 0 means the child's own checks passed; its output is shown otherwise.
    ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
    QFile ini(dir.filePath(QStringLiteral("Q.K./tipptrainer.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("Kopie=tipptrainer"));
}
