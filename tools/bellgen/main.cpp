// zelvorin-bellgen OUTFOLDER: writes the bell animation (frames, chime and "steuer.txt") into
// OUTFOLDER, relative to the current folder. Each file is written atomically.
#include "BellPictures.h"
#include "common/FileLayer.h"
#include "common/TextList.h"
#include "speech/WaveBuffer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Exits with 2 on a wrong argument count and with 1 at the first folder or file that fails, so
// some of the files may already have been written.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelvorin-bellgen OUTFOLDER\n");
        return 2;
    }
    // A relative OUTFOLDER is resolved against the current folder and cleaned of "." and ".."
    // parts.
    const QString folder =
        QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "zelvorin-bellgen: cannot make %s\n", argv[1]);
        return 1;
    }
    const std::string out = SystemPath(folder) + '/';
    for (int n = 0; n < static_cast<int>(BellAngles().size()); ++n) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Each frame is encoded as PNG in memory first, so a failed encoding writes nothing for
        // that frame.
        if (!BellFrame(n).save(&buffer, "PNG") ||
            !WriteFileAtomic(out + BellFrameName(n), png.toStdString())) {
            std::fprintf(stderr, "zelvorin-bellgen: cannot write %s\n", BellFrameName(n).c_str());
            return 1;
        }
    }
    WaveBuffer chime = WaveBuffer::Create(BellSoundRate, false);
    chime.Write(-1, BellSoundSamples());
    // The || stops at the first failure, so steuer.txt is not written when the chime fails.
    if (!chime.Save(out + BellSoundName) || !SaveTextList(out + "steuer.txt", BellControlLines())) {
        std::fprintf(stderr, "zelvorin-bellgen: cannot write the chime or steuer.txt\n");
        return 1;
    }
    return 0;
}
