// ShowHelp: the help page in the desktop's browser, or a message that says where the page is.
#include "Messages.h"
#include "common/ProgramPaths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

// Stands in for the desktop's browser: takes every file URL it is given.
class FileUrlReceiver : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

namespace {

class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path().toStdString() + "/");
    }
    void TearDown() override { SetProgramFolder(""); }
    void WritePage() {
        ASSERT_TRUE(QDir(dir.path()).mkpath("html"));
        QFile page(dir.filePath("html/index.htm"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<!DOCTYPE html><html><body>Hilfe</body></html>");
    }
    // ShowHelp's result and the text of the message box it showed (answered at once); empty
    // when none came.
    std::pair<bool, QString> Show() {
        QString said;
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->accept();
            }
        });
        answer.start();
        const bool shown = ShowHelp("Index");
        return {shown, said};
    }
    QTemporaryDir dir;
};

TEST_F(HelpTest, MissingPageSaysWhereItBelongs) {
    const auto [shown, said] = Show();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(said.startsWith(QString::fromUtf8("Die Hilfeseite fehlt."))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(dir.filePath("html/index.htm"))) << said.toStdString();
}

TEST_F(HelpTest, WithoutABrowserSaysWhereThePageIs) {
    WritePage();
    // The offscreen platform has no browser.
    const auto [shown, said] = Show();
    EXPECT_FALSE(shown);
    EXPECT_TRUE(said.startsWith("Kein Browser konnte die Hilfe anzeigen.")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("\n" + dir.filePath("html/index.htm"))) << said.toStdString();
}

TEST_F(HelpTest, BrowserGetsThePageWithoutAMessage) {
    WritePage();
    FileUrlReceiver browser;
    QDesktopServices::setUrlHandler("file", &browser, "open");
    const auto [shown, said] = Show();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(said.isEmpty()) << said.toStdString();
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl::fromLocalFile(dir.filePath("html/index.htm")));
}

} // namespace

#include "HelpTest.moc"
