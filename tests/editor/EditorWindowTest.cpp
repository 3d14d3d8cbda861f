// The editor window driven like a teacher drives it: typing, the save question, files, the
// recent list, gap colours, the status bar and the hooks, in a temporary program folder.
#include "editor/RichEdit.h"
#include "editor/SoundFolderTools.h"
#include "editor/TForm_printopt.h"
#include "editor/TForm_richedit.h"

#include "CodePage.h"
#include "EditorWindowFixture.h"
#include "FileLayer.h"
#include "FileSizeLimit.h"
#include "ModalScript.h"
#include "ProgramPaths.h"
#include "ReadOnlyFolder.h"
#include "ReadOnlyInstallation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class EditorWindowTest : public EditorWindowFixture {
  protected:
    void SetUp() override {
        OpenWindow("DejaVu Sans Mono", 12);
        window_->dialogFilter = "Texte|*.txt|Rich Text|*.rtf";
    }
    void Show() {
        window_->Show();
        QApplication::processEvents();
    }
    void Type(const QString& text) { QTest::keyClicks(Edit(), text); }
    void Enter() { QTest::keyClick(Edit(), Qt::Key_Return); }
    // Runs a command that opens modal dialogs, answering them with the script.
    template <typename F> auto Scripted(std::vector<ModalScript::Step> steps, F command) {
        ModalScript script(std::move(steps));
        auto result = command();
        EXPECT_TRUE(script.Done()) << "a scripted dialog did not open";
        return result;
    }
    // A drag that enters the target and drops the file there; true when the drop was taken.
    bool DropFile(QWidget* target, const QString& name) const {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(dir_.filePath(name))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }
    QAction* Action(const char* name) const { return window_->findChild<QAction*>(name); }
    QColor ColourAt(int position) const {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat().foreground().color();
    }
};

TEST_F(EditorWindowTest, SavesPlainOrRichTextByExtension) {
    const struct {
        const char* name;
        bool rich;
    } cases[] = {{"brief.txt", false}, {"brief.rtf", true}, {"BRIEF.DOC", true}};
    for (const auto& c : cases) {
        Write(c.name, "alt");
        Show();
        ASSERT_TRUE(window_->OpenTextFile(Path(c.name), true));
        QTest::keyClick(Edit(), Qt::Key_End, Qt::ControlModifier);
        Type(QString::fromUtf8(" Igel ·sucht· Laub"));
        ASSERT_TRUE(window_->FileSave()) << c.name;
        const QByteArray saved = ReadBack(c.name);
        EXPECT_EQ(saved.startsWith("{\\rtf1"), c.rich) << c.name << ": " << saved.toStdString();
        if (c.rich)
            EXPECT_TRUE(saved.contains("\\red255\\green0\\blue0")) << c.name; // the gap's red
        else
            EXPECT_EQ(saved, QByteArray("alt Igel \xB7sucht\xB7 Laub")) << c.name;
        EXPECT_EQ(window_->StatusPanelText(1), "gespeichert");
        window_->close();
    }
}

TEST_F(EditorWindowTest, SaveAsAppendsTheSelectedFiltersExtensionAndAsksBeforeOverwriting) {
    Show();
    Type("Hund");
    ASSERT_TRUE(Scripted({Choose(dir_.filePath("neu"), 1)}, [&] { return window_->FileSaveAs(); }));
    EXPECT_TRUE(ReadBack("neu.rtf").startsWith("{\\rtf1"));
    EXPECT_EQ(window_->currentFile(), Path("neu.rtf"));
    EXPECT_EQ(window_->windowTitle(), "neu.rtf - " + QApplication::applicationDisplayName());
    EXPECT_EQ(window_->printCaption, "neu.rtf");

    // The first filter's extension; an existing name is only replaced after "Ja".
    Write("alt.txt", "bleibt");
    Type("e");
    QString question;
    EXPECT_FALSE(Scripted({Choose(dir_.filePath("alt"), 0), Answer(QMessageBox::No, &question)},
                          [&] { return window_->FileSaveAs(); }));
    EXPECT_EQ(question.toStdString(), "\xC3\x9c"
                                      "berschreiben " +
                                          dir_.filePath("alt.txt").toStdString());
    EXPECT_EQ(ReadBack("alt.txt"), "bleibt");
    EXPECT_EQ(window_->StatusPanelText(1), QString::fromUtf8("geändert"));
    EXPECT_TRUE(Scripted({Choose(dir_.filePath("alt"), 0), Answer(QMessageBox::Yes)},
                         [&] { return window_->FileSaveAs(); }));
    EXPECT_EQ(ReadBack("alt.txt"), "Hunde");
}

