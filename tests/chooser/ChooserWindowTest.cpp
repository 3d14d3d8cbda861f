// The chooser window driven through its real widgets: tree, file list, line list, recent files,
// OK, Escape, the arrow keys, drawing, printing and copying.
#include "chooser/ChooserWindow.h"
#include "../speech/TestWaves.h"
#include "PrivateCupsScheduler.h"
#include "PrivateSettings.h"
#include "ReadOnlyFolder.h"
#include "chooser/FileList.h"
#include "chooser/FolderTree.h"
#include "chooser/LineList.h"
#include "chooser/TF_Startwort.h"
#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/SettingsStore.h"
#include "common/TextList.h"
#include "screen/DictationEditor.h"
#include "screen/ScreenState.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary directory as program folder, so every relative path a test
// writes or the window reads lands there; the window lives in form so the helpers can find its
// widgets by type.
class ChooserWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The folder is set with a trailing slash.
        SetProgramFolder(dir.path().toStdString() + "/");
    }
    void TearDown() override {
        // The window is destroyed first, while the program folder still names the temporary
        // directory.
        form.reset();
        SetProgramFolder("");
    }
    // path relative to the program folder, UTF-8 on disk.
    void Write(const QString& path, const QByteArray& bytes) {
        // Parent folders are created first, so one call can write a deep path such as
        // sounds/Diktate/Klasse 2/hund/x.wav.
        const QString full = dir.path() + "/" + path;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Writes CRLF lines "text 1" to "text count", so the entry at zero-based index i reads text
    // i+1.
    void WriteLines(const QString& path, int count, const QByteArray& text = "Zeile") {
        QByteArray bytes;
        for (int i = 1; i <= count; ++i)
            bytes += text + " " + QByteArray::number(i) + "\r\n";
        Write(path, bytes);
    }
    // Builds a new window, destroying any earlier one through the assignment, prepares it with a
    // root, an optional second root and the recent-list path, all backslash paths below the
    // program folder, and shows it at 1280×800; processEvents lets the first loading and focus
    // settle before the test looks.
    TF_Startwort& Open(const std::string& root = "Diktate", const std::string& second = "",
                       const std::string& recent = "Bgi7\\letzte.txt") {
        form = std::make_unique<TF_Startwort>();
        form->Prepare(root, second, recent);
        form->resize(1280, 800);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    // Each finder returns the first child of that type, so the window is taken to hold one tree,
    // one file list, one line list and one combo box, the recent-files drop-down.
    FolderTree* Tree() { return form->findChild<FolderTree*>(); }
    FileList* Files() { return form->findChild<FileList*>(); }
    LineList* Lines() { return form->findChild<LineList*>(); }
    QComboBox* Recent() { return form->findChild<QComboBox*>(); }
    QStringList FileNames() {
        QStringList names;
        for (int i = 0; i < Files()->topLevelItemCount(); ++i)
            names << Files()->topLevelItem(i)->text(0);
        return names;
    }
    // A null node gives an empty list.
    static QStringList Children(QTreeWidgetItem* node) {
        QStringList names;
        for (int i = 0; node && i < node->childCount(); ++i)
            names << node->child(i)->text(0);
        return names;
    }
    // Reads back the recent list at the path Open passes by default.
    TextList RecentFile() { return LoadTextList("Bgi7\\letzte.txt"); }

    QTemporaryDir dir;
    std::unique_ptr<TF_Startwort> form;
};

TEST_F(ChooserWindowTest, EmptyRecentListShowsTheRootWithNothingChosen) {
    Write("Diktate/a.txt", "eins\r\n");
    Write("Diktate/b.fin", "zwei\r\n");
    Write("Diktate/c.doc", "x\r\n");
    Write("Diktate/d.rtf", "x\r\n");
    Write("Diktate/ohne", "x\r\n");
    Open();
    // Only the .txt and .fin files are listed; .doc, .rtf and a name without extension are left
    // out.
    EXPECT_EQ(FileNames(), (QStringList{"a.txt", "b.fin"}));
    ASSERT_NE(Tree()->currentItem(), nullptr);
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));
    EXPECT_EQ(Tree()->currentItem()->text(0), "Diktate");
    EXPECT_TRUE(Files()->selectedItems().isEmpty());
    EXPECT_EQ(Lines()->Count(), 0);
    EXPECT_TRUE(Tree()->hasFocus());
    // OK with nothing listed says what to do and keeps the chooser open.
    QString said;
    // The timer is queued before the key press so it runs inside the message box's own event loop,
    // records its text and closes it; without it the key click would not return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    QTest::keyClick(Lines(), Qt::Key_Return);
    EXPECT_EQ(said, QString::fromUtf8("Bitte zuerst eine Datei auswählen."));
    EXPECT_TRUE(form->isVisible());
    // Tag stays 0 and nothing is written to the recent list when OK finds no file.
    EXPECT_EQ(form->Tag(), 0);
    EXPECT_TRUE(RecentFile().empty());
}

