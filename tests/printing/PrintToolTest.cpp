// zelvorin-print's command line: exit status and messages.
#include "printtool/PrintTool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Each test switches the current folder to a temporary one and TearDown restores it, so relative
// names in the arguments resolve there. lptb.txt holds a bold line, a plain line and a form feed;
// leer.txt is empty.
class PrintToolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QFile file("lptb.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x1B"
                   "EProtokoll\x1B"
                   "F\r\nZeile\r\n\f\r\n");
        file.close();
        QFile("leer.txt").open(QIODevice::WriteOnly);
    }
    void TearDown() override { QDir::setCurrent(old); }
    int Run(const std::vector<std::string>& args) {
        // Clearing the stream first means each check sees only the messages of the latest run.
        err.str("");
        return RunPrintTool(args, err);
    }
    QTemporaryDir dir;
    QString old;
    std::ostringstream err;
};

TEST_F(PrintToolTest, PrintsIntoAPdfRelativeToTheCurrentFolder) {
    EXPECT_EQ(Run({"lptb.txt", "-o", "aus.pdf"}), 0) << err.str();
    EXPECT_TRUE(QFile::exists(dir.path() + "/aus.pdf"));
    // The options may come before the file name, and --dos is accepted. err is still empty after
    // both runs, so a successful print writes no message.
    EXPECT_EQ(Run({"--dos", "-o", "dos.pdf", "lptb.txt"}), 0) << err.str();
    EXPECT_TRUE(err.str().empty());
}

// The printer queue's answers are tested with a scheduler of their own (tests/printtool).
TEST_F(PrintToolTest, MissingOrEmptyFileExit1) {
    EXPECT_EQ(Run({"fehlt.txt", "-o", "x.pdf"}), 1);
    EXPECT_NE(err.str().find("fehlt.txt"), std::string::npos);
    EXPECT_EQ(Run({"leer.txt"}), 1);
    EXPECT_FALSE(err.str().empty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.pdf"));
}

TEST_F(PrintToolTest, WrongCommandLinesExit2WithUsage) {
    // The cases are: no arguments, no file, -o without a value, two files, an unknown option, and
    // -o given twice.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"-o", "x.pdf"},
        {"lptb.txt", "-o"},
        {"lptb.txt", "zwei.txt"},
        {"lptb.txt", "--farbe"},
        {"lptb.txt", "-o", "a.pdf", "-o", "b.pdf"}};
    for (const auto& args : cases) {
        EXPECT_EQ(Run(args), 2) << args.size();
        // rfind with position 0 only finds a match at the start, so the message must begin with
        // the usage line.
        EXPECT_EQ(err.str().rfind("usage: zelvorin-print", 0), 0u);
    }
}

} // namespace
