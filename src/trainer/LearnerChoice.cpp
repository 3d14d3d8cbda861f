/*
 * Asks at start who practises: it draws a framed question box and offers the stored learners as
 * buttons, one page at a time. ChooseLearner first sets Trainer().learner to the first stored
 * name, so that name stands when there is only one learner or the question is left with Escape.
 * Each page comes from LearnerChoicePage. When there are more names, the last button moves on to
 * the next page, and the pages wrap round because LearnerChoicePage takes the page number modulo
 * the page count.
 */
#include "LearnerChoice.h"

#include "Learners.h"
#include "TrainerState.h"
#include "dialogs/AskChoice.h"
#include "screen/Colours.h"
#include "screen/FrameLine.h"
#include "screen/TextScreen.h"

namespace {

void DrawQuestion() {
    using namespace Frame;
    Window(1, 1, 80, 25);
    TextColor(Colour::White);
    TextBackground(Colour::Blue);
    // The box is 18 columns wide from column 31: two corners around 16 line characters. The middle
    // text is also 16 single-byte characters between its two verticals.
    const int left = 31;
    GotoXY(left, 2);
    Write(FrameLine().Add(TopLeft).Lines(16).Add(TopRight).str());
    GotoXY(left, 3);
    Write(FrameLine()
              .Add(Vertical)
              .Text("    Wer \xFC"
                    "bt?    ")
              .Add(Vertical)
              .str());
    GotoXY(left, 4);
    Write(FrameLine().Add(BottomLeft).Lines(16).Add(BottomRight).str());
}

} // namespace

void ChooseLearner() {
    auto& t = Trainer();
    const std::vector<QString> learners = ReadLearners();
    // ReadLearners never returns an empty list, because it falls back to the login name, so
    // front() always has a name.
    t.learner = learners.front();
    if (learners.size() < 2)
        return;
    DrawQuestion();
    for (int page = 0;; ++page) {
        bool more = false;
        const std::vector<QString> names = LearnerChoicePage(learners, page, more);
        QStringList buttons(names.begin(), names.end()); // the dialog shortens long ones
        if (more)
            buttons << QStringLiteral("Weitere Namen \u2026");
        const int chosen = AskChoiceTexts(buttons, Colour::Blue, 0, 0);
        // Escape keeps the first name: the child can still practise.
        if (chosen < 0)
            return;
        // A choice equal to names.size() is the extra button for more names, and the loop then
        // asks again with the next page.
        if (chosen < static_cast<int>(names.size())) {
            t.learner = names[static_cast<std::size_t>(chosen)];
            return;
        }
    }
}
