// Exercise files as word and sentence lists: the rules for paragraph marks, blanks and joins,
// the folder hint and the sound folder, and files that are damaged or odd.
#include "trainer/ExerciseFiles.h"
#include "ModesFixture.h"

namespace {

class ExerciseFilesTest : public ModesFixture {
  protected:
    // The first n entries of a list.
    static std::vector<std::string> Head(const std::vector<std::string>& list, size_t n) {
        return {list.begin(), list.begin() + static_cast<long>(std::min(n, list.size()))};
    }
    grundschirm screen;
};

using Lines = std::vector<std::string>;

TEST_F(ExerciseFilesTest, FingerExercisesLoseTheParagraphMarkAndTheirBlanks) {
    ASSERT_TRUE(Write("Diktate/1-Finger\xFC"
                      "bungen/asdf.txt",
                      "  asdf\xB6  \r\n\r\njkl\xF6 jkl\xF6\r\n\r\n\r\n fff\xB6 \xB6\r\n"));
    Trainer().exerciseKind =
        ExerciseKind::Words; // any mode: the folder makes it a finger or word exercise
    ASSERT_TRUE(TakeExerciseFiles(screen,
                                  {"Diktate\\1-Finger\xFC"
                                   "bungen\\asdf.txt"},
                                  0));
    const auto& t = Trainer();
    EXPECT_EQ(KindNumber(t.exerciseKind), 5);
    EXPECT_EQ(Head(t.wordList, 4), (Lines{"asdf", "jkl\xF6 jkl\xF6", "fff \xB6", ""}));
    EXPECT_EQ(t.wordCount, 2);
    EXPECT_EQ(t.sentenceCount, 2);
    EXPECT_EQ(t.wordList.size(), 281u);
    EXPECT_EQ(t.sentenceList.size(), 281u);
}

TEST_F(ExerciseFilesTest, DictationsGetBlanksBetweenTheirParts) {
    ASSERT_TRUE(Write("Diktate/Klasse 2/hund.txt",
                      "Ich habe\r\neinen Hund.\xB6\r\nEr bellt. \r\nEr spielt.\r\n"));
    Trainer().exerciseKind = ExerciseKind::Sentences; // menu row 6
    ASSERT_TRUE(TakeExerciseFiles(screen, {"Diktate\\Klasse 2\\hund.txt"}, 1));
    const auto& t = Trainer();
    EXPECT_EQ(t.exerciseKind, ExerciseKind::Sentences);
    // Sentence entries without a paragraph mark, but the last, get one trailing blank.
    EXPECT_EQ(Head(t.sentenceList, 5),
              (Lines{"Ich habe ", "einen Hund.\xB6", "Er bellt. ", "Er spielt.", ""}));
    // Word entries: the mark goes, the others end in a blank.
    EXPECT_EQ(Head(t.wordList, 4),
              (Lines{"Ich habe ", "einen Hund.", "Er bellt. ", "Er spielt. "}));
    EXPECT_EQ(t.wordIndex, 1);
    EXPECT_EQ(t.sentenceCount, 3);
    EXPECT_EQ(t.exerciseFolderHint, "Diktate\\Klasse 2\\hund");
}

TEST_F(ExerciseFilesTest, BlankLinesChangeNothing) {
    const std::string plain = "Hund\r\nKatze\r\nMaus\r\n";
    const std::string spaced = "\r\n\r\nHund\r\n\r\n   \r\nKatze\r\n\t\r\nMaus\r\n\r\n";
    std::vector<Lines> lists;
    for (const auto& text : {plain, spaced}) {
        ASSERT_TRUE(Write("Diktate/2-Wort\xFC"
                          "bungen/tiere.txt",
                          text));
        ASSERT_TRUE(TakeExerciseFiles(screen,
                                      {"Diktate\\2-Wort\xFC"
                                       "bungen\\tiere.txt"},
                                      0));
        lists.push_back(Trainer().wordList);
        EXPECT_EQ(Trainer().wordCount, 2);
    }
    EXPECT_EQ(lists[0], lists[1]);
    EXPECT_EQ(Head(lists[0], 3), (Lines{"Hund", "Katze", "Maus"}));
}

// The chooser numbers every line of the file; the run starts at that line among the kept ones,
// or at the next kept line when the chosen one has nothing to type.
TEST_F(ExerciseFilesTest, TheChosenLineIsFoundAmongTheKeptLines) {
    ASSERT_TRUE(
        Write("Diktate/Klasse 2/zahlen.txt", "Eins.\r\n\r\n\xB6\r\nZwei.\r\nDrei.\r\nVier.\r\n"));
    const struct {
        int chosen;
        std::string first;
    } cases[] = {{0, "Eins. "}, {1, "Zwei. "}, {2, "Zwei. "}, {3, "Zwei. "},
                 {5, "Vier."},  {6, "Eins. "}, {-1, "Eins. "}};
    for (const auto& c : cases) {
        Trainer().exerciseKind = ExerciseKind::Sentences;
        ASSERT_TRUE(TakeExerciseFiles(screen, {"Diktate\\Klasse 2\\zahlen.txt"}, c.chosen));
        const auto& t = Trainer();
        EXPECT_EQ(t.sentenceList[static_cast<size_t>(t.wordIndex)], c.first) << c.chosen;
    }
}

TEST_F(ExerciseFilesTest, SeveralFilesAreJoinedAndTheFirstNamesTheExercise) {
    ASSERT_TRUE(Write("Diktate/Klasse 3/a.txt", "Eins.\r\n"));
    ASSERT_TRUE(Write("Diktate/Klasse 3/b.txt", "Zwei.\r\nDrei.\r\n"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/sounds/Diktate/Klasse 3/a"));
    Trainer().exerciseKind = ExerciseKind::Sentences;
    // An absolute path counts relative to the program folder.
    ASSERT_TRUE(TakeExerciseFiles(
        screen, {ProgramFolder() + "Diktate/Klasse 3/a.txt", "Diktate\\Klasse 3\\b.txt"}, 0));
    const auto& t = Trainer();
    EXPECT_EQ(Head(t.sentenceList, 3), (Lines{"Eins. ", "Zwei. ", "Drei."}));
    EXPECT_EQ(t.exerciseFolderHint, "Diktate\\Klasse 3\\a");
    EXPECT_EQ(t.exerciseFileName, "Diktate\\Klasse 3\\a.txt");
    EXPECT_TRUE(t.soundFolderExists);
    ASSERT_TRUE(TakeExerciseFiles(screen, {"Diktate\\Klasse 3\\b.txt"}, 0));
    EXPECT_FALSE(t.soundFolderExists);
    EXPECT_EQ(t.exerciseFolderHint, "Diktate\\Klasse 3\\b");
}

// Damaged or odd files: no crash, no hang, nothing typed that cannot be typed.
TEST_F(ExerciseFilesTest, OddFiles) {
    std::string many;
    for (int i = 0; i < 50000; ++i)
        many += "Wort" + std::to_string(i) + "\r\n";
    const std::string longLine(10000, 'a');
    struct {
        const char* name;
        std::string bytes;
        bool typeable;
        Lines head;
        int count;
    } cases[] = {
        {"empty", "", false, {""}, 0},
        {"blank lines only", "\r\n  \r\n\r\n\t\r\n", false, {""}, 0},
        {"marks and underscores only", "\xB6\r\n__\r\n \xAE\xF9\r\n", false, {""}, 0},
        {"50,000 lines", many, true, {"Wort0", "Wort1"}, 280},
        {"a line of 10,000 characters", longLine + "\r\nb\r\n", true, {longLine, "b"}, 1},
        {"NUL bytes", std::string("Hu\0nd\r\n\0\r\nKatze", 15), true, {"Hund", "Katze"}, 1},
        {"UTF-8",
         "B\xC3\xA4"
         "cker\r\nStra\xC3\x9F"
         "e\r\n",
         true,
         {"B\xE4"
          "cker",
          "Stra\xDF"
          "e"},
         1},
        {"Windows-1252",
         "B\xE4"
         "cker\r\nStra\xDF"
         "e\r\n",
         true,
         {"B\xE4"
          "cker",
          "Stra\xDF"
          "e"},
         1},
        {"one entry", "Hund", true, {"Hund", ""}, 0},
        {"lone CR line ends", "Hund\rKatze\r", true, {"Hund", "Katze"}, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Write("Diktate/1-Finger\xFC"
                          "bungen/x.txt",
                          c.bytes))
            << c.name;
        Trainer().wordIndex = 7;
        EXPECT_EQ(TakeExerciseFiles(screen,
                                    {"Diktate\\1-Finger\xFC"
                                     "bungen\\x.txt"},
                                    5),
                  c.typeable)
            << c.name;
        const auto& t = Trainer();
        EXPECT_EQ(Head(t.wordList, c.head.size()), c.head) << c.name;
        EXPECT_EQ(t.wordCount, c.count) << c.name;
        EXPECT_EQ(t.wordList.size(), 281u) << c.name;
        EXPECT_EQ(t.wordIndex, c.count >= 5 ? 5 : 0) << c.name;
    }
}

TEST_F(ExerciseFilesTest, TheStandInChoiceTakesTheNewestRecentFile) {
    ASSERT_TRUE(Write("Diktate/Klasse 2/b.txt", "x\r\n"));
    ASSERT_TRUE(Write("Diktate/Klasse 2/a.doc", "x\r\n"));
    ASSERT_TRUE(Write("Diktate/Klasse 3/c.txt", "x\r\n"));
    std::vector<std::string> files;
    int start = -1;
    // Without a recent list: the first accepted file, depth first in name order.
    EXPECT_TRUE(ChooseExerciseFile("Diktate", "", files, start));
    EXPECT_EQ(files, (Lines{"Diktate\\Klasse 2\\b.txt"}));
    EXPECT_EQ(start, 0);
    // Entries whose file is gone are passed over; the line is 1-based in the list.
    ASSERT_TRUE(Write("Bgi7/letzte.txt",
                      "Diktate\\Klasse 9\\weg.txt=4\r\n\"Diktate\\Klasse 3\\c.txt\"=12\r\n"));
    EXPECT_TRUE(ChooseExerciseFile("Diktate", "", files, start));
    EXPECT_EQ(files, (Lines{"Diktate\\Klasse 3\\c.txt"}));
    EXPECT_EQ(start, 11);
    // Nothing to offer: cancelled.
    ASSERT_TRUE(Write("Bgi7/letzte.txt", ""));
    EXPECT_FALSE(ChooseExerciseFile("Leer", "AuchLeer", files, start));
    EXPECT_TRUE(files.empty());
}

} // namespace
