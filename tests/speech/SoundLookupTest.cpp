// The lookup on small libraries made in temporary program folders.
#include "speech/SoundLookup.h"
#include "TemporaryProgramFolder.h"
#include "TestWaves.h"
#include "common/TextList.h"
#include "common/TextParsing.h"
#include "speech/TWAV.h"
#include "speech/twav6.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

class SoundLookupTest : public TemporaryProgramFolder {
  protected:
    void Record(const std::string& relative, const std::vector<int>& samples = Tone(2205)) {
        ASSERT_TRUE(WriteWave(root() + "sounds/" + relative, samples)) << relative;
    }
    // "der Hund" as one recording with a pause between the words.
    void RecordTwoWords(const std::string& relative) {
        Record(relative, Join(Join(Tone(4410), std::vector<int>(2205, 0)), Tone(4410, 8000, 300)));
    }
    SoundRequest Request(const std::string& text) const {
        SoundRequest r;
        r.text = text;
        r.root = root() + "sounds\\";
        r.folders = {"Diktate\\D1", "1", "2", "Silben", "Zeichen"};
        r.returnList = true;
        r.keepBlanks = true;
        return r;
    }
    // The join list lines, paths relative to the library root.
    TextList Files(const std::string& result) const {
        TextList lines;
        SplitText(result, "\r\n", lines, false);
        const std::string prefix = root() + "sounds\\";
        for (std::string& l : lines) {
            if (const auto at = l.find(prefix); at != std::string::npos)
                l.erase(at, prefix.size());
        }
        return lines;
    }
    twav6 sounds;
};

TEST_F(SoundLookupTest, NamesMatchWithoutRegardToLetterCase) {
    Record("diktate/d1/der hund.wav");
    EXPECT_EQ(Files(sounds.FindSounds(Request("Der Hund"))),
              TextList({"Diktate\\D1\\der hund.wav"}));
}

TEST_F(SoundLookupTest, SwappedTwoWordRecordings) {
    RecordTwoWords("2/H/Hund der.wav");
    Record("Zeichen/a.wav");
    // The whole recording for the two words.
    EXPECT_EQ(Files(sounds.FindSounds(Request("der Hund"))), TextList({"2\\H\\Hund der.wav"}));
    // The part after its pause for the single word.
    const TextList single = Files(sounds.FindSounds(Request("Hund")));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].rfind("\"2\\H\\Hund der.wav\",", 0), 0u) << single[0];
    EXPECT_EQ(single[0].substr(single[0].rfind(',') + 1), "11025");
    // Without a prefix sub-folder the word folder has nothing; the letters are passed over.
    Record("2/Katze.wav");
    EXPECT_EQ(Files(sounds.FindSounds(Request("Katze"))), TextList({"Zeichen\\a.wav"}));
}

TEST_F(SoundLookupTest, ASentenceIsSpokenWordByWordFromTheWordFolder) {
    for (const char* word : {"D/Der", "K/kleine", "H/Hund", "S/spielt", "B/Ball"})
        Record(std::string("2/") + word + ".wav");
    Record("Zeichen/a.wav");
    EXPECT_EQ(Files(sounds.FindSounds(Request("Der kleine Hund spielt Ball."))),
              TextList({"2\\D\\Der.wav", "2\\K\\kleine.wav", "2\\H\\Hund.wav", "2\\S\\spielt.wav",
                        "2\\B\\Ball.wav"}));
}

TEST_F(SoundLookupTest, CapitalsAreAnnouncedAsOnePiece) {
    Record("Zeichen/a.wav");
    Record("Zeichen/gro\xDF.wav");
    SoundRequest r = Request("A");
    r.announceCapitals = true;
    EXPECT_EQ(Files(sounds.FindSounds(r)), TextList({"Zeichen\\gro\xDF.wav", "Zeichen\\a.wav"}));
    r.returnList = false;
    const std::string joined = sounds.FindSounds(r);
    EXPECT_FALSE(joined.empty());
    ASSERT_TRUE(sounds.SpokenParts);
    EXPECT_EQ(sounds.SpokenParts->Texts(), TextList({"A"}));
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({4410}));
}