TEST_F(EditorWindowTest, RecentListFollowsOpeningAndIsStoredOldestFirst) {
    for (const char* name : {"A.txt", "B.txt"})
        Write(name, name);
    Show();
    for (const char* name : {"A.txt", "B.txt", "A.txt", "A.txt"})
        window_->OpenTextFile(Path(name), true);
    const std::vector<std::string> expected{Path("A.txt"), Path("B.txt"), Path("A.txt")};
    EXPECT_EQ(window_->RecentEntries(), expected);

    // The entries sit between "Sounds testen" and exit and show the file names.
    QMenu* file = window_->menuBar()->actions().at(0)->menu();
    QStringList shown;
    bool between = false;
    for (QAction* action : file->actions()) {
        if (action == Action("FileExit"))
            break;
        if (between && !action->isSeparator())
            shown << action->text();
        between = between || action == Action("TestSounds");
    }
    EXPECT_EQ(shown, (QStringList{"A.txt", "B.txt", "A.txt"}));

    // Choosing an entry opens it without changing the list.
    for (QAction* action : file->actions())
        if (action->text() == "B.txt") {
            action->trigger();
            break;
        }
    EXPECT_EQ(window_->currentFile(), Path("B.txt"));
    EXPECT_EQ(Edit()->toPlainText(), "B.txt");
    EXPECT_EQ(window_->RecentEntries(), expected);

    window_->close();
    const QByteArray stored = ReadBack("Filemenu.txt");
    EXPECT_EQ(stored, QByteArray::fromStdString(Path("A.txt") + "\r\n" + Path("B.txt") + "\r\n" +
                                                Path("A.txt") + "\r\n"));
    TForm_richedit again;
    EXPECT_EQ(again.RecentEntries(), expected);
}

TEST_F(EditorWindowTest, TypingMarksSentenceEndsAndGaps) {
    const QString para = QString(QChar(0x2029));
    const struct {
        bool sentenceEnd, underscore;
        QString expected;
    } cases[] = {
        {true, false, QString::fromUtf8("Hund¶") + para + "_a"},
        {false, false, "Hund" + para + "_a"},
        {true, true, QString::fromUtf8("Hund¶") + para + QString::fromUtf8("·a")},
    };
    Show();
    for (const auto& c : cases) {
        Action("M_Satzenter")->setChecked(c.sentenceEnd);
        Action("M_Unterstrichmarkiert")->setChecked(c.underscore);
        Edit()->clear();
        Type("Hund");
        Enter();
        Type("_a");
        QTextCursor all(Edit()->document());
        all.select(QTextCursor::Document);
        EXPECT_EQ(all.selectedText(), c.expected)
            << "Satzende " << c.sentenceEnd << ", Unterstrich " << c.underscore;
    }
}

TEST_F(EditorWindowTest, GapTextBetweenMarkersIsRed) {
    const QColor red(255, 0, 0), black(0, 0, 0);
    Show();
    // Two markers: only the word between them is red, the markers black.
    Type(QString::fromUtf8("ab·cd·ef"));
    const std::vector<QColor> two{black, black, black, red, red, black, black, black};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ColourAt(i), two[static_cast<std::size_t>(i)]) << "two markers, position " << i;
    EXPECT_EQ(window_->StatusPanelText(1), QString::fromUtf8("geändert"));

    // One unmatched marker: everything after it is red.
    Edit()->clear();
    Type(QString::fromUtf8("ab·cd"));
    for (int i = 3; i < 5; ++i)
        EXPECT_EQ(ColourAt(i), red) << "one marker, position " << i;
    EXPECT_NE(ColourAt(0), red);

    // Removing the closing marker again turns what follows red; undo restores the text.
    Edit()->clear();
    Type(QString::fromUtf8("a·b·c"));
    EXPECT_EQ(ColourAt(4), black);
    QTest::keyClick(Edit(), Qt::Key_Left);
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(ColourAt(3), red);
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("a·b·c"));
    EXPECT_EQ(ColourAt(4), black);
    // A marker removed near the start turns the colours at the far end; typing inside a gap
    // keeps them.
    Edit()->setPlainText(QString::fromUtf8("x·a·b·c·d"));
    EXPECT_EQ(ColourAt(8), black);
    QTextCursor cursor(Edit()->document());
    cursor.setPosition(2);
    Edit()->setTextCursor(cursor);
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(ColourAt(7), red) << "xa·b·c·d: d follows the third marker";
    EXPECT_EQ(ColourAt(5), black);
    cursor.setPosition(4);
    Edit()->setTextCursor(cursor);
    Type("bb");
    EXPECT_EQ(ColourAt(4), red);
    EXPECT_EQ(ColourAt(9), red) << "xa·bbb·c·d";
    EXPECT_EQ(ColourAt(7), black);
}

