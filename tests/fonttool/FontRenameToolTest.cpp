/*
 * Runs the built rename tool as a separate process and checks its exit codes, its error messages
 * and the files it leaves. RunTool starts the tool with given arguments and collects exit code and
 * standard error; the fixture gives each test a fresh temporary folder and lists the files in it.
 * The tests check that success writes exactly the output file, that every failure exits nonzero
 * with a message and writes nothing, and that the build has produced the program's four fonts
 * under their exact names.
 */
#include "FontTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct ToolResult {
    int exitCode;
    std::string errors;
};

ToolResult RunTool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(ZELVORIN_FONTRENAME), arguments);
    // 30 seconds; a tool that does not finish marks the test failed but still returns what was
    // read.
    EXPECT_TRUE(tool.waitForFinished(30000));
    // A crash reports -1, which never equals the 0, 1 or 2 the tests expect.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            tool.readAllStandardError().toStdString()};
}

void WriteTestFile(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

class FontRenameTool : public testing::Test {
  protected:
    QString Path(const QString& name) const { return folder_.filePath(name); }
    // Regular files only, sorted by name, so comparisons with a fixed list are stable.
    QStringList Files() const { return QDir(folder_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder_;
};

} // namespace

TEST_F(FontRenameTool, WritesTheRenamedFontAndNothingElse) {
    const ToolResult run = RunTool({ZELVORIN_FONT_ANDIKA_REGULAR, Path("out.ttf"), "RUDEV"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(Files(), QStringList{"out.ttf"});
    EXPECT_EQ(FontFileProblems(ReadTestFile(Path("out.ttf").toStdString())),
              std::vector<std::string>{});
    EXPECT_EQ(QtFamiliesOfFile(Path("out.ttf").toStdString()), QStringList{"RUDEV"});

    // Again over the existing file, in place: the input is read whole before writing.
    const ToolResult again = RunTool({Path("out.ttf"), Path("out.ttf"), "RUDEV 2"});
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(Files(), QStringList{"out.ttf"});
    EXPECT_EQ(QtFamiliesOfFile(Path("out.ttf").toStdString()), QStringList{"RUDEV 2"});
}

TEST_F(FontRenameTool, RefusesBadInputAndWritesNothing) {
    const std::string real = ReadTestFile(ZELVORIN_FONT_LIBERATION_SANS);
    struct Case {
        const char* name;
        std::optional<std::string> input; // nullopt: the input file does not exist
        const char* message;
    };
    // Each case pairs an input with the part of the message the tool must print; the truncated
    // cases cut a real font so that the directory or a table runs past the end.
    const std::vector<Case> cases = {
        {"empty file", "", "not a font"},
        {"truncated directory", real.substr(0, 100), "truncated table directory"},
        {"text file", "Textdateien (*.txt)|*.txt\r\n", "not a TrueType"},
        {"table beyond the file", real.substr(0, real.size() / 2), "beyond the end"},
        {"missing file", std::nullopt, "cannot read"},
    };
    const std::string previous = "an older file that must stay";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString in = folder.filePath("in.ttf");
        const QString out = folder.filePath("out.ttf");
        const QString kept = folder.filePath("kept.ttf");
        if (c.input) {
            WriteTestFile(in, *c.input);
        }
        WriteTestFile(kept, previous);

        // Each bad input is tried once against a new output path and once against an existing file
        // that must not be overwritten.
        for (const QString& target : {out, kept}) {
            const ToolResult run = RunTool({in, target, "Lueckentext"});
            EXPECT_EQ(run.exitCode, 1);
            // Exit code 1 with a message prefixed by the tool name is the contract for a refused
            // input.
            EXPECT_TRUE(run.errors.starts_with("zelvorin-fontrename: ")) << run.errors;
            EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        }
        QStringList expected{"kept.ttf"};
        if (c.input) {
            expected.prepend("in.ttf");
        }
        // The folder must hold just the input (when there was one) and the untouched older file,
        // so no partial output or temporary file remains.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);
        EXPECT_EQ(ReadTestFile(kept.toStdString()), previous);
    }
}

TEST_F(FontRenameTool, RefusesABadFamilyWrongUsageAndAMissingFolder) {
    const ToolResult empty = RunTool({ZELVORIN_FONT_DEJAVU_SANS, Path("out.ttf"), ""});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.errors.find("family"), std::string::npos) << empty.errors;

    const ToolResult usage = RunTool({ZELVORIN_FONT_DEJAVU_SANS, Path("out.ttf")});
    // Exit code 2 sets wrong usage apart from refused input, which gives 1.
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_NE(usage.errors.find("usage"), std::string::npos) << usage.errors;

    const ToolResult noFolder = RunTool({ZELVORIN_FONT_DEJAVU_SANS, Path("missing/out.ttf"), "X"});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_NE(noFolder.errors.find("cannot write"), std::string::npos) << noFolder.errors;
    // The file listing stays empty after all three refusals, so no output file appears in the
    // folder.
    EXPECT_EQ(Files(), QStringList{});
}

// Checks the fonts installed next to the built program rather than anything the tests write.
TEST(ProgramFonts, TheBuildMakesTheFourFontsWithTheirFamilies) {
    struct Case {
        const char* file;
        const char* family;
    };
    const std::vector<Case> cases = {
        {"rudev.ttf", "RUDEV"},
        {"qkdosva.TTF", "VA DER IV"},
        {"qkmathe.TTF", "QK Mathe"},
        {"lueckentext.TTF", "Lueckentext"},
    };
    const QDir folder(QStringLiteral(ZELVORIN_PROGRAM_DIR "/bgi7"));
    const QStringList present = folder.entryList(QDir::Files);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The exact spelling matters: the program opens them by these names.
        ASSERT_TRUE(present.contains(c.file, Qt::CaseSensitive)) << present.join(' ').toStdString();
        const std::string path = folder.filePath(c.file).toStdString();
        EXPECT_EQ(FontFileProblems(ReadTestFile(path)), std::vector<std::string>{});
        EXPECT_EQ(QtFamiliesOfFile(path), QStringList{c.family});
    }
}
