// zelvorin-iconrender ICON.svg FOLDER SIZE...: renders the icon into FOLDER/<SIZE>x<SIZE>/apps/
// with the SVG's file name and ".png", the layout of an icon theme.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <iostream>

// Each size is checked only when its turn comes, so images for earlier sizes are already written
// when a later argument is rejected.
int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::cerr << "usage: zelvorin-iconrender ICON.svg FOLDER SIZE...\n";
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::cerr << argv[1] << ": not a readable SVG file\n";
        return 1;
    }
    // completeBaseName drops only the last suffix: icon.dark.svg gives icon.dark.png.
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[1])).completeBaseName() + ".png";
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::cerr << argv[i] << ": not an icon size\n";
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage's pixels are uninitialised, so it is cleared to transparent before
        // painting.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // render draws the whole SVG scaled to the painter's viewport, the full image, whatever
        // the document's own size.
        renderer.render(&painter);
        // The painter must be ended before the image is saved.
        painter.end();
        const QString folder =
            QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + '/' + name)) {
            std::cerr << folder.toStdString() << '/' << name.toStdString()
                      << ": cannot be written\n";
            return 1;
        }
    }
    return 0;
}
