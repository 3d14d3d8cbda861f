// The recorder accepts the editor's command line and nothing else.
#include "recorder/RecorderCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(RecorderCommandLineTest, AcceptsTheEditorsForm) {
    const struct {
        QStringList args;
        const char* file;
    } cases[] = {
        {{"10", "-1", "-1", "800", "600", "0", "94371843", "\"/tmp/a b/Wo ist der Ball.wav\""},
         "/tmp/a b/Wo ist der Ball.wav"},
        // The quotes already taken away, as a shell does.
        {{"10", "-1", "-1", "0", "0", "0", "0", "rel/x.wav"}, "rel/x.wav"},
        // "?" alone gives ".wav"; a file name may hold "#".
        {{"10", "-1", "-1", "1", "2", "0", "3", "\".wav\""}, ".wav"},
        {{"10", "-1", "-1", "1", "2", "0", "18446744073709551615", "\"Er sagt# Nein.wav\""},
         "Er sagt# Nein.wav"},
    };
    // The trace puts the arguments of each case into any failure message. One case also shows that
    // the largest 64-bit unsigned value is still accepted as a handle.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto line = ParseRecorderCommandLine(c.args);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->file.toStdString(), c.file);
        // Without a --test-record-ms option the record time stays 0.
        EXPECT_EQ(line->testRecordMs, 0);
    }
    // The width and height come from fields 3 and 4, and the handle from field 6 as an unsigned
    // number.
    const auto line =
        ParseRecorderCommandLine({"10", "-1", "-1", "1024", "768", "0", "77", "\"x.wav\""});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->width, 1024);
    EXPECT_EQ(line->height, 768);
    EXPECT_EQ(line->handle, 77u);
}

TEST(RecorderCommandLineTest, RefusesOtherForms) {
    const QStringList good = {"10", "-1", "-1", "800", "600", "0", "5", "\"x.wav\""};
    // Every line in this list must be refused, from an empty list to options placed after the
    // eight fields.
    std::vector<QStringList> cases = {
        {},
        good.mid(0, 7),                             // no file
        good + QStringList{"extra"},                // one too many
        {"\"x.wav\""},                              // the file alone
        QStringList{"--verbose"} + good,            // an unknown option
        QStringList{"--test-record-ms=abc"} + good, // an option without its number
        QStringList{"--test-record-ms=0"} + good,
        good + QStringList{"--test-trim"}, // options come first
    };
    // Each entry replaces one field of the good line. For example, field 0 must be 10, field 6
    // must be a non-negative decimal without "0x" or a sign, and field 7 must be a quoted file
    // name that is neither empty nor holds an inner quote or ends in a slash.
    const struct {
        int at;
        const char* value;
    } replaced[] = {{0, "11"},           {1, "1"},       {2, "x"},    {3, "-5"},
                    {3, "8OO"},          {4, " 600"},    {5, "1"},    {6, "0x10"},
                    {6, "-1"},           {6, ""},        {7, "\"\""}, {7, ""},
                    {7, "\"a\"b.wav\""}, {7, "\"dir/\""}};
    // Each copy differs from the good line only in that one field, so the refusal comes from that
    // field alone.
    for (const auto& r : replaced) {
        QStringList args = good;
        args[r.at] = r.value;
        cases.push_back(args);
    }
    for (const auto& args : cases) {
        SCOPED_TRACE(args.join('|').toStdString());
        EXPECT_FALSE(ParseRecorderCommandLine(args));
    }
}

// All three options are given together, ahead of the eight fields the editor passes.
TEST(RecorderCommandLineTest, ReadsTheOptionsOfAutomaticRuns) {
    const auto line = ParseRecorderCommandLine({"--test-record-ms=1500", "--test-trim",
                                                "--test-screenshot=shot.png", "10", "-1", "-1",
                                                "800", "600", "0", "5", "\"x.wav\""});
    ASSERT_TRUE(line);
    EXPECT_EQ(line->testRecordMs, 1500);
    EXPECT_TRUE(line->testTrim);
    EXPECT_EQ(line->testScreenshot.toStdString(), "shot.png");
}

} // namespace