TEST_F(SoundLookupTest, ForbiddenCharactersUseTheirCodes) {
    Record("Zeichen/a.wav");
    Record("Zeichen/#.wav");
    EXPECT_EQ(Files(sounds.FindSounds(Request("a?"))), TextList({"Zeichen\\a.wav"}));
    Record("Zeichen/#63.wav");
    EXPECT_EQ(Files(sounds.FindSounds(Request("a?"))),
              TextList({"Zeichen\\a.wav", "Zeichen\\#63.wav"}));
}

TEST_F(SoundLookupTest, PieceLimitOfTheOlderLookup) {
    for (const char* c : {"a", "b"})
        Record(std::string("Zeichen/") + c + ".wav");
    EXPECT_EQ(sounds.FindSoundsPlain(Request("ab ab ab")), "");
    EXPECT_EQ(Files(sounds.FindSounds(Request("ab ab ab"))).size(), 6u);
    // Joined and played piece by piece: one spoken part per piece.
    SoundRequest r = Request("ab b");
    r.returnList = false;
    ASSERT_FALSE(sounds.FindSounds(r).empty());
    EXPECT_EQ(sounds.SpokenParts->Texts(), TextList({"ab b", "b b", " b"}));
    EXPECT_EQ(sounds.PiecePositions, std::vector<std::int32_t>({2205, 4410, 6615}));
}

TEST_F(SoundLookupTest, ExceptionsAtFilesAndPrefixFolders) {
    ASSERT_TRUE(SaveTextList(root() + "sounds/ausnahme-tiere.txt", {"HUND=hunt"}));
    Record("1/hunt.wav");
    Record("1/Ha/Haus.wav");
    Record("Diktate/D1/Der@.wav");
    EXPECT_EQ(Files(sounds.FindSounds(Request("Hund"))), TextList({"1\\hunt.wav"}));
    EXPECT_EQ(Files(sounds.FindSounds(Request("Haus"))), TextList({"1\\Ha\\Haus.wav"}));
    EXPECT_EQ(Files(sounds.FindSounds(Request("Der Hund bellt laut."))),
              TextList({"Diktate\\D1\\Der@.wav"}));
}

TEST_F(SoundLookupTest, BlanksAndSilentCharacters) {
    Record("Zeichen/a.wav");
    SoundRequest r = Request("   ");
    r.silentChars.assign(1, ' ');
    EXPECT_EQ(sounds.FindSounds(r), "");
    // A trailing blank does not make the whole text unspeakable.
    r.text = "a ";
    EXPECT_EQ(Files(sounds.FindSounds(r)), TextList({"Zeichen\\a.wav"}));
    r.text = "";
    EXPECT_EQ(sounds.FindSounds(r), "");
}

TEST_F(SoundLookupTest, CoverageCheckGivesRelativePathsAndTheFirstPiece) {
    RecordTwoWords("Diktate/D1/Hund der.wav");
    Record("Zeichen/a.wav");
    TWAV chooser;
    SoundRequest r = Request("Hund");
    r.folders = {"Diktate\\D1", "1", "Diktate\\D1", "3", "Zeichen"};
    const auto list = chooser.ListSounds(r);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].rfind("\"Diktate\\D1\\Hund der.wav\",0,", 0), 0u) << (*list)[0];
    r.folders[4] = "Fehlt";
    r.text = "Hund bellt";
    EXPECT_FALSE(chooser.ListSounds(r));
}

TEST_F(SoundLookupTest, ANewRecordingIsSeenByTheNextLookup) {
    Record("Zeichen/a.wav");
    EXPECT_EQ(sounds.FindSounds(Request("b")), "");
    Record("Zeichen/b.wav");
    EXPECT_EQ(Files(sounds.FindSounds(Request("b"))), TextList({"Zeichen\\b.wav"}));
}

