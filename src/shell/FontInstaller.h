#pragma once
// The program's own fonts, installed for the run and removed at close.
#include <QString>
#include <QStringList>
#include <string>

struct InstalledFont {
    QString family;
    QString path; // native path of the font file
    int id = -1;  // application font id
};
using InstalledFontList = std::vector<InstalledFont>;

// Installs folder + fileName (system paths) for this run; appends family=path to the list.
// True when the file was loaded (also when it brought no new family).
bool InstallFont(const std::string& folder, const std::string& fileName,
                 InstalledFontList& installed);
void UninstallFont(const InstalledFont& font);
