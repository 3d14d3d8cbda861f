/*
 * Table-driven checks of the path helpers: ResolveProgramPath against a program folder set by
 * hand, ProgramFolder falling back to the executable's folder, ParentFolder, WithTrailingBackslash
 * and RelativePath. Each case pairs an input with its expected output and prints the input on
 * failure. The fixture clears the program folder after every test, so a folder set in one test
 * never shapes resolution in the next.
 */
#include "ProgramPaths.h"
#include "FileLayer.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    std::string input;
    std::string expected;
};

class CommonProgramPaths : public ::testing::Test {
  protected:
    // An empty folder restores the default, the executable's folder, as the ProgramFolder test
    // checks.
    void TearDown() override { SetProgramFolder(""); }
};

} // namespace

TEST_F(CommonProgramPaths, ResolveWithWindowsProgramFolder) {
    SetProgramFolder("C:\\A\\B\\");
    const PathCase cases[] = {
        {"..\\Daten\\x.txt", "C:\\A\\Daten\\x.txt"},
        {"\\Bgi7", "C:\\A\\B\\Bgi7"},
        {"D:\\x", "D:\\x"},
        {"Bgi7\\filter.txt", "C:\\A\\B\\Bgi7\\filter.txt"},
        {"..\\..\\x", "C:\\x"},
        {"../Daten/x", "C:\\A\\Daten/x"},
        {"..\\..\\..\\x", "..\\..\\..\\x"}, // above the drive: unchanged
        {"\\\\server\\share\\x", "\\\\server\\share\\x"},
        {"a\\\\b", "a\\\\b"},
        {"/usr/share/x", "/usr/share/x"},
        {"..x", "C:\\A\\B\\..x"},
        {"", "C:\\A\\B\\"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ResolveProgramPath(c.input), c.expected) << "input: " << c.input;
}

TEST_F(CommonProgramPaths, ResolveWithLinuxProgramFolder) {
    SetProgramFolder("/opt/zelvorin/");
    // With a '/' folder the input's backslashes still climb, but only the ".." steps are
    // rewritten: the rest, as in "/opt/Daten\\x.txt", keeps its backslashes.
    const PathCase cases[] = {
        {"..\\Daten\\x.txt", "/opt/Daten\\x.txt"},
        {"\\Bgi7", "/opt/zelvorin/Bgi7"},
        {"sounds/a.wav", "/opt/zelvorin/sounds/a.wav"},
        {"..\\..\\x", "/x"},
        {"..\\..\\..\\x", "..\\..\\..\\x"},
        {"/etc/x", "/etc/x"},
        {"D:\\x", "D:\\x"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ResolveProgramPath(c.input), c.expected) << "input: " << c.input;
}

TEST_F(CommonProgramPaths, ProgramFolderIsExecutableFolderUnlessSet) {
    // Without an override the folder is absolute, ends in '/' and holds this test binary.
    const std::string real = ProgramFolder();
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(real.front(), '/');
    EXPECT_EQ(real.back(), '/');
    EXPECT_TRUE(FileExistsSafe(real + "test_common")) << real;

    // A missing trailing separator is added.
    SetProgramFolder("/tmp/prog");
    EXPECT_EQ(ProgramFolder(), "/tmp/prog/");
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), real);
}

TEST_F(CommonProgramPaths, ParentFolder) {
    // The parent keeps its trailing separator, and either separator counts. A root, a bare name or
    // an empty path has no parent and gives "".
    const PathCase cases[] = {
        {"C:\\A\\B\\", "C:\\A\\"},
        {"C:\\A\\B", "C:\\A\\"},
        {"/home/u/x.txt", "/home/u/"},
        {"/home/u\\x", "/home/u\\"},
        {"C:\\", ""},
        {"/", ""},
        {"x", ""},
        {"", ""},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ParentFolder(c.input), c.expected) << "input: " << c.input;
}

TEST_F(CommonProgramPaths, WithTrailingBackslash) {
    // Despite the name, a '/' is appended when the path ends in neither separator; an empty path
    // stays empty.
    const PathCase cases[] = {
        {"", ""}, {"C:\\A", "C:\\A/"}, {"C:\\A\\", "C:\\A\\"}, {"/a/", "/a/"}, {"a", "a/"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(WithTrailingBackslash(c.input), c.expected) << "input: " << c.input;
}

TEST_F(CommonProgramPaths, RelativePath) {
    struct Case {
        std::string base, path, expected;
    };
    // Comparison ignores letter case and treats '/' and '\\' alike. Every folder of base not
    // shared with path adds one "..\\", and a base without a trailing separator still counts as a
    // folder. Another drive or an empty base returns path as given. Matching is whole folder names
    // only. The non-ASCII pair matches although its bytes differ.
    const Case cases[] = {
        {"C:\\A\\B\\", "c:\\a\\b\\Sub\\x.txt", "Sub\\x.txt"},
        {"C:\\A\\B", "C:\\A\\B\\x.txt", "x.txt"},
        {"C:\\A\\B\\", "C:\\A\\X\\y.txt", "..\\X\\y.txt"},
        {"C:\\A\\B\\C\\", "C:\\Y\\z.txt", "..\\..\\..\\Y\\z.txt"},
        {"C:\\A\\B\\", "C:\\A\\B", "..\\B"},
        {"C:\\A\\B\\", "D:\\x", "D:\\x"},
        // "zel" is not a folder prefix of "zelvorin".
        {"/home/u/zel/", "/home/u/zelvorin/x", "..\\zelvorin/x"},
        {"/home/u/Zelvorin", "\\HOME\\u\\zelvorin\\Diktate\\a.txt", "Diktate\\a.txt"},
        {"C:\\\xDC"
         "bung\\",
         "c:\\\xFC"
         "BUNG\\a.txt",
         "a.txt"},
        {"", "x\\y", "x\\y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativePath(c.base, c.path), c.expected)
            << "base: " << c.base << ", path: " << c.path;
}
