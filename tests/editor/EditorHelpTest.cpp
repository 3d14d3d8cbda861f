// "Allgemeines zur Bedienung" from the editor's help menu through the program's ShowHelp: the page
// opens where a program shows it, and where none does, the teacher learns where it lies.
#include "editor/TForm_richedit.h"
#include "shell/Messages.h"

#include "EditorWindowFixture.h"
#include "ModalScript.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened << url; }
};

class EditorHelpTest : public EditorWindowFixture {
  protected:
    void SetUp() override {
        OpenWindow("DejaVu Sans Mono", 12);
        EditorCommands commands;
        commands.showHelp = [] { return ShowHelp("Index"); }; // as the program's start sets it
        window_->SetCommands(commands);
        window_->Show();
        Write("html/index.htm", "<html><body>Hilfe</body></html>");
    }
    // The menu entry; what a message box said, empty when none came.
    QString Help() {
        QString said;
        ModalScript script({Answer(QMessageBox::Ok, &said)});
        window_->findChild<QAction*>("AllgemeineszurBedienung1")->trigger();
        return said;
    }
};

TEST_F(EditorHelpTest, TheMenuEntryOpensTheHelpPage) {
    Browser browser;
    QDesktopServices::setUrlHandler("file", &browser, "Open");
    const QString said = Help();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl::fromLocalFile(dir_.filePath("html/index.htm"))});
}

// The offscreen platform has no program that shows pages.
TEST_F(EditorHelpTest, WithoutAProgramForThePageTheMessageSaysWhereItIs) {
    const QString page = QFileInfo(dir_.filePath("html/index.htm")).absoluteFilePath();
    EXPECT_EQ(Help(), "Kein Browser konnte die Hilfe anzeigen. Die Hilfeseite liegt hier und "
                      "l\u00E4sst sich mit jedem Browser \u00F6ffnen:\n" +
                          page);
    QFile::remove(page);
    EXPECT_EQ(Help(), "Die Hilfeseite fehlt. Sie geh\u00F6rt hierher:\n" + page);
}

} // namespace

#include "EditorHelpTest.moc"