// The recordings of a text in another root (the user's or the class folder's): found there, the
// library's own folders fill what that root lacks, and each path names the root it is in.
TEST_F(SoundLookupTest, RecordingsInAnEarlierRootComeFirst) {
    Record("Diktate/D1/Hund.wav");
    Record("Zeichen/a.wav");
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const std::string share = ToWindows1252(other.path()) + "/Klasse \xC4/SOUNDS/";
    ASSERT_TRUE(WriteWave(share + "diktate/d1/der hund.wav", Tone(2205)));
    SoundFolderCache cache;
    const auto lookup = [&](const std::string& text, std::vector<std::string> roots) {
        SoundRequest r = Request(text);
        r.SetRoots(std::move(roots));
        return RunSoundLookup(r, LookupVariant::Speak, cache).files;
    };
    const std::string library = root() + "sounds\\";
    EXPECT_EQ(lookup("der Hund", {share, library}),
              TextList({share + "Diktate\\D1\\der hund.wav"}));
    EXPECT_EQ(lookup("a", {share, library}), TextList({library + "Zeichen\\a.wav"}));
    // The library alone: its own recording of the word.
    EXPECT_EQ(lookup("Hund", {library}), TextList({library + "Diktate\\D1\\Hund.wav"}));
}

// A library has hundreds of prefix sub-folders: a lookup reads those its text leads to, keeps
// them for the next lookup, and finds names whatever the letter case of folders and umlauts.
TEST_F(SoundLookupTest, ALookupListsOnlyTheSubFoldersItsTextNeeds) {
    Record("2/D/Der.wav");
    Record("2/h/Hund.wav");
    Record("2/\xE4/\xC4rger.wav");
    Record("2/X/Xylofon.wav");
    Record("Zeichen/ .wav");
    // Longer than every name in "D": found through the sub-folder of the swapped words.
    RecordTwoWords("2/\xFC/\xDC"
                   "ber den.wav");
    SoundFolderCache cache;
    const auto lookup = [&](const std::string& text) {
        SoundRequest r = Request(text);
        TextList files = RunSoundLookup(r, LookupVariant::Speak, cache).files;
        for (std::string& f : files)
            f.erase(0, r.root.size());
        return files;
    };
    const auto listedBelowTheWordFolder = [&] {
        const std::string word = QFile::encodeName(native("sounds/2/")).toStdString();
        std::set<std::string> listed;
        for (const std::string& folder : cache.ListedFolders())
            if (folder.rfind(word, 0) == 0)
                listed.insert(folder.substr(word.size()));
        return listed;
    };
    EXPECT_EQ(lookup("den \xFC"
                     "ber"),
              TextList({"2\\\xFC\\\xDC"
                        "ber den.wav"}));
    EXPECT_EQ(listedBelowTheWordFolder(), std::set<std::string>({"D", "\xC3\xBC"}));
    EXPECT_EQ(lookup("HUND \xE4rger der"),
              TextList({"2\\h\\Hund.wav", "Zeichen\\ .wav", "2\\\xE4\\\xC4rger.wav",
                        "Zeichen\\ .wav", "2\\D\\Der.wav"}));
    EXPECT_EQ(listedBelowTheWordFolder(),
              std::set<std::string>({"D", "h", "\xC3\xA4", "\xC3\xBC"}));
}

// A small library in which pieces are found in every folder of the sequence: the results below
// are those of the lookup that tried every candidate length, and must stay so.
class SoundLookupTableTest : public SoundLookupTest {
  protected:
    void SetUp() override {
        SoundLookupTest::SetUp();
        for (const char* name :
             {"2/D/Der", "2/H/Hund", "2/B/bellt", "2/B/Ball", "1/Ha/Hallo", "Silben/spiel",
              "Zeichen/a", "Zeichen/b", "Zeichen/e", "Zeichen/l", "Zeichen/t", "Zeichen/#63",
              "Zeichen/#58", "Zeichen/.", "Zeichen/ ", "Zeichen/1",
              // Never used: word recordings lie in prefix sub-folders.
              "2/ "})
            Record(std::string(name) + ".wav");
        for (const char* name : {"2/H/Hund der", "2/Ha/Haus das", "Diktate/D1/der hund bellt"})
            RecordTwoWords(std::string(name) + ".wav");
        ASSERT_TRUE(SaveTextList(root() + "sounds/ausnahme.txt", {"HALLO WELT=Hallo"}));
    }
};