TEST_F(ChooserWindowTest, TreeLeavesOutDottedAndTrainerFoldersAndOrdersParentsFirst) {
    // A marker file X.atx or X.btx beside a folder X hides that folder, and so does a dot in a
    // folder name.
    Write("Diktate/Satz.atx", "");
    Write("Diktate/Satz/a.txt", "x\r\n");
    Write("Diktate/Block.btx", "");
    Write("Diktate/Block/a.txt", "x\r\n");
    Write("Diktate/Teil.2/a.txt", "x\r\n");
    Write("Diktate/Zebra/Innen/a.txt", "x\r\n");
    Write("Diktate/Apfel/a.txt", "x\r\n");
    Write("Diktate/\xC3\x9C"
          "bungen/a.txt",
          "x\r\n"); // "Übungen" in UTF-8
    Write("Diktate/klein/a.txt", "x\r\n");
    Write("Diktate/Beiseite/Satz.atx/a.txt", "x\r\n"); // a folder named like the marker
    Open();
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    const QStringList names = Children(root);
    EXPECT_FALSE(names.contains("Satz"));
    EXPECT_FALSE(names.contains("Block"));
    EXPECT_FALSE(names.contains("Teil.2"));
    // Five children remain: Zebra, Apfel, Übungen, klein and Beiseite, whose only subfolder is
    // dotted and hidden; Zebra alone keeps a shown subfolder.
    ASSERT_EQ(names.size(), 5) << names.join(",").toStdString();
    // Nodes with children first, then by name.
    EXPECT_EQ(names.first(), "Zebra");
    EXPECT_TRUE(names.contains(QString::fromUtf8("Übungen")));
    EXPECT_TRUE(names.contains("klein"));
    // The tree keeps case and umlauts, and finds folders without regard to case.
    EXPECT_NE(Tree()->FindFolder(dir.path() + "/DIKTATE/zebra/innen"), nullptr);
}

TEST_F(ChooserWindowTest, TreeShowsEachLinkedFolderOnce) {
    Write("Diktate/Klasse/a.txt", "x\r\n");
    Write("Extra/Innen/b.txt", "x\r\n");
    const QString root = dir.path() + "/Diktate";
    // Two links back to the parent's folder, a link to a folder outside the root and a second
    // link to that same folder.
    ASSERT_TRUE(QFile::link(root, root + "/Klasse/hoch"));
    ASSERT_TRUE(QFile::link(root, root + "/Klasse/zurueck"));
    ASSERT_TRUE(QFile::link(dir.path() + "/Extra", root + "/Klasse/Mehr"));
    ASSERT_TRUE(QFile::link(dir.path() + "/Extra", root + "/Noch"));
    Open();
    // std::function lets the lambda call itself; it counts a node and every node below it.
    std::function<int(QTreeWidgetItem*)> count = [&](QTreeWidgetItem* node) {
        int n = 1;
        for (int i = 0; i < node->childCount(); ++i)
            n += count(node->child(i));
        return n;
    };
    QTreeWidgetItem* top = Tree()->topLevelItem(0);
    ASSERT_NE(top, nullptr);
    // Diktate, Klasse, Mehr (the first path to Extra) and its Innen.
    EXPECT_EQ(count(top), 4);
    EXPECT_EQ(Children(top), (QStringList{"Klasse"}));
    // The folder behind both Mehr and Noch is walked once: through Klasse/Mehr it is found, Noch
    // gets no node, and the two links back to Diktate add nothing.
    EXPECT_NE(Tree()->FindFolder(root + "/Klasse/Mehr/Innen"), nullptr);
    EXPECT_EQ(Tree()->FindFolder(root + "/Noch"), nullptr);
}

