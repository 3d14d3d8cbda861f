/*
 * Shows plain message boxes titled with the program's name. Opens the local HTML help page in the
 * desktop's handler, and falls back to a box that gives the page's path.
 */
#include "Messages.h"

#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

void ShowText(const std::string& text) {
    // The text is decoded from Windows-1252 before it is shown.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zelvorin"),
                    text.empty() ? QStringLiteral("\n") : FromWindows1252(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

QString HelpPagePath() {
    return QFileInfo(NativePath(ResolveProgramPath("html\\index.htm"))).absoluteFilePath();
}

// topicKind is ignored, so every topic opens the same index page.
bool ShowHelp(const std::string& /*topicKind*/) {
    const QString page = HelpPagePath();
    QString problem;
    // The missing-page check comes first, so openUrl is only tried on a file that exists.
    if (!QFileInfo(page).isFile())
        problem = QStringLiteral("Die Hilfeseite fehlt. Sie gehört hierher:\n%1").arg(page);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        problem = QStringLiteral("Kein Browser konnte die Hilfe anzeigen. Die Hilfeseite liegt "
                                 "hier und lässt sich mit jedem Browser öffnen:\n%1")
                      .arg(page);
    // On success nothing is shown and the result is true.
    if (problem.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Information, QStringLiteral("Hilfe"), problem, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The path can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
    return false;
}
