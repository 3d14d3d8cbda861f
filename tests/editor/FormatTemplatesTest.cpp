// The template table's edit states and its file.
#include "editor/FormatTemplates.h"
#include "editor/TemplateFile.h"

#include "CodePage.h"
#include "NamedTemplate.h"
#include "ReadOnlyFolder.h"
#include "TemporaryFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case starts from a record with size 7 and bold true, so a refused text must leave "7" or
// "True" readable, while an accepted one shows its parsed value: "12pt" fails and Size still reads
// "7", and "99999999999" is too large for the field and fails the same way.
TEST(FormatTemplatesTest, FieldTextsParseOrFailWithoutChangingTheField) {
    struct Case {
        int field;
        std::string text;
        bool ok;
        std::string after; // Text() afterwards
    };
    // Empty text makes a field null and Text gives ""; "0x0000FF" is read as hex and shown as
    // "255"; "ja" counts as true; an overlong Tag is cut to 255 characters rather than refused.
    const Case cases[] = {
        {FormatTemplates::Size, "12", true, "12"},
        {FormatTemplates::Size, " -3 ", true, "-3"},
        {FormatTemplates::Size, "", true, ""}, // empty = null
        {FormatTemplates::Size, "12pt", false, "7"},
        {FormatTemplates::Size, "99999999999", false, "7"},
        {FormatTemplates::Color, "-1", true, "-1"},
        {FormatTemplates::Color, "0x0000FF", true, "255"},
        {FormatTemplates::Bold, "ja", true, "True"},
        {FormatTemplates::Bold, "False", true, "False"},
        {FormatTemplates::Bold, "vielleicht", false, "True"},
        {FormatTemplates::Bold, "", true, ""},
        {FormatTemplates::Tag, std::string(300, 'x'), true, std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        FormatTemplate record;
        record.size = 7;
        record.bold = true;
        EXPECT_EQ(FormatTemplates::SetText(record, c.field, c.text), c.ok) << c.text;
        EXPECT_EQ(FormatTemplates::Text(record, c.field), c.after) << c.text;
    }
}

// Field edits go to a buffer for the current record: Records() shows only posted values, while
// Record(i) already shows the buffered size.
TEST(FormatTemplatesTest, PostNeedsANameAndMovingPostsFirst) {
    FormatTemplates table;
    table.Replace({NamedTemplate("Rot"), NamedTemplate("Blau")});
    ASSERT_EQ(table.Current(), 0);
    ASSERT_TRUE(table.SetFieldText(FormatTemplates::Size, "14"));
    EXPECT_EQ(table.CurrentState(), FormatTemplates::State::Edit);
    EXPECT_FALSE(table.Records()[0].size); // only the buffer holds it until posted
    EXPECT_EQ(table.Record(0).size, 14);
    ASSERT_TRUE(table.MoveTo(1)); // moving posts
    EXPECT_EQ(table.Records()[0].size, 14);

    // SetFieldText accepts an empty name; only Post refuses it, and a refused post also blocks
    // MoveTo.
    ASSERT_TRUE(table.SetFieldText(FormatTemplates::Name, ""));
    EXPECT_FALSE(table.Post());
    EXPECT_FALSE(table.MoveTo(0)); // the refused post keeps the record current
    EXPECT_EQ(table.Current(), 1);
    table.Cancel();
    EXPECT_EQ(table.Records()[1].name, "Blau");

    // Insert puts the new record at the current index, so it becomes record 1 and "Blau" moves to
    // 2 until Cancel drops it.
    ASSERT_TRUE(table.Insert()); // before the current record
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.Current(), 1);
    table.Cancel(); // an inserted record is dropped, the old one current again
    EXPECT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Record(table.Current()).name, "Blau");

    table.Delete();
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Current(), 0);
    // Deleting the only record leaves the table empty, with Current -1, and Edit then has no
    // record to open.
    table.Delete();
    EXPECT_EQ(table.Current(), -1);
    EXPECT_FALSE(table.Edit());
}

// The first name that begins with the prefix wins, compared with letter case: "fblack" at 1 fails
// for "Fblack", so "Fblack2" at 2 is found; the record at 0 has a null name and is skipped even
// for "".
TEST(FormatTemplatesTest, NamePrefixMatchesTheFirstRecordWithLetterCase) {
    FormatTemplates table;
    FormatTemplate unnamed;
    table.Replace({unnamed, NamedTemplate("fblack"), NamedTemplate("Fblack2"),
                   NamedTemplate("Fblack"), NamedTemplate("Rot")});
    EXPECT_EQ(table.FindNamePrefix("Fblack"), 2);
    EXPECT_EQ(table.FindNamePrefix("Fblack2x"), -1);
    EXPECT_EQ(table.FindNamePrefix("R"), 4);
    EXPECT_EQ(table.FindNamePrefix(""), 1); // every name begins with nothing; null has no name
}

// Mixes in TemporaryFiles, whose Path, Write and dir_ the tests below use.
class TemplateFileTest : public ::testing::Test, protected TemporaryFiles {};