// The class folder's dictations are a root of their own; a share that is read-only or cannot
// be reached is shown as such, without a message.
TEST_F(ChooserWindowTest, ClassFolderDictationsAndAShareThatIsReadOnlyOrGone) {
    // Sets the class-folder value under Klasse/Ordner, converted to Windows-1252, for the test's
    // life and clears it on destruction, so a failing assertion still leaves it empty.
    struct ClassSetting {
        PrivateSettings own; // other tests run at the same time and read the settings too
        explicit ClassSetting(const QString& folder) {
            WriteRegistryString("", "Klasse", "Ordner", ToWindows1252(folder));
        }
        ~ClassSetting() { WriteRegistryString("", "Klasse", "Ordner", ""); }
    };
    Write("Diktate/eigen.txt", "x\r\n");
    // The share's dictation folder is spelled DIKTATE on disk, while its root is labelled "Klasse:
    // Diktate".
    const QString share = dir.path() + "/Netz/Klassen Ordner \u00C4";
    ASSERT_TRUE(QDir().mkpath(share + "/DIKTATE/Klasse 4b"));
    {
        QFile f(share + "/DIKTATE/Klasse 4b/Ansage.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Guten Morgen\r\n");
    }
    // Finds a top-level node by its exact label; null when there is none.
    const auto topNamed = [&](const QString& label) -> QTreeWidgetItem* {
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            if (Tree()->topLevelItem(i)->text(0) == label)
                return Tree()->topLevelItem(i);
        return nullptr;
    };
    ClassSetting setting(share);
    Open();
    QTreeWidgetItem* shared = topNamed("Klasse: Diktate");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Children(shared), QStringList{"Klasse 4b"});
    // Choosing the share's class folder fills the file list from the share.
    Tree()->setCurrentItem(shared->child(0));
    QApplication::processEvents();
    EXPECT_EQ(FileNames(), QStringList{"Ansage.txt"});
    // The program's own root is still shown beside the share.
    EXPECT_NE(topNamed("Diktate"), nullptr);
    {
        // Within this block the share cannot be written; where that is not enforced, GTEST_SKIP
        // ends the whole test here, not only the block.
        ReadOnlyFolder readOnly(share);
        if (readOnly.writable())
            GTEST_SKIP() << "folder permissions are not enforced here";
        // Reopening reads the share again, now labelled read-only but still listing its class
        // folder.
        Open();
        QTreeWidgetItem* readable = topNamed(QString::fromUtf8("Klasse: Diktate (nur lesen)"));
        ASSERT_NE(readable, nullptr);
        EXPECT_EQ(Children(readable), QStringList{"Klasse 4b"});
    }
    // Renaming the share away leaves the stored class-folder path pointing at nothing.
    ASSERT_TRUE(QDir(dir.path() + "/Netz").rename(share, dir.path() + "/Netz/weg"));
    Open();
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(window) && window->isVisible()) << "no message";
    QTreeWidgetItem* gone = topNamed("Klasse: Diktate (nicht erreichbar)");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->childCount(), 0);
    // The unreachable root has no children and no item flags, so it cannot be selected, and the
    // file list shows the own root's file instead.
    EXPECT_EQ(gone->flags(), Qt::NoItemFlags);
    EXPECT_EQ(FileNames(), QStringList{"eigen.txt"});
}

// Roots are backslash paths below the program folder and each shown root is labelled by its last
// part; a missing root is left out, and with both missing the tree is empty and no lines load.
TEST_F(ChooserWindowTest, SecondRootAndMissingRoots) {
    Write("Diktate/1-Finger/a.txt", "x\r\n");
    Write("Diktate/2-Wort/b.txt", "x\r\n");
    Open("Diktate\\1-Finger", "Diktate\\2-Wort");
    ASSERT_EQ(Tree()->topLevelItemCount(), 2);
    EXPECT_EQ(Tree()->topLevelItem(1)->text(0), "2-Wort");
    Open("Fehlt", "AuchFehlt");
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(Lines()->Count(), 0);
    Open("Diktate\\1-Finger", "Fehlt");
    EXPECT_EQ(Tree()->topLevelItemCount(), 1);
}

// 59, 60 and 90 lines sit on both sides of the column thresholds; all three counts have two
// digits, so every first entry reads "01".
TEST_F(ChooserWindowTest, ColumnsAndPaddingFollowTheLineCount) {
    WriteLines("Diktate/l59.txt", 59);
    WriteLines("Diktate/l60.txt", 60);
    WriteLines("Diktate/l90.txt", 90);
    Open();
    struct {
        const char* file;
        int columns;
        const char* first;
    } cases[] = {{"l59.txt", 2, "01   Zeile 1"},
                 {"l60.txt", 3, "01   Zeile 1"},
                 {"l90.txt", 4, "01   Zeile 1"}};
    for (const auto& c : cases) {
        QTreeWidgetItem* item = Files()->FindPath(dir.path() + "/Diktate/" + c.file);
        ASSERT_NE(item, nullptr) << c.file;
        Files()->setCurrentItem(item);
        EXPECT_EQ(Lines()->Columns(), c.columns) << c.file;
        EXPECT_EQ(Lines()->Entry(0), c.first) << c.file;
        // Choosing a file also shows it in the recent drop-down as Diktate\\name.
        EXPECT_EQ(Recent()->currentText().toStdString(), std::string("Diktate\\") + c.file);
    }
    EXPECT_EQ(Lines()->Entry(58), "59   Zeile 59");
}

