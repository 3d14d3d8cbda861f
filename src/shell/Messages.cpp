#include "Messages.h"

#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

void ShowText(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zelvorin"),
                    text.empty() ? QStringLiteral("\n") : FromWindows1252(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

bool ShowHelp(const std::string& /*topicKind*/) {
    const std::string page = ResolveProgramPath("html\\index.htm");
    if (!FileExistsSafe(page))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(NativePath(page)));
}