TEST_F(TemplateFileTest, RoundTripKeepsAllTwelveFieldsAndNullOnes) {
    FormatTemplate full;
    // High Latin-1 bytes in the name, and XML-special characters, tabs, CR LF and control bytes in
    // the tag, must all come back unchanged.
    full.name = "Nomen \xE4\xF6\xFC\xDF \x80";
    full.schrift = "Liberation Sans";
    full.size = 14;
    full.color = 0x0000FF;
    full.bold = true;
    full.italic = false;
    full.underline = true;
    full.strikeout = false;
    full.protect = true;
    full.charset = 238;
    full.hide = false;
    full.tag = "a & b < c \"d\"\tTab\r\nzweite Zeile \x01\x1F\x7F";
    // An empty string must stay distinct from null after the round trip.
    FormatTemplate sparse; // everything null except an empty name and an empty font
    sparse.name = "";
    sparse.schrift = "";
    FormatTemplate black = NamedTemplate("Fblack");
    // -1 and 0 are stored values and must not turn into null.
    black.color = -1;
    black.size = 0;

    const std::vector<FormatTemplate> records{full, sparse, black, FormatTemplate{}};
    ASSERT_TRUE(TemplateFile::Save(Path("intern/formatvorlage.xml"), records));
    // Starts true, so the check proves that FromXml clears it for a sound file.
    bool damaged = true;
    // The file saved under a slash path is expected to load under a backslash path.
    EXPECT_EQ(TemplateFile::Load(Path("intern\\formatvorlage.xml")), records);
    EXPECT_EQ(TemplateFile::FromXml(TemplateFile::ToXml(records), &damaged), records);
    EXPECT_FALSE(damaged);
}

TEST_F(TemplateFileTest, BadFilesGiveWhatIsSoundOrAnEmptyTable) {
    const std::string good =
        TemplateFile::ToXml({NamedTemplate("Eins"), NamedTemplate("Zwei"), NamedTemplate("Drei")});
    // Two characters into "Zwei": the first record survives whole, the second is cut.
    const auto cut = good.find("Zwei") + 2; // inside the second record
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t records;
        bool damaged;
    };
    // 10,000 levels of nesting are expected to give an empty table marked damaged.
    std::string nested = "<formatvorlagen>";
    for (int i = 0; i < 10000; ++i)
        nested += "<x>";
    // Unparseable attribute values become null; an unknown attribute and an unknown element are
    // ignored and do not mark the file damaged.
    const Case cases[] = {
        {"empty", "", 0, true},
        {"binary", std::string("\x00\xFF\xFE<\x01", 5), 0, true},
        {"cut off", good.substr(0, cut), 1, true},
        {"other root", "<andere><vorlage Name=\"x\"/></andere>", 0, true},
        {"10,000 nested elements", nested, 0, true},
        {"bad values are null",
         "<formatvorlagen><vorlage Name=\"A\" Size=\"gross\" Bold=\"vielleicht\" Neu=\"1\"/>"
         "<anderes/></formatvorlagen>",
         1, false},
    };
    for (const Case& c : cases) {
        bool damaged = false;
        const auto records = TemplateFile::FromXml(c.bytes, &damaged);
        EXPECT_EQ(records.size(), c.records) << c.what;
        EXPECT_EQ(damaged, c.damaged) << c.what;
        // No case may give a record without a name, and none of these inputs sets size or bold.
        for (const auto& r : records) {
            EXPECT_TRUE(r.name) << c.what;
            EXPECT_FALSE(r.size) << c.what;
            EXPECT_FALSE(r.bold) << c.what;
        }
    }

    EXPECT_TRUE(TemplateFile::Load(Path("fehlt.xml")).empty());
    // A file one byte over SizeLimit is refused whole.
    Write("gross.xml", QByteArray(static_cast<int>(TemplateFile::SizeLimit) + 1, ' '));
    EXPECT_TRUE(TemplateFile::Load(Path("gross.xml")).empty());
}

TEST_F(TemplateFileTest, FailedSaveKeepsTheOldFile) {
    // A plain file named "datei" stands where the save needs a folder, so the save must fail.
    Write("datei", "kein Ordner");
    EXPECT_FALSE(TemplateFile::Save(Path("datei/t.xml"), {NamedTemplate("Neu")}));

    ASSERT_TRUE(TemplateFile::Save(Path("t.xml"), {NamedTemplate("Alt")}));
    {
        // Where the folder stays writable despite ReadOnlyFolder, the refused save cannot be
        // shown, so the test is skipped.
        ReadOnlyFolder readOnly(dir_.path());
        if (readOnly.writable())
            GTEST_SKIP() << "folder permissions are not enforced here";
        EXPECT_FALSE(TemplateFile::Save(Path("t.xml"), {NamedTemplate("Neu")}));
    }
    // The refused save left the earlier "Alt" contents in place.
    EXPECT_EQ(TemplateFile::Load(Path("t.xml")), std::vector<FormatTemplate>{NamedTemplate("Alt")});
}

} // namespace
