// Figures for the chooser (medians of repeated runs, printed; nothing is asserted):
// showing it on the shipped "Diktate" tree, and filling the line list of a 1,000-line file with
// its coverage colouring against the shipped sound library.
#include "Median.h"
#include "chooser/FileList.h"
#include "chooser/LineList.h"
#include "chooser/TF_Startwort.h"
#include "common/ProgramPaths.h"
#include "common/TextList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = 15;
    QTemporaryDir dir;
    const QString program = dir.path() + "/Programm";
    QDir().mkpath(program + "/Material");
    const QString built = ZELVORIN_PROGRAM_DIR;
    for (const char* part : {"Diktate", "sounds", "bgi7"})
        QFile::link(built + "/" + part, program + "/" + part);
    SetProgramFolder(program.toStdString() + "/");

    // The 1,000 lines: the shipped dictations' sentences over and over.
    TextList sentences;
    for (const QFileInfo& f : QDir(built + "/Diktate/Klasse 3").entryInfoList(QDir::Files))
        for (auto& line : LoadTextList(f.absoluteFilePath().toStdString()))
            if (!line.empty())
                sentences.push_back(line);
    TextList thousand;
    for (size_t i = 0; thousand.size() < 1000; ++i)
        thousand.push_back(sentences[i % sentences.size()]);
    SaveTextList(program.toStdString() + "/Material/tausend.txt", thousand);

    // The chooser opens on the newest recent dictation, as the dictation trainer shows it.
    const std::string recent = program.toStdString() + "/letzte.txt";
    SaveTextList(recent, {"Diktate\\Klasse 3\\Der Igel.txt=2"});

    std::vector<double> show, fill;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        TF_Startwort form;
        form.Prepare("Diktate", "", recent);
        form.resize(1920, 1080);
        form.show();
        QApplication::processEvents();
        form.grab(); // everything drawn once
        show.push_back(t.nsecsElapsed() / 1e6);

        TF_Startwort lines;
        lines.Prepare("Material", "", "");
        lines.resize(1920, 1080);
        lines.show();
        QApplication::processEvents();
        auto* files = lines.findChild<FileList*>();
        auto* list = lines.findChild<LineList*>();
        files->clearSelection();
        t.restart();
        files->setCurrentItem(files->topLevelItem(0));
        list->viewport()->repaint();
        fill.push_back(t.nsecsElapsed() / 1e6);
        std::fprintf(stderr, "run %d: %d lines, %d lookups\n", i, list->Count(),
                     list->Coverage().Lookups());
        lines.hide();
        form.hide();
    }
    std::printf("show chooser on shipped Diktate: median %.1f ms (%d runs)\n", Median(show), runs);
    std::printf("fill 1000-line list with coverage: median %.1f ms (%d runs)\n", Median(fill),
                runs);
    SetProgramFolder("");
    return 0;
}