TEST_F(EditorWindowTest, SentenceEndsTakeTheBackgroundColourWhenHidden) {
    Show();
    Type("a");
    Enter();
    Type("b");
    Action("M_Satzenter")->trigger(); // off
    EXPECT_EQ(ColourAt(1), QColor(166, 202, 240));
    EXPECT_EQ(ColourAt(0), QColor(0, 0, 0));
    Action("M_Satzenter")->trigger(); // on
    EXPECT_EQ(ColourAt(1), QColor(0, 0, 0));
    Action("M_umbruch")->trigger();
    EXPECT_EQ(Edit()->lineWrapMode(), QTextEdit::NoWrap);
}

TEST_F(EditorWindowTest, StatusShowsTheStateAndTheCaret) {
    Show();
    EXPECT_EQ(window_->StatusPanelText(1), "neu");
    EXPECT_EQ(window_->StatusPanelText(0), "Zeile:   1   Position:   1");
    Type("ab");
    Enter();
    Type("c");
    EXPECT_EQ(window_->StatusPanelText(1), QString::fromUtf8("geändert"));
    EXPECT_EQ(window_->StatusPanelText(0), "Zeile:   2   Position:   2");
    ASSERT_TRUE(Scripted({Choose(dir_.filePath("s.txt"))}, [&] { return window_->FileSave(); }));
    EXPECT_EQ(window_->StatusPanelText(1), "gespeichert");
    Type("d");
    EXPECT_EQ(window_->StatusPanelText(1), QString::fromUtf8("geändert"));
}

TEST_F(EditorWindowTest, PastingATrailingLineBreakLeavesNoEmptyLine) {
    Show();
    Type("x");
    QApplication::clipboard()->setText("Wort\n");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit()->toPlainText(), "xWort");
    EXPECT_EQ(Edit()->document()->blockCount(), 1);
}

// PDF and web pages give letters as letter plus combining mark and narrow spaces; a text file
// holds neither. Plain and formatted pastes are mended where they come in, as one undo step.
TEST_F(EditorWindowTest, PastedTextIsComposedWithPlainBlanksAndSavesWithoutQuestionMarks) {
    Show();
    Type("Herr ");
    QApplication::clipboard()->setText(QString::fromUtf8("Mu\u0308ller z.\u202FB."));
    QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit()->toPlainText().toStdString(), "Herr M\u00FCller z. B.");
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit()->toPlainText().toStdString(), "Herr ");
    QTest::keyClick(Edit(), Qt::Key_End, Qt::ControlModifier);

    auto* html = new QMimeData;
    html->setHtml(QString::fromUtf8("<b>A\u0308rger</b>\u2009und Mu\u0308he"));
    QApplication::clipboard()->setMimeData(html);
    QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    Type("!");
    EXPECT_EQ(Edit()->toPlainText().toStdString(), "Herr \u00C4rger und M\u00FChe!");
    QTextCursor bold(Edit()->document());
    bold.setPosition(6);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    ASSERT_TRUE(Scripted({Choose(dir_.filePath("herr.txt"))}, [&] { return window_->FileSave(); }));
    EXPECT_EQ(ReadBack("herr.txt"), QByteArray("Herr \xC4rger und M\xFChe!"));
}

