// Figures for the spelling check (medians of repeated runs, printed; nothing is asserted):
// loading the German dictionary, and the whole check of a 1,000-word dictation in a shown text
// area, both passes each inside one bulk update.
#include "Median.h"
#include "editor/RichEdit.h"
#include "editor/SpellCheck.h"

#include "CodePage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 200 sentences of five words, every fourth with a misspelt word, one double blank.
std::string Dictation() {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += i % 4 == 0 ? "Der Iegel sucht B\xE4ume ab.\xB6\n" : "Der Igel sucht im Laub.\xB6\n";
    return text.replace(text.find(' '), 1, "  ");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 9;
    const QString text = FromWindows1252(Dictation());

    std::vector<double> load, check;
    for (int i = 0; i < runs; ++i) {
        SpellCheck checker;
        QElapsedTimer t;
        t.start();
        if (!checker.Ready()) {
            std::fprintf(stderr, "no German dictionary\n");
            return 1;
        }
        load.push_back(t.nsecsElapsed() / 1e6);

        RichEdit edit;
        edit.resize(900, 700);
        edit.show();
        edit.setPlainText(text);
        QApplication::processEvents();
        t.restart();
        checker.Run(edit);
        QApplication::processEvents(); // the repaint after the bulk update
        check.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("dictionary load: median %.1f ms\n", Median(load));
    std::printf("spelling check, 1,000 words: median %.1f ms (%d runs)\n", Median(check), runs);
    return 0;
}
