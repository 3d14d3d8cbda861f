// Figures for the format templates (medians of repeated runs, printed; nothing is asserted):
// "Farben anzeigen" over a 2,000-line dictation, and the template file written and read.
#include "Median.h"
#include "editor/FormatTemplates.h"
#include "editor/RichEdit.h"
#include "editor/TemplateFile.h"
#include "editor/WordColours.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Setting the platform to offscreen before the QApplication is built lets the editor be shown
    // and laid out with no display attached; set later, it would have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each printed figure is the Median of this many timed samples.
    const int runs = 9;

    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QString("Der Igel sucht im Laub nach K\u00E4fern und der Ball rollt %1.\u00B6\n")
                    .arg(i);
    // 50 words, ten of them in every line.
    const char* nouns[] = {"Igel", "Laub", "Ball",
                           "K\xE4"
                           "fern",
                           "Der"};
    // Each entry reads "word=Rot" ending in CRLF; the first five are nouns from the text, and the
    // other 45 ("Wort5" to "Wort49") never occur in it.
    std::string words;
    for (int i = 0; i < 50; ++i)
        words += (i < 5 ? std::string(nouns[i]) : "Wort" + std::to_string(i)) + "=Rot\r\n";
    const WordColours::Entries entries = WordColours::Parse(words);
    FormatTemplates table;
    FormatTemplate red, black;
    red.name = "Rot";
    // 0x0000FF keeps red in the low byte; the grid test shows this colour painted as pure red.
    red.color = 0x0000FF;
    // "Fblack" is the template whose colour is used when Show is called with false to remove the
    // colours.
    black.name = "Fblack";
    black.color = 0;
    table.Replace({red, black});

    std::vector<double> show, remove;
    for (int i = 0; i < runs; ++i) {
        // A fresh editor each run keeps one run's colouring from carrying into the next.
        RichEdit edit;
        edit.resize(900, 700);
        edit.show();
        edit.setPlainText(text);
        // Pending layout from setPlainText is processed before the timer starts, so it is not
        // counted.
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        WordColours::Show(edit, table, entries, true);
        // Processing events inside the timed span also counts the relayout that the format changes
        // cause.
        QApplication::processEvents();
        show.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        WordColours::Show(edit, table, entries, false);
        QApplication::processEvents();
        remove.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf(
        "Farben anzeigen, 2,000 lines, 50 words (10,000 occurrences): on %.1f ms, off %.1f ms "
        "(medians of %d)\n",
        Median(show), Median(remove), runs);

    // Serialising 1,000 copies of the red record.
    std::vector<FormatTemplate> records(1000, red);
    std::vector<double> write, read;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const std::string xml = TemplateFile::ToXml(records);
        write.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        (void)TemplateFile::FromXml(xml);
        read.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf(
        "template table of 1,000 records: to XML %.2f ms, from XML %.2f ms (medians of %d)\n",
        Median(write), Median(read), runs);
    return 0;
}