TEST_F(ChooserWindowTest, NewestRecentFileOpensAtItsLineAndOkRemembersIt) {
    // Folder names on disk are UTF-8, while the recent list names them in one-byte code-page form,
    // as the expected texts at the end show.
    WriteLines("Diktate/1-Finger\xC3\xBC"
               "bungen/x.txt",
               20);
    WriteLines("Diktate/Klasse 2/y.txt", 3);
    // Vanished files and garbage are dropped from the drop-down.
    Write("Bgi7/letzte.txt", "1-Finger\xFC"
                             "bungen\\weg.txt=4\r\n=\r\n\x01\x02\r\n"
                             "1-FINGER\xDC"
                             "BUNGEN\\X.TXT=5\r\nKlasse 2\\y.txt=2\r\n");
    // Entries are relative to the folder above the root.
    Open("Diktate\\1-Finger\xFC"
         "bungen");
    ASSERT_EQ(Recent()->count(), 2);
    EXPECT_EQ(Recent()->currentText(), QString::fromUtf8("1-Fingerübungen\\x.txt"));
    EXPECT_EQ(Lines()->Selected(), 4);
    EXPECT_EQ(Lines()->Count(), 20);
    // With a file chosen from the recent list, focus starts in the file list rather than the tree.
    EXPECT_TRUE(Files()->hasFocus());
    // OK on line 5 puts the file at the top of the list file.
    QTest::keyClick(Lines(), Qt::Key_Return);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // StartLine is zero-based and Tag one-based for the same line.
    EXPECT_EQ(form->StartLine(), 4);
    EXPECT_EQ(form->Tag(), 5);
    ASSERT_EQ(form->SelectedFiles().size(), 1u);
    EXPECT_TRUE(FileExistsSafe(form->SelectedFiles()[0]));
    const TextList recent = RecentFile();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent[0], "1-Finger\xFC"
                         "bungen\\x.txt=5");
}

TEST_F(ChooserWindowTest, ClickedFileStartsAtItsOwnRememberedLine) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        WriteLines(QString("Diktate/") + name, 10);
    Write("Bgi7/letzte.txt", "Diktate\\a.txt=5\r\nDIKTATE\\B.TXT=3\r\n");
    Open();
    ASSERT_EQ(Lines()->Selected(), 4);
    // Each click shows that file at its own line, whatever was shown before it.
    const struct {
        const char* file;
        int line;
    } clicks[] = {{"b.txt", 2}, {"c.txt", 0}, {"a.txt", 4}, {"c.txt", 0}, {"b.txt", 2}};
    // Each click goes to the viewport at the item's centre, and the line must be the clicked
    // file's own, 2 for b, 4 for a, 0 for c, never one left over from the previous file.
    for (const auto& c : clicks) {
        QTreeWidgetItem* item = Files()->FindPath(dir.path() + "/Diktate/" + c.file);
        ASSERT_NE(item, nullptr) << c.file;
        QTest::mouseClick(Files()->viewport(), Qt::LeftButton, {},
                          Files()->visualItemRect(item).center());
        EXPECT_EQ(Recent()->currentText(), QString("Diktate\\") + c.file);
        EXPECT_EQ(Lines()->Selected(), c.line) << c.file;
    }
}

TEST_F(ChooserWindowTest, RecentListIsCutToTwelve) {
    QByteArray list;
    for (int i = 0; i < 15; ++i) {
        WriteLines(QString("Diktate/f%1.txt").arg(i), 3);
        list += "Diktate\\f" + QByteArray::number(i) + ".txt=1\r\n";
    }
    Write("Bgi7/letzte.txt", list);
    Open();
    // All fifteen entries are offered in the drop-down; the cut to twelve happens only when the
    // list is written.
    EXPECT_EQ(Recent()->count(), 15);
    Files()->setCurrentItem(Files()->FindPath(dir.path() + "/Diktate/f7.txt"));
    Lines()->Select(2);
    QTest::keyClick(Lines(), Qt::Key_Return);
    const TextList recent = RecentFile();
    ASSERT_EQ(recent.size(), 12u);
    EXPECT_EQ(recent[0], "Diktate\\f7.txt=3");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "Diktate\\f7.txt=1"), 0);
}

TEST_F(ChooserWindowTest, OkSkipsSettingLinesButNotPastTheLast) {
    Write("Diktate/a.txt", "Erste Zeile.\r\n#Tempo=3\r\n#~ Hinweis\r\nVierte Zeile.\r\n#Ende\r\n");
    Open();
    Files()->setCurrentItem(Files()->topLevelItem(0));
    struct {
        int selected, start;
    } cases[] = {{1, 3}, {2, 3}, {0, 0}, {4, 4}};
    for (const auto& c : cases) {
        // Each case opens a fresh window because OK closes the current one.
        Open();
        Files()->setCurrentItem(Files()->topLevelItem(0));
        Lines()->Select(c.selected);
        Lines()->setFocus();
        QTest::keyClick(Lines(), Qt::Key_Return);
        EXPECT_EQ(form->StartLine(), c.start) << c.selected;
        EXPECT_EQ(form->result(), QDialog::Accepted);
    }
}

