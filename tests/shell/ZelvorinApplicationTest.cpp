// Qt's own dialogs and menus in German.
#include "ZelvorinApplication.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Returns the text Qt gives a message box's standard Cancel button, which follows whatever
// translators are installed when it is called.
QString CancelText() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    return box.button(QMessageBox::Cancel)->text();
}

// Selects all the text first so that the menu holds its copy-type actions, then returns their
// labels.
QStringList ContextMenuTexts() {
    QTextEdit edit;
    edit.setPlainText("Text");
    edit.selectAll();
    // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().section(QLatin1Char('\t'), 0, 0); // without the shortcut
    return texts;
}

// Leaves the application as the other tests expect it.
struct Uninstall {
    // This is the unique_ptr deleter, so the translation is removed even when an assertion ends
    // the test early, and later tests still see English texts.
    void operator()(QTranslator* translator) const {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
};

TEST(ZelvorinApplication, QtsDialogsAndMenusSpeakGerman) {
    // English must be in force first; otherwise a later "Abbrechen" would not show that the
    // install changed anything.
    ASSERT_EQ(CancelText(), "Cancel");
    const std::unique_ptr<QTranslator, Uninstall> translator(
        ZelvorinApplication::InstallGermanQtTranslations());
    ASSERT_NE(translator, nullptr) << "qtbase_de.qm missing (package qt6-translations-l10n)";
    EXPECT_EQ(translator->parent(), QCoreApplication::instance());
    EXPECT_EQ(CancelText(), "Abbrechen");
    EXPECT_TRUE(ContextMenuTexts().contains("&Kopieren"))
        << ContextMenuTexts().join(", ").toStdString();
}

TEST(ZelvorinApplication, MissingOrDamagedTranslationsLeaveQtsTextsAsTheyAre) {
    const QTemporaryDir empty, damaged;
    ASSERT_TRUE(empty.isValid() && damaged.isValid());
    QFile garbage(damaged.filePath("qtbase_de.qm"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("kein Katalog");
    garbage.close();
    // There are three cases: an existing empty folder, a folder that does not exist, and one whose
    // qtbase_de.qm is not a valid catalogue; each must return null.
    for (const QString& folder : {empty.path(), empty.filePath("fehlt"), damaged.path()}) {
        EXPECT_EQ(ZelvorinApplication::InstallGermanQtTranslations(folder), nullptr)
            << folder.toStdString();
    }
    // Nothing was installed along the way, so Cancel is still in English.
    EXPECT_EQ(CancelText(), "Cancel");
}

} // namespace
