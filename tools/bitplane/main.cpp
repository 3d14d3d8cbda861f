// zelvorin-bitplane OUTFOLDER: writes the keyboard, finger, circle and legend pictures of the
// trainer (SVG under their metafile names) into OUTFOLDER, relative to the current folder. Each
// file is written atomically.
#include "BitplanePictures.h"
#include "common/FileLayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelvorin-bitplane OUTFOLDER\n");
        return 2;
    }
    const QString folder =
        QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "zelvorin-bitplane: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const auto& file : AllBitplaneFiles()) {
        if (!WriteFileAtomic(SystemPath(folder + '/' + QString::fromStdString(file.name)),
                             file.svg)) {
            std::fprintf(stderr, "zelvorin-bitplane: cannot write %s\n", file.name.c_str());
            return 1;
        }
    }
    return 0;
}