TEST_F(SoundLookupTableTest, ResultsOfTheBoundedLookup) {
    std::string line;
    for (int i = 0; i < 3; ++i)
        line += "Der Hund bellt. Das Haus, der Ball! ";
    TextList lineFiles;
    for (int i = 0; i < 3; ++i)
        for (const char* f : {"Diktate\\D1\\der hund bellt.wav", "Zeichen\\..wav", "Zeichen\\ .wav",
                              "2\\Ha\\Haus das.wav", "Zeichen\\ .wav", "2\\D\\Der.wav",
                              "Zeichen\\ .wav", "2\\B\\Ball.wav", "Zeichen\\ .wav"})
            lineFiles.push_back(f);
    const struct {
        std::string text;
        TextList files;
    } cases[] = {
        {"Der Hund bellt.", {"Diktate\\D1\\der hund bellt.wav", "Zeichen\\..wav"}},
        {"der hund bellt", {"Diktate\\D1\\der hund bellt.wav"}},
        {"der Hund", {"2\\H\\Hund der.wav"}},
        {"Hund", {"2\\H\\Hund.wav"}},
        {"Das Haus, der Ball!",
         {"2\\Ha\\Haus das.wav", "Zeichen\\ .wav", "2\\D\\Der.wav", "Zeichen\\ .wav",
          "2\\B\\Ball.wav"}},
        {"Hallo Welt", {"1\\Ha\\Hallo.wav"}},
        {"spielt?", {"Silben\\spiel.wav", "Zeichen\\t.wav", "Zeichen\\#63.wav"}},
        // No word begins inside a word: "bellt" is spelled.
        {"Derbellt Hund",
         {"Zeichen\\e.wav", "Zeichen\\b.wav", "Zeichen\\e.wav", "Zeichen\\l.wav", "Zeichen\\l.wav",
          "Zeichen\\t.wav", "Zeichen\\ .wav", "2\\H\\Hund.wav"}},
        {"1 ", {"Zeichen\\1.wav", "Zeichen\\ .wav"}},
        {line, lineFiles},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Files(sounds.FindSounds(Request(c.text))), c.files) << "text: " << c.text;
}

// A dictation line of 36,000 characters: every piece is found as in a short line, and the spoken
// parts point into the one text.
TEST_F(SoundLookupTableTest, ALongLineIsSpokenPieceByPiece) {
    const std::string sentence = "Der Hund bellt. Das Haus, der Ball! ";
    std::string line;
    for (int i = 0; i < 1000; ++i)
        line += sentence;
    const TextList one = Files(sounds.FindSounds(Request(sentence)));
    ASSERT_EQ(one.size(), 9u);
    const TextList all = Files(sounds.FindSounds(Request(line)));
    ASSERT_EQ(all.size(), 9000u);
    for (std::size_t i = 0; i < all.size(); i += 997)
        EXPECT_EQ(all[i], one[i % 9]) << "piece " << i;
    SoundRequest r = Request(line);
    r.returnList = false;
    ASSERT_FALSE(sounds.FindSounds(r).empty());
    ASSERT_EQ(sounds.SpokenParts->size(), 9000u);
    EXPECT_EQ(sounds.SpokenParts->Length(0), line.size());
    EXPECT_EQ((*sounds.SpokenParts)[8999], "! "); // the "!" has no recording
}

// "¶" is deleted before the lookup, so the raw text must stay aligned with the rest: the
// character read for a "#" is the "?" or ":", not the "¶".
TEST_F(SoundLookupTableTest, PunctuationBeforeTheLineEndIsSpoken) {
    const struct {
        std::string text;
        std::string last;
    } cases[] = {
        {"bellt?\xB6", "Zeichen\\#63.wav"},
        {"bellt:\xB6", "Zeichen\\#58.wav"},
        {"bellt.\xB6", "Zeichen\\..wav"},
        {"bel\xB7lt?\xB6", "Zeichen\\#63.wav"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Files(sounds.FindSounds(Request(c.text))), TextList({"2\\B\\bellt.wav", c.last}))
            << "text: " << c.text;
    }
    SoundRequest r = Request("bellt?\xB6");
    r.returnList = false;
    ASSERT_FALSE(sounds.FindSounds(r).empty());
    EXPECT_EQ(sounds.SpokenParts->Texts(), TextList({"bellt?\xB6", "?\xB6"}));
    EXPECT_EQ(sounds.PiecePositions.size(), 2u);
}

} // namespace