// Text that came in another way (a rich text file, typing) is composed on saving; what a text
// file still cannot hold is named before it would become "?".
TEST_F(EditorWindowTest, SavingAsTextNamesTheCharactersATextFileCannotHold) {
    Show();
    QTextCursor(Edit()->document())
        .insertText(QString::fromUtf8("Mu\u0308ller\u202F\u2192 \uFB01x \u2192"));
    QString question;
    EXPECT_FALSE(Scripted({Choose(dir_.filePath("pfeil.txt")), Answer(QMessageBox::No, &question)},
                          [&] { return window_->FileSave(); }));
    EXPECT_EQ(
        question.toStdString(),
        "Diese Zeichen kann eine Textdatei nicht speichern, sie w\u00FCrden zu \u201E?\u201C:\n"
        "\u201E\u2192\u201C (U+2192), \u201E\uFB01\u201C (U+FB01)\n\n"
        "Im Rich-Text-Format (.rtf) bleiben sie erhalten. Trotzdem als Textdatei speichern?");
    EXPECT_FALSE(QFile::exists(dir_.filePath("pfeil.txt")));
    EXPECT_TRUE(Edit()->document()->isModified());
    EXPECT_EQ(window_->currentFile(), TForm_richedit::NewFileName);

    ASSERT_TRUE(Scripted({Choose(dir_.filePath("pfeil.txt")), Answer(QMessageBox::Yes)},
                         [&] { return window_->FileSave(); }));
    EXPECT_EQ(ReadBack("pfeil.txt"), QByteArray("M\xFCller ? ?x ?"));

    // Rich text keeps them: no question.
    Type("y");
    ASSERT_TRUE(
        Scripted({Choose(dir_.filePath("pfeil.rtf"), 1)}, [&] { return window_->FileSaveAs(); }));
    const QByteArray rtf = ReadBack("pfeil.rtf");
    EXPECT_TRUE(rtf.contains("\\u8594") && rtf.contains("\\u-1279")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\u776")) << "the combining diaeresis is composed";
}

// The sound folder is named after the text's file: a text in no file is saved first, or no
// folder "Unbenannt" is made.
TEST_F(EditorWindowTest, ASoundFolderForATextInNoFileWaitsForItsSaving) {
    SoundFolderTools tools(*window_);
    QStringList questions, told;
    bool answer = false;
    tools.askYesNo = [&](const QString&, const QString& question) {
        questions << question;
        return answer;
    };
    tools.tell = [&](const QString& message) { told << message; };
    EditorCommands commands;
    tools.Install(commands);
    window_->SetCommands(commands);
    Show();
    Type("Eins");
    Action("MakeSoundFolder")->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].toStdString(),
              "Der Soundordner tr\u00E4gt den Namen der Textdatei: bitte "
              "den Text zuerst speichern.\nJetzt speichern?");
    EXPECT_FALSE(QDir(dir_.filePath("Sounds")).exists());
    EXPECT_TRUE(told.isEmpty());

    // "Ja", then the save dialog cancelled: nothing.
    answer = true;
    ModalScript cancel({[](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }});
    Action("MakeSoundFolder")->trigger();
    EXPECT_TRUE(cancel.Done());
    EXPECT_FALSE(QDir(dir_.filePath("Sounds")).exists());
    EXPECT_EQ(window_->currentFile(), TForm_richedit::NewFileName);

    // "Ja" and saved: the folder of the saved text.
    Scripted({Choose(dir_.filePath("eins.txt"))}, [&] {
        Action("MakeSoundFolder")->trigger();
        return 0;
    });
    EXPECT_EQ(ReadBack("eins.txt"), "Eins");
    EXPECT_TRUE(QFile::exists(dir_.filePath("Sounds/eins/Eins.wav")));
    EXPECT_EQ(told.size(), 1);
    window_->SetCommands({}); // the tools go before the window
}

