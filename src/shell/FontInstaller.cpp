/*
 * Loads a font file into Qt's application font database for this run. The file is recorded only
 * when it brings exactly one family that was not known before. UninstallFont removes a recorded
 * font by its id.
 */
#include "FontInstaller.h"

#include "common/FileLayer.h"

#include <QFontDatabase>
#include <QSet>

bool InstallFont(const std::string& folder, const std::string& fileName,
                 InstalledFontList& installed) {
    const std::string path = folder + fileName;
    if (!FileExistsSafe(path))
        return false;
    const QString native = NativePath(path);
    // The family list before and after tells which family the file brought.
    const QStringList before = QFontDatabase::families();
    const int id = QFontDatabase::addApplicationFont(native);
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    const QSet<QString> known(before.begin(), before.end());
    QStringList added;
    for (const QString& f : families)
        if (!known.contains(f))
            added << f;
    // With zero or several new families the file is unloaded again, yet the result is still true
    // because the file did load.
    if (added.size() == 1)
        installed.push_back(InstalledFont{added.front(), native, id});
    else
        QFontDatabase::removeApplicationFont(id); // nothing new: the family is already there
    return true;
}

// An id below 0, the default, means nothing was loaded, so there is nothing to remove.
void UninstallFont(const InstalledFont& font) {
    if (font.id >= 0)
        QFontDatabase::removeApplicationFont(font.id);
}
