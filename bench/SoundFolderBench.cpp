// Figure for "Soundordner erstellen" on a 300-line dictation (median of repeated runs into a
// fresh folder, and once more over a full folder where every placeholder exists; nothing is
// asserted).
#include "Median.h"
#include "editor/RichEdit.h"
#include "editor/SoundFolderTools.h"
#include "editor/TForm_richedit.h"

#include "common/CodePage.h"
#include "common/ProgramPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    // Set before QApplication is built, since Qt picks its platform at construction; the offscreen
    // platform lets the window run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QString::fromUtf8("Der Igel sucht im Laub nach Käfern %1.¶").arg(i);
    const int runs = 9;
    std::vector<double> fresh, again;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir dir;
        // Each run gets its own empty temporary program folder, so the first MakeSoundFolder call
        // has to create every placeholder.
        SetProgramFolder(ToWindows1252(dir.path()) + "/");
        TForm_richedit window;
        window.SetStartArgument({});
        window.fileToOpen.clear();
        window.Show();
        window.resize(1000, 700);
        QApplication::processEvents();
        window.SetFileName(ToWindows1252(dir.filePath("Diktate/Igel.txt")));
        window.TextArea()->setPlainText(lines.join('\n'));
        SoundFolderTools tools(window);
        // Answering every question with yes and dropping messages keeps any dialog from blocking
        // the timed calls.
        tools.askYesNo = [](const QString&, const QString&) { return true; };
        tools.tell = [](const QString&) {};
        (void)window.TextArea()->LineCount(); // laid out before timing
        QElapsedTimer t;
        t.start();
        tools.MakeSoundFolder();
        // Nanoseconds to milliseconds: 12,500,000 ns gives 12.5 ms.
        fresh.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // The second call runs over the folder the first one filled.
        tools.MakeSoundFolder();
        again.push_back(t.nsecsElapsed() / 1e6);
        // QDir::count includes "." and "..", so 302 means 300 entries; a wrong count is only
        // reported and the run is still kept.
        if (QDir(dir.filePath("Sounds/Diktate/Igel")).count() != 302)
            std::fprintf(stderr, "unexpected number of placeholders\n");
        // Leaves the text unmodified before close().
        window.TextArea()->document()->setModified(false);
        window.close();
    }
    SetProgramFolder("");
    std::printf("Soundordner erstellen, 300 lines, new folder: median %.1f ms\n", Median(fresh));
    std::printf("Soundordner erstellen, 300 lines, all exist:  median %.1f ms\n", Median(again));
    return 0;
}