TEST_F(EditorWindowTest, CancelInTheSaveQuestionKeepsTheText) {
    Write("other.txt", "anderer Text");
    Show();
    window_->OpenTextFile(Path("other.txt"), true);
    window_->FileNew();
    Type("Entwurf");
    const QString draft = "Entwurf";

    QString question;
    Scripted({Answer(QMessageBox::Cancel, &question)}, [&] {
        window_->FileNew();
        return 0;
    });
    EXPECT_EQ(question.toStdString(), "\xC3\x84nderungen an Unbenannt speichern?");
    EXPECT_EQ(Edit()->toPlainText(), draft);

    for (QAction* action : window_->menuBar()->actions().at(0)->menu()->actions())
        if (action->text() == "other.txt") {
            Scripted({Answer(QMessageBox::Cancel)}, [&] {
                action->trigger();
                return 0;
            });
            break;
        }
    EXPECT_EQ(Edit()->toPlainText(), draft);

    // Dropped on the text area.
    Scripted({Answer(QMessageBox::Cancel)},
             [&] { return DropFile(Edit()->viewport(), "other.txt"); });
    EXPECT_EQ(Edit()->toPlainText(), draft);

    Scripted({Answer(QMessageBox::Cancel)}, [&] { return window_->close(); });
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(Edit()->toPlainText(), draft);

    // "Nein" goes on: the drop opens the file.
    Scripted({Answer(QMessageBox::No)}, [&] { return DropFile(window_.get(), "other.txt"); });
    EXPECT_EQ(Edit()->toPlainText(), "anderer Text");
    EXPECT_EQ(window_->currentFile(), Path("other.txt"));

    // A text with a file is named by its file's name.
    Type("x");
    Scripted({Answer(QMessageBox::Cancel, &question)}, [&] {
        window_->FileNew();
        return 0;
    });
    EXPECT_EQ(question.toStdString(), "\xC3\x84nderungen an other.txt speichern?");
}

TEST_F(EditorWindowTest, FailedSaveSaysSoKeepsTheTextAndCancelsTheClose) {
    Write("brief.txt", "alt\r\n");
    Show();
    window_->OpenTextFile(Path("brief.txt"), true);
    Type(QString(200, 'x'));
    const QString typed = Edit()->toPlainText();
    {
        FileSizeLimit full(64);
        QString said;
        EXPECT_FALSE(
            Scripted({Answer(QMessageBox::Ok, &said)}, [&] { return window_->FileSave(); }));
        EXPECT_EQ(said.toStdString(), "Der Text konnte nicht gespeichert werden: " +
                                          dir_.filePath("brief.txt").toStdString());
        EXPECT_TRUE(Edit()->document()->isModified());
        EXPECT_EQ(window_->StatusPanelText(1), QString::fromUtf8("geändert"));

        // Closing with "Ja" and a save that fails keeps the window and the text.
        Scripted({Answer(QMessageBox::Yes), Answer(QMessageBox::Ok)},
                 [&] { return window_->close(); });
        EXPECT_TRUE(window_->isVisible());
        EXPECT_EQ(Edit()->toPlainText(), typed);
    }
    EXPECT_EQ(ReadBack("brief.txt"), "alt\r\n"); // the old file whole
}

TEST_F(EditorWindowTest, FailedSaveAsIntoAVanishedFolderCancelsNew) {
    Write("weg", "kein Ordner"); // a file stands where the folder was
    Show();
    Type("Entwurf");
    QString said;
    Scripted({Answer(QMessageBox::Yes), Choose(dir_.filePath("weg/neu.txt")),
              Answer(QMessageBox::Ok, &said)},
             [&] {
                 window_->FileNew();
                 return 0;
             });
    EXPECT_TRUE(said.startsWith("Der Text konnte nicht gespeichert werden: "))
        << said.toStdString();
    EXPECT_EQ(Edit()->toPlainText(), "Entwurf");
    EXPECT_EQ(window_->currentFile(), TForm_richedit::NewFileName); // also without a file to open
    EXPECT_EQ(ReadBack("weg"), "kein Ordner");
}

TEST_F(EditorWindowTest, FailedSaveIntoAReadOnlyFolderKeepsTheText) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("fest"));
    Write("fest/brief.txt", "alt\r\n");
    Show();
    window_->OpenTextFile(Path("fest/brief.txt"), true);
    Type("neu");
    {
        ReadOnlyFolder readOnly(dir_.filePath("fest"));
        if (readOnly.writable())
            GTEST_SKIP() << "folder permissions are not enforced here";
        EXPECT_FALSE(Scripted({Answer(QMessageBox::Ok)}, [&] { return window_->FileSave(); }));
    }
    EXPECT_TRUE(Edit()->document()->isModified());
    EXPECT_EQ(ReadBack("fest/brief.txt"), "alt\r\n");
}