TEST_F(ChooserWindowTest, SettingAndCommentLinesAreDrawnAsWords) {
    Write("Diktate/a.txt", "Erste Zeile.\r\n#Tempo=3\r\n#~ Hinweis\r\n");
    Open();
    Files()->setCurrentItem(Files()->topLevelItem(0));
    Lines()->Select(0);
    Files()->setFocus(); // the chosen line stays grey without focus
    QApplication::processEvents();
    const QImage image = Lines()->viewport()->grab().toImage();
    // Samples three pixels inside the row's right edge at its vertical centre, away from the text,
    // so it measures the row's background.
    auto colourAt = [&](int row) {
        const QRect r = Lines()->visualRect(Lines()->model()->index(row, 0));
        return image.pixelColor(r.right() - 3, r.center().y());
    };
    // Row 0 is the chosen line without focus, row 1 a setting line and row 2 a comment line.
    EXPECT_EQ(colourAt(0), QColor(128, 128, 128));
    EXPECT_EQ(colourAt(1), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(2), QColor(128, 128, 128));
    // The words, not the lines, are shown: some blue in the comment row.
    const QRect comment = Lines()->visualRect(Lines()->model()->index(2, 0));
    // One pure blue pixel within the row's first 100 pixels is enough.
    bool blue = false;
    for (int x = comment.left(); x < comment.left() + 100; ++x)
        for (int y = comment.top(); y <= comment.bottom(); ++y)
            blue = blue || image.pixelColor(x, y) == QColor(Qt::blue);
    EXPECT_TRUE(blue);
}

TEST_F(ChooserWindowTest, LinesWithoutRecordingsAreRedUntilTheyAreRecorded) {
    Write("Diktate/Klasse 2/hund.txt", "Der Hund\r\nDie Katze\r\n");
    // The recording for a whole line sits in a folder named after the text file without its
    // extension.
    Write("sounds/Diktate/Klasse 2/hund/Der Hund.wav", "RIFF");
    // Letters alone cover a line, but with more recordings than it has words.
    for (char c : std::string("DieKatz"))
        Write(QString("sounds/Zeichen/#%1.wav").arg(int(c)), "RIFF");
    Open();
    Tree()->setCurrentItem(Tree()->FindFolder(dir.path() + "/Diktate/Klasse 2"));
    QApplication::processEvents();
    // Repaints and grabs the viewport, then reports whether any pixel in the row is strongly red:
    // red above 150, green and blue below 80.
    auto redIn = [&](int row) {
        Lines()->viewport()->repaint();
        const QImage image = Lines()->viewport()->grab().toImage();
        const QRect r = Lines()->visualRect(Lines()->model()->index(row, 0));
        for (int x = r.left(); x < r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                    return true;
            }
        return false;
    };
    Lines()->Select(0);
    Files()->setFocus();
    // The first line has its own recording; the second has only letter recordings and is red.
    EXPECT_FALSE(redIn(0));
    EXPECT_TRUE(redIn(1));
    // A new recording changes the folder: the cached answer goes.
    QTest::qWait(20);
    Write("sounds/Diktate/Klasse 2/hund/Die Katze.wav", "RIFF");
    EXPECT_FALSE(redIn(1));
}

TEST_F(ChooserWindowTest, LongFilesLookUpOnlyWhatIsDrawn) {
    QByteArray bytes;
    for (int i = 0; i < 50000; ++i)
        bytes += "Ein Satz mit Nummer " + QByteArray::number(i) + ".\r\n";
    Write("Diktate/lang.txt", bytes);
    // A recording folder for lang.txt exists, so the line list has somewhere to look recordings
    // up.
    Write("sounds/Diktate/lang/x.wav", "RIFF");
    Open();
    Files()->setCurrentItem(Files()->topLevelItem(0));
    Lines()->viewport()->repaint();
    EXPECT_EQ(Lines()->Count(), 50000);
    EXPECT_EQ(Lines()->Columns(), 4);
    // Coverage counts lookups: with 50000 lines, fewer than 1000 after the first paint means only
    // drawn rows were checked, and after jumping to the last line the total stays under 2000.
    EXPECT_GT(Lines()->Coverage().Lookups(), 0);
    EXPECT_LT(Lines()->Coverage().Lookups(), 1000);
    Lines()->Select(49999);
    Lines()->viewport()->repaint();
    EXPECT_LT(Lines()->Coverage().Lookups(), 2000);
}

