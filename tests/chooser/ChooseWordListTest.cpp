// ChooseWordList around a chooser: the screen comes back as it was, clicks queued meanwhile are
// dropped, empty names go, and a cancel or a failing chooser gives nothing.
#include "screen/ChooseWordList.h"
#include "TestScreen.h"
#include "screen/InputState.h"
#include "screen/ScreenState.h"
#include "screen/TextScreen.h"
#include "shell/ResetProgramState.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Records what it is given, then behaves like a real window: paints over the screen and queues a
// click and a key press before it returns or throws.
struct FakeChooser : WordListChooser {
    bool ok = true;
    bool fail = false;
    std::vector<std::string> chosen;
    int line = 0;
    bool sawChooserOpen = false;
    std::string root, second, recent;
    bool Choose(const std::string& r, const std::string& s, const std::string& list,
                std::vector<std::string>& files, int& startLine) override {
        root = r;
        second = s;
        recent = list;
        // ChooseWordList must have marked the chooser as open while it runs.
        sawChooserOpen = Screen().ChooserOpen;
        // The window draws over the screen and the learner clicks meanwhile.
        Screen().Host->BackStore().fill(Qt::red);
        Input().Pending.push_back(PendingMessage::MouseOf(PendingMessage::MouseDown, {5, 5}, 1));
        Input().Pending.push_back(PendingMessage::KeyDownOf('a', "a"));
        if (fail)
            throw std::runtime_error("kaputt");
        files = chosen;
        startLine = line;
        return ok;
    }
};

class ChooseWordListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Reset before InitScreen so the screen starts from program defaults.
        ResetProgramState();
        InitScreen(&host, nullptr);
        Screen().Chooser = &chooser;
    }
    void TearDown() override { ResetProgramState(); }
    ImageHost host{640, 480};
    FakeChooser chooser;
};

TEST_F(ChooseWordListTest, ScreenAndQueueAreKeptAroundTheChooser) {
    // Taken before the call to prove the screen is restored afterwards.
    const QRgb before = host.Pixel(10, 10);
    // The empty name between the two must be dropped from the result.
    chooser.chosen = {"Diktate/a.txt", "", "Diktate/b.txt"};
    chooser.line = 4;
    // The old content must be replaced, not kept or appended to.
    std::vector<std::string> files = {"alt"};
    int line = -1;
    EXPECT_TRUE(ChooseWordList("Diktate", "", "Bgi7\\letzte.txt", files, line));
    EXPECT_EQ(files, (std::vector<std::string>{"Diktate/a.txt", "Diktate/b.txt"}));
    EXPECT_EQ(line, 4);
    EXPECT_TRUE(chooser.sawChooserOpen);
    EXPECT_FALSE(Screen().ChooserOpen);
    EXPECT_EQ(host.Pixel(10, 10), before);
    // The queued mouse press is dropped; only the key press remains.
    ASSERT_EQ(Input().Pending.size(), 1u);
    EXPECT_FALSE(Input().Pending.front().IsMouse());
    EXPECT_EQ(chooser.recent, "Bgi7\\letzte.txt");
}

TEST_F(ChooseWordListTest, CancelFailureAndNoChooserGiveNothing) {
    std::vector<std::string> files;
    int line = -1;
    chooser.ok = false;
    chooser.chosen = {"x"};
    chooser.line = 3;
    EXPECT_FALSE(ChooseWordList("Diktate", "", "", files, line));
    EXPECT_TRUE(files.empty());
    EXPECT_EQ(line, 0);
    chooser.ok = true;
    // Names that are all empty count as no choice.
    chooser.chosen = {"", ""};
    EXPECT_FALSE(ChooseWordList("Diktate", "", "", files, line));
    chooser.fail = true;
    line = -1;
    EXPECT_FALSE(ChooseWordList("Diktate", "", "", files, line));
    EXPECT_EQ(line, 0);
    EXPECT_FALSE(Screen().ChooserOpen);
    Screen().Chooser = nullptr;
    // Without a registered chooser nothing can be chosen.
    EXPECT_FALSE(ChooseWordList("Diktate", "", "", files, line));
}

} // namespace