// Installed read-only, a text of the installation is saved as the user's copy at the same place,
// which is then the window's file; "Speichern unter" starts in the user's folder.
TEST_F(EditorWindowTest, ReadOnlyInstallationSavesTheTextAsTheUsersCopy) {
    Write("Diktate/Klasse \xC3\x84/Brief.txt", "alt\r\n");
    window_->dialogSubFolder = "Diktate";
    ReadOnlyInstallation installed(dir_.path());
    if (!installed.enforced())
        GTEST_SKIP() << "folder permissions are not enforced here";
    Show();
    window_->OpenTextFile(Path("diktate/Klasse \xC3\x84/brief.txt"), true);
    Type("neu");
    ASSERT_TRUE(window_->FileSave());
    // Letter case of the names on disk does not matter: the user's copy is found as it is.
    const auto own = [&] {
        return NativePath(ToWindows1252(installed.UserFolder()) + "DIKTATE/klasse \xC4/BRIEF.TXT");
    };
    EXPECT_EQ(ReadBack(own()), "neualt\r\n");
    EXPECT_EQ(NativePath(window_->currentFile()), own());
    EXPECT_EQ(ReadBack("Diktate/Klasse \xC3\x84/Brief.txt"), "alt\r\n");
    // Saved again: into the user's copy.
    Type("!");
    ASSERT_TRUE(window_->FileSave());
    EXPECT_EQ(ReadBack(own()), "neu!alt\r\n");
    EXPECT_EQ(ReadBack("Diktate/Klasse \xC3\x84/Brief.txt"), "alt\r\n");
    // "Speichern unter" starts in the user's folder of the texts.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    EXPECT_FALSE(window_->FileSaveAs());
    QFileDialog* dialog = window_->findChild<QFileDialog*>("SaveDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(NativePath(ToWindows1252(installed.UserFolder()) + "Diktate")).canonicalPath());
}

TEST_F(EditorWindowTest, FirstArgumentOpensAtTheFirstShowingOnly) {
    Write("start.txt", "vom Aufruf");
    window_->SetStartArgument(Path("start.txt"));
    Show();
    EXPECT_EQ(Edit()->toPlainText(), "vom Aufruf");
    EXPECT_EQ(window_->currentFile(), Path("start.txt"));
    window_->close();
    EXPECT_TRUE(Edit()->toPlainText().isEmpty()); // emptied at close

    // The trainer hands over its difficult words: they stay, in no file yet.
    window_->SetTextLines({"Schrank", "Igel"});
    Show();
    EXPECT_EQ(Edit()->toPlainText(), "Schrank\nIgel");
    EXPECT_EQ(window_->StatusPanelText(1), "nicht gespeichert");

    // fileToOpen is read at every showing.
    window_->close();
    window_->fileToOpen = Path("start.txt");
    Show();
    EXPECT_EQ(Edit()->toPlainText(), "vom Aufruf");
}

TEST_F(EditorWindowTest, ShowModalReturnsWhenTheWindowCloses) {
    bool shownDuringTheLoop = false;
    QTimer::singleShot(0, [&] {
        shownDuringTheLoop = window_->isVisible();
        Type("x");
        Action("FileExit")->trigger();
    });
    Scripted({Answer(QMessageBox::No)}, [&] {
        window_->ShowModal();
        return 0;
    });
    EXPECT_TRUE(shownDuringTheLoop);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(Edit()->toPlainText().isEmpty());
}

// The dialogs list and watch their folder: none exists before the first open or save, and a
// dialog made after the showing starts in the shown folder with its filters.
TEST_F(EditorWindowTest, FileDialogsAreMadeAtTheirFirstUseInTheShownFolder) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("Texte"));
    window_->dialogSubFolder = "Texte";
    Show();
    EXPECT_TRUE(window_->findChildren<QFileDialog*>().isEmpty());
    const QStringList filters = {"Texte (*.txt)", "Rich Text (*.rtf)"};
    for (QFileDialog* dialog : {window_->OpenDialog(), window_->SaveDialog()}) {
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
                  QDir(dir_.filePath("Texte")).canonicalPath())
            << dialog->objectName().toStdString();
        EXPECT_EQ(dialog->nameFilters(), filters);
    }
    EXPECT_EQ(window_->OpenDialog(), window_->OpenDialog());
    // A later showing moves a dialog that exists.
    window_->dialogSubFolder.clear();
    Show();
    EXPECT_EQ(QDir(window_->SaveDialog()->directory()).canonicalPath(),
              QDir(dir_.path()).canonicalPath());
}