TEST_F(ChooserWindowTest, BadFilesDoNotStopTheChooser) {
    // 4096 bytes made from i*7 cut to one byte, zeros included; a 500000-letter line, an empty
    // file and a garbage font file follow.
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 7);
    Write("Diktate/binaer.txt", binary);
    Write("Diktate/lang.txt", QByteArray(500000, 'a') + "\r\n");
    Write("Diktate/leer.txt", "");
    Write("Bgi7/auswahlfonts.txt", "object\r\n\"\"\"\r\n\xFF\xFE");
    Open();
    for (const char* name : {"binaer.txt", "lang.txt", "leer.txt"}) {
        Files()->setCurrentItem(Files()->FindPath(dir.path() + "/Diktate/" + name));
        Lines()->viewport()->repaint();
    }
    // The loop ends on the empty file, which has no lines.
    EXPECT_EQ(Lines()->Count(), 0);
    Files()->setCurrentItem(Files()->FindPath(dir.path() + "/Diktate/lang.txt"));
    EXPECT_EQ(Lines()->Count(), 1);
    // The number "1" and three spaces add four characters: 500000 + 4 = 500004.
    EXPECT_EQ(Lines()->Entry(0).size(), 500004u);
    // The font file is rewritten in a form it reads again.
    form->reject();
    // One line per font slot.
    const auto lines = LoadTextList("Bgi7\\auswahlfonts.txt");
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(ChooserWindowTest, EscapeCancelsAndArrowsOnlyMoveBetweenTreeAndFiles) {
    WriteLines("Diktate/a.txt", 10);
    Write("Diktate/Unter/b.txt", "x\r\n");
    Write("Bgi7/letzte.txt", "Diktate\\a.txt=3\r\n");
    Open();
    ASSERT_EQ(Lines()->Selected(), 2);
    Lines()->setFocus();
    // Right in the line list moves focus to the file list and leaves the chosen line alone.
    QTest::keyClick(Lines(), Qt::Key_Right);
    EXPECT_EQ(Lines()->Selected(), 2);
    EXPECT_TRUE(Files()->hasFocus());
    QTest::keyClick(Files(), Qt::Key_Left);
    EXPECT_TRUE(Tree()->hasFocus());
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    ASSERT_TRUE(root->isExpanded());
    // Left in the tree does not collapse the expanded root.
    QTest::keyClick(Tree(), Qt::Key_Left);
    EXPECT_TRUE(root->isExpanded());
    QTest::keyClick(Tree(), Qt::Key_Right);
    EXPECT_TRUE(Files()->hasFocus());
    EXPECT_EQ(Lines()->Selected(), 2);
    // Escape rejects with Tag 0 and leaves the recent list as it was read.
    QTest::keyClick(Files(), Qt::Key_Escape);
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_EQ(form->Tag(), 0);
    EXPECT_EQ(RecentFile(), (TextList{"Diktate\\a.txt=3"}));
}

TEST_F(ChooserWindowTest, SeveralFilesAreChosenInListOrder) {
    WriteLines("Diktate/a.txt", 3);
    WriteLines("Diktate/b.txt", 3);
    WriteLines("Diktate/c.txt", 3);
    Open();
    // c.txt is made current first and a.txt added afterwards, yet the result lists a before c, in
    // list order.
    Files()->setCurrentItem(Files()->topLevelItem(2));
    Files()->topLevelItem(0)->setSelected(true);
    Files()->setFocus();
    QTest::keyClick(Files(), Qt::Key_Return);
    ASSERT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(form->SelectedFiles().size(), 2u);
    EXPECT_TRUE(form->SelectedFiles()[0].ends_with("a.txt"));
    EXPECT_TRUE(form->SelectedFiles()[1].ends_with("c.txt"));
}

TEST_F(ChooserWindowTest, PrintsFourEntriesARowAndContinuesOnNewPages) {
    // 400 lines give three-digit numbers, "001" to "400".
    WriteLines("Diktate/viel.txt", 400, "Wort");
    Open();
    Files()->setCurrentItem(Files()->topLevelItem(0));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.path() + "/liste.pdf";
    printer.setOutputFileName(pdf);
    // pdftotext must be installed; with -layout it keeps the page's columns, so the row check
    // below can see them.
    ASSERT_TRUE(form->PrintTo(printer));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // The first page begins with the file's title, later pages with "Fortsetzung" and the title.
    EXPECT_TRUE(out.trimmed().startsWith("Diktate\\viel.txt")) << out.left(200).toStdString();
    EXPECT_TRUE(out.contains("Fortsetzung Diktate\\viel.txt"));
    // One row holds entries 1 to 4.
    EXPECT_TRUE(QRegularExpression("001 +Wort 1 +002 +Wort 2 +003 +Wort 3 +004 +Wort 4")
                    .match(out)
                    .hasMatch())
        << out.left(400).toStdString();
    // The last entry's three spaces may come out kept or folded to one.
    EXPECT_TRUE(out.contains("400   Wort 400") || out.contains("400 Wort 400"));
}

// "Drucken" in the line list's menu sends the list to the default printer through the print
// service; a queue that refuses it or a service that is not there is said.
TEST_F(ChooserWindowTest, PrintingTheListIsAJobOfTheQueueOrTheReasonIsSaid) {
    // The print service runs privately for this test and is started before anything is printed.
    PrivateCupsScheduler cups;
    START_PRIVATE_CUPS(cups);
    Write("Diktate/a.txt", "Der Hund.\r\nDie Katze.\r\n");
    Open();
    Files()->setCurrentItem(Files()->topLevelItem(0));
    QAction* print = nullptr;
    for (QAction* a : Lines()->actions())
        if (a->text() == "Drucken")
            print = a;
    ASSERT_TRUE(print && print->isEnabled());
    // Prints and returns what a message box said meanwhile.
    const auto printAndListen = [&] {
        QString said;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->accept();
            }
        });
        print->trigger();
        QApplication::processEvents();
        return said;
    };
    EXPECT_EQ(printAndListen(), "");
    const auto jobs = cups.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The job is titled with the file name shown in the recent drop-down.
    EXPECT_EQ(jobs[0].title, Recent()->currentText());
    ASSERT_TRUE(cups.WaitUntilDone(jobs[0].id));
    // The finished output is saved as a PDF so pdftotext can show the second line was printed.
    Write("liste.pdf", cups.Output());
    QProcess text;
    text.start("pdftotext", {"-layout", dir.path() + "/liste.pdf", "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Die Katze."));

    // Once the queue refuses jobs, the message gives a fixed prefix followed by the queue's
    // reason.
    ASSERT_TRUE(cups.Reject());
    QString said = printAndListen();
    EXPECT_TRUE(said.startsWith("Der Ausdruck ist fehlgeschlagen: ") && said.contains("Zelvorin"))
        << said.toStdString();
    // With the service pointing at nothing, the message says it cannot be reached.
    cups.PointAtNothing();
    said = printAndListen();
    EXPECT_TRUE(said.contains("nicht erreichbar")) << said.toStdString();
}

TEST_F(ChooserWindowTest, CopyPutsTitleAndEntriesOnTheClipboard) {
    Write("Diktate/a.txt", "Der Hund.\r\nDie Katze.\r\n");
    Open();
    Files()->setCurrentItem(Files()->topLevelItem(0));
    QAction* copy = nullptr;
    for (QAction* a : Lines()->actions())
        if (a->text() == "Kopieren")
            copy = a;
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    // The title line comes first, then each entry with its one-digit number, every line ending in
    // '\n'.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Diktate\\a.txt\n1   Der Hund.\n2   Die Katze.\n");
}

// The shipped texts at both screen sizes: no line is cut, however many columns the rule asks for.
TEST_F(ChooserWindowTest, ScreenshotOnTheShippedTexts) {
    SetProgramFolder(ZELVORIN_PROGRAM_DIR "/");
    const QString recent = dir.path() + "/letzte.txt";
    for (const char* text : {"Klasse 2\\Mein Hund.txt", "Klasse 4\\Das Baumhaus.txt"}) {
        for (QSize size : {QSize(1920, 1080), QSize(1280, 1024)}) {
            SCOPED_TRACE(testing::Message() << text << " " << size.width());
            QFile f(recent);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Diktate\\") + text + "=3\r\n");
            f.close();
            form = std::make_unique<TF_Startwort>();
            form->Prepare("Diktate", "", recent.toStdString());
            form->resize(size);
            form->show();
            QApplication::processEvents();
            ASSERT_GT(Lines()->Count(), 0);
            const QFontMetrics metrics(Lines()->font());
            // Every entry must fit the grid cell width at the line list's font; entries are
            // one-byte text, hence fromLatin1.
            for (const std::string& entry : Lines()->Entries())
                EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(entry.c_str())),
                          Lines()->gridSize().width())
                    << entry;
            // Screenshots land in the current directory, named by screen size and by whether the
            // text is the Klasse 4 one.
            const QString shot =
                QDir::currentPath() + QString("/chooser-%1x%2-%3.png")
                                          .arg(size.width())
                                          .arg(size.height())
                                          .arg(QString(text).startsWith("Klasse 4"));
            ASSERT_TRUE(form->grab().save(shot));
            form->hide(); // not done(): the shipped font file stays as it is
        }
    }
}

} // namespace