TEST_F(EditorWindowTest, OpenWithTheReadOnlyBoxAndFromTheDosCodePage) {
    Write("dos.txt", "K\x84"
                     "fer"); // "ä" in the DOS code page
    Show();
    Scripted({Choose(dir_.filePath("dos.txt"), 0, true)}, [&] {
        window_->FileOpen();
        return 0;
    });
    EXPECT_EQ(window_->currentFile(), Path("dos.txt"));
    EXPECT_TRUE(Edit()->isReadOnly());
    Type("x");
    EXPECT_FALSE(Edit()->document()->isModified());

    Action("M_loadfromascii")->setChecked(true);
    Scripted({Choose(dir_.filePath("dos.txt"), 0, false)}, [&] {
        window_->FileOpen();
        return 0;
    });
    EXPECT_FALSE(Edit()->isReadOnly());
    EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("Käfer"));
    EXPECT_EQ(window_->StatusPanelText(1), "gespeichert");

    // A file too large to be a text (sparse, so cheap) is not read: the text and its name stay.
    {
        QFile huge(dir_.filePath("riesig.txt"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(qint64(65) * 1024 * 1024));
    }
    QString said;
    EXPECT_FALSE(Scripted({Answer(QMessageBox::Ok, &said)},
                          [&] { return window_->OpenTextFile(Path("riesig.txt"), true); }));
    EXPECT_TRUE(said.contains("konnte nicht gelesen werden")) << said.toStdString();
    EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("Käfer"));
    EXPECT_EQ(window_->currentFile(), Path("dos.txt"));
    EXPECT_EQ(window_->RecentEntries().front(), Path("dos.txt"));

    // A missing file gives an empty text named after it.
    window_->OpenTextFile(Path("fehlt.txt"), false);
    EXPECT_TRUE(Edit()->toPlainText().isEmpty());
    EXPECT_EQ(window_->currentFile(), Path("fehlt.txt"));
    EXPECT_EQ(window_->StatusPanelText(1), "neu");
}

// A damaged RTF file: its readable part opens with a warning; one without any text does not
// open, and the text and its name stay.
TEST_F(EditorWindowTest, DamagedRtfOpensWithAWarning) {
    Write("alt.txt", "Igel");
    Write("kaputt.rtf", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New "
                        "Roman;}{\\f1\\fswiss Ar");
    Write("teil.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0 Der Igel schl\\'e4ft."
                      "\\par{\\b Im Fr");
    Show();
    ASSERT_TRUE(window_->OpenTextFile(Path("alt.txt"), true));
    QString said;
    EXPECT_FALSE(Scripted({Answer(QMessageBox::Ok, &said)},
                          [&] { return window_->OpenTextFile(Path("kaputt.rtf"), true); }));
    EXPECT_TRUE(said.contains(QString::fromUtf8("beschädigt")) && said.contains("kaputt.rtf"))
        << said.toStdString();
    EXPECT_EQ(Edit()->toPlainText(), "Igel");
    EXPECT_EQ(window_->currentFile(), Path("alt.txt"));

    EXPECT_TRUE(Scripted({Answer(QMessageBox::Ok, &said)},
                         [&] { return window_->OpenTextFile(Path("teil.rtf"), true); }));
    EXPECT_TRUE(said.contains("lesbarer Teil") && said.contains("teil.rtf")) << said.toStdString();
    EXPECT_EQ(Edit()->toPlainText(), QString::fromUtf8("Der Igel schläft.\nIm Fr"));
    EXPECT_EQ(window_->currentFile(), Path("teil.rtf"));
}

TEST_F(EditorWindowTest, ActionsAreEnabledByTheDocument) {
    Show();
    EXPECT_FALSE(Action("EditCut")->isEnabled());
    EXPECT_FALSE(Action("EditCopy")->isEnabled());
    EXPECT_FALSE(Action("EditUndo")->isEnabled());
    EXPECT_FALSE(Action("TestSounds")->isEnabled());
    Type("Laub");
    EXPECT_TRUE(Action("EditUndo")->isEnabled());
    EXPECT_FALSE(Action("TestSounds")->isEnabled()); // "Unbenannt" is no file
    QTest::keyClick(Edit(), Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(Action("EditCut")->isEnabled());
    EXPECT_TRUE(Action("EditCopy")->isEnabled());
    QApplication::clipboard()->setText("w");
    EXPECT_TRUE(Action("EditPaste")->isEnabled());
    ASSERT_TRUE(Scripted({Choose(dir_.filePath("laub.txt"))}, [&] { return window_->FileSave(); }));
    EXPECT_TRUE(Action("TestSounds")->isEnabled());
}

TEST_F(EditorWindowTest, KeysReachTheHooks) {
    std::vector<std::string> calls;
    EditorCommands commands;
    commands.stopSound = [&] { calls.push_back("stop"); };
    commands.playLine = [&] { calls.push_back("play"); };
    commands.closeRecorder = [&] { calls.push_back("recorder"); };
    commands.showHelp = [&] {
        calls.push_back("help");
        return true;
    };
    window_->SetCommands(commands);
    Show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(Edit(), Qt::Key_F5);
    QTest::keyClick(Edit(), Qt::Key_F4);
    Action("AllgemeineszurBedienung1")->trigger();
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop", "play", "help", "stop", "recorder"}));
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(EditorWindowTest, MenusAndTheSampleSentenceLine) {
    QStringList titles;
    for (QAction* menu : window_->menuBar()->actions())
        titles << menu->text() + (menu->isVisible() ? "" : " (verborgen)");
    EXPECT_EQ(titles, (QStringList{"&Datei", "&Bearbeiten", "Formate (verborgen)", "Einstellungen",
                                   "&Hilfe"}));
    const struct {
        const char* name;
        const char* key;
    } keys[] = {{"FileNew", "Ctrl+N"},  {"FileOpen", "Ctrl+O"},  {"FileSave", "Ctrl+S"},
                {"FileExit", "Alt+X"},  {"EditUndo", "Ctrl+Z"},  {"EditCut", "Ctrl+X"},
                {"EditCopy", "Ctrl+C"}, {"EditPaste", "Ctrl+V"}, {"SelectAll", "Ctrl+A"}};
    for (const auto& k : keys)
        EXPECT_EQ(Action(k.name)->shortcut(), QKeySequence(k.key)) << k.name;
    // The sound and spelling commands of the popup menu are in the menu bar too.
    const struct {
        int menu;
        const char* action;
    } entries[] = {{0, "MakeSoundFolder"},
                   {0, "RecordSound"},
                   {0, "PlayLine"},
                   {0, "TestSounds"},
                   {1, "SpellCheck"}};
    for (const auto& e : entries)
        EXPECT_TRUE(
            window_->menuBar()->actions().at(e.menu)->menu()->actions().contains(Action(e.action)))
            << e.action;
    EXPECT_FALSE(Action("M_saveasAsciicode")->isChecked());
    EXPECT_TRUE(Action("M_Satzenter")->isChecked());
    EXPECT_TRUE(Action("M_umbruch")->isChecked());

    // The text area is exactly as wide as the sample sentence: it fits on one line, a word more
    // does not.
    Show();
    Edit()->setPlainText(FromWindows1252(TForm_richedit::SampleSentence));
    EXPECT_EQ(Edit()->LineCount(), 1);
    Edit()->setPlainText(FromWindows1252(TForm_richedit::SampleSentence) + "n Tisch");
    EXPECT_EQ(Edit()->LineCount(), 2);
}

TEST(PrintOptionsDialogTest, NameFieldIsWrittenAsANoun) {
    QTemporaryDir dir;
    TForm_printopt dialog(ToWindows1252(dir.filePath("Printopt.dfm")));
    EXPECT_EQ(dialog.findChild<QCheckBox*>("CB_printnamefield")->text().toStdString(),
              "Feld zum Eintragen des Namens");
}

// Fonts whose measured width and laid-out width differ by fractions of a pixel.
TEST_F(EditorWindowTest, TheSampleSentenceFitsOneLineInEveryFont) {
    const struct {
        const char* family;
        int points;
    } fonts[] = {{"Liberation Sans", 22},
                 {"DejaVu Sans", 20},
                 {"Liberation Serif", 26},
                 {"Andika", 18},
                 {"DejaVu Sans Mono", 12}};
    // Shown again with another font, as the trainer and the chooser do.
    for (const auto& f : fonts) {
        window_->SetTextFont(f.family, f.points);
        Show();
        Edit()->setPlainText(FromWindows1252(TForm_richedit::SampleSentence));
        EXPECT_EQ(Edit()->LineCount(), 1) << f.family << " " << f.points;
        Edit()->setPlainText(FromWindows1252(TForm_richedit::SampleSentence) + "n Tisch");
        EXPECT_EQ(Edit()->LineCount(), 2) << f.family << " " << f.points;
        Edit()->document()->setModified(false);
        window_->close();
    }
}

} // namespace