namespace {

TEST_F(ChooserWindowTest, HeaderClickSortsBySizeAndKeepsTheChosenFile) {
    Write("Diktate/a.txt", QByteArray(5000, 'x'));
    Write("Diktate/b.txt", QByteArray(10, 'x'));
    Write("Diktate/c.txt", QByteArray(2000, 'x'));
    Open();
    Files()->setCurrentItem(Files()->FindPath(dir.path() + "/Diktate/c.txt"));
    // Sizes are 5000, 10 and 2000 bytes; the list starts in name order.
    EXPECT_EQ(FileNames(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    emit Files()->header()->sectionClicked(1); // a click on the size column
    // The first click sorts by size ascending, 10, 2000, 5000, keeping c.txt current and selected;
    // the second returns to name order, not size descending, which would read a, c, b.
    EXPECT_EQ(FileNames(), (QStringList{"b.txt", "c.txt", "a.txt"}));
    EXPECT_EQ(FileList::PathOf(Files()->currentItem()), dir.path() + "/Diktate/c.txt");
    EXPECT_TRUE(Files()->currentItem()->isSelected());
    emit Files()->header()->sectionClicked(1); // a click on the size column
    EXPECT_EQ(FileNames(), (QStringList{"a.txt", "b.txt", "c.txt"}));
}

} // namespace

namespace {

TEST_F(ChooserWindowTest, HearSpeaksTheSelectedLineFromItsRecordings) {
    Write("Diktate/Klasse 2/hund.txt", "Der Hund\r\nDie Katze\r\n");
    const std::string tone = WaveBytes(Tone(2205));
    // Two recordings, so they are joined into one file for playing.
    Write("sounds/Diktate/Klasse 2/hund/Der.wav", QByteArray::fromStdString(tone));
    Write("sounds/Diktate/Klasse 2/hund/Hund.wav", QByteArray::fromStdString(tone));
    Open();
    QApplication::setActiveWindow(form.get());
    Tree()->setCurrentItem(Tree()->FindFolder(dir.path() + "/Diktate/Klasse 2"));
    QApplication::processEvents();
    Lines()->Select(0);
    Lines()->setFocus();
    // F4 on the chosen line joins its recordings into one file under tempwav in the program
    // folder.
    QTest::keyClick(Lines(), Qt::Key_F4);
    // The line's recording was joined for playing.
    const QStringList joined = QDir(dir.path() + "/tempwav").entryList(QDir::Files);
    ASSERT_EQ(joined.size(), 1);
    QFile played(dir.path() + "/tempwav/" + joined.first());
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    // The test counts 44 bytes of each file as header, so the joined file must hold at least both
    // recordings' data: 2 × (size − 44).
    EXPECT_GE(played.size(), 2 * (static_cast<qint64>(tone.size()) - 44));
}

TEST_F(ChooserWindowTest, RecentEntryOfAFileThatVanishedSinceOpeningSaysSo) {
    Write("Diktate/da.txt", "eins\r\n");
    Write("Diktate/weg.txt", "zwei\r\n");
    Write("Bgi7/letzte.txt", "Diktate\\da.txt=0\r\nDiktate\\weg.txt=0\r\n");
    Open();
    // Finds the drop-down row for weg.txt while the file still exists, then deletes the file.
    const int gone = Recent()->findText("weg.txt", Qt::MatchEndsWith);
    ASSERT_GE(gone, 0);
    ASSERT_TRUE(QFile::remove(dir.path() + "/Diktate/weg.txt"));
    QString said;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user's choice
    // would.
    Recent()->setCurrentIndex(gone);
    emit Recent()->activated(gone);
    // The message names the file between "Datei " and " existiert nicht".
    EXPECT_TRUE(said.startsWith("Datei ")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("weg.txt existiert nicht")) << said.toStdString();
}

} // namespace

// The "Editor" button hands the shown file to the editor and reads the file again afterwards.
TEST_F(ChooserWindowTest, EditorButtonOpensTheShownFileAndReloadsItsLines) {
    // A DictationEditor whose ShowFile records the path and appends a line while open; its other
    // calls do nothing.
    struct EditingEditor : DictationEditor {
        void Prepare() override {}
        void ShowWithLines(const std::string&, const std::vector<std::string>&) override {}
        void ShowFile(const std::string& path) override {
            shown = path;
            // The teacher adds a line while the editor is open.
            QFile f(QString::fromStdString(path));
            if (f.open(QIODevice::Append))
                f.write("drei\r\n");
        }
        std::string shown;
    } editor;
    // The window reaches the editor through the shared screen state; the pointer is reset to null
    // at the end.
    Screen().Editor = &editor;
    Write("Diktate/a.txt", "eins\r\nzwei\r\n");
    Open();
    Files()->setCurrentItem(Files()->topLevelItem(0));
    QApplication::processEvents();
    ASSERT_EQ(Lines()->Count(), 2);
    QPushButton* button = nullptr;
    for (QPushButton* b : form->findChildren<QPushButton*>())
        if (b->text() == "Editor")
            button = b;
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // Canonical paths are compared, so only the file itself must match, not the spelling of its
    // path.
    EXPECT_EQ(QFileInfo(QString::fromStdString(editor.shown)).canonicalFilePath(),
              QFileInfo(dir.path() + "/Diktate/a.txt").canonicalFilePath());
    // The line list was read again after the editor returned, so the appended line is counted.
    EXPECT_EQ(Lines()->Count(), 3);
    Screen().Editor = nullptr;
}
