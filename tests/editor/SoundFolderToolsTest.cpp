// The editor's sound tools in a temporary program folder: names of recordings, the placeholder
// bytes, "Soundordner erstellen" with real files, hearing lines, and the recorder started through
// a small fake "vozadevore" that notes its arguments.
#include "editor/SoundFolderTools.h"
#include "editor/LineSoundName.h"
#include "editor/PlaceholderFile.h"
#include "editor/RichEdit.h"
#include "editor/TForm_richedit.h"

#include "CodePage.h"
#include "EditorWindowFixture.h"
#include "FileSizeLimit.h"
#include "PrivateSettings.h"
#include "ProgramPaths.h"
#include "ReadOnlyFolder.h"
#include "ReadOnlyInstallation.h"
#include "common/SettingsStore.h"
#include "screen/SoundCalls.h"
#include "speech/SoundSequence.h"
#include "speech/WaveFile.h"
#include "speech/twav6.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(LineSoundNameTest, TurnsALineIntoItsRecordingName) {
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"Wo ist der Ball?\xB6", "Wo ist der Ball.wav"},
        {"Er sagt: Nein!", "Er sagt# Nein.wav"},
        {"?", ".wav"},
        {"", ".wav"},
        {"...!?;,\xB6", ".wav"},
        {"   Hallo", "Hallo.wav"},
        {"\t\x01Hallo", "Hallo.wav"},
        {"Hallo ", "Hallo .wav"}, // blanks stay at the end
        {"Wie? ", "Wie# .wav"},   // ... and stop the removal there
        {"a\"b*c/d:e;f<g>h?i\\j.", "a#b#c#d#e#f#g#h#i#j.wav"},
        {"\xC4pfel, Birnen; \xDC"
         "ber.",
         "\xC4pfel, Birnen# \xDC"
         "ber.wav"},
        {" ?Was", "#Was.wav"}, // replaced before the blanks go
    };
    // The line is streamed into the failure message so a broken case shows its input, not only the
    // two names.
    for (const auto& c : cases)
        EXPECT_EQ(LineSoundName(c.line), c.name) << "line \"" << c.line << "\"";
}

// WAV header fields are read by offset: channels at 22, sample rate at 24, bytes per second at 28
// and block align at 32, all little-endian.
TEST(PlaceholderTest, HeaderBytesForAnyRate) {
    // The placeholder: 22050 Hz, 16-bit mono, no samples, byte for byte.
    const std::string expected("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0"
                               "\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0data\0\0\0\0",
                               44);
    // The default placeholder is 22050 Hz mono and must match the 44 expected bytes exactly.
    EXPECT_EQ(NewWaveHeader(22050, false), expected);
    // Bytes per second is rate times channels times two bytes per sample, and block align is
    // channels times two, e.g. 16000 stereo gives 16000*2*2 = 64000 and 4.
    const struct {
        int rate;
        bool stereo;
        std::uint32_t bytesPerSecond;
        std::uint16_t channels, blockAlign;
    } cases[] = {{8000, false, 16000, 1, 2},
                 {11025, false, 22050, 1, 2},
                 {16000, true, 64000, 2, 4},
                 {44100, true, 176400, 2, 4}};
    // Only the rate-dependent fields may differ from the default header.
    for (const auto& c : cases) {
        const std::string h = NewWaveHeader(c.rate, c.stereo);
        ASSERT_EQ(h.size(), 44u);
        EXPECT_EQ(ReadLE16(h, 22), c.channels) << c.rate;
        EXPECT_EQ(ReadLE32(h, 24), static_cast<std::uint32_t>(c.rate)) << c.rate;
        EXPECT_EQ(ReadLE32(h, 28), c.bytesPerSecond) << c.rate;
        EXPECT_EQ(ReadLE16(h, 32), c.blockAlign) << c.rate;
        // Everything before the channel count, from "RIFF" through the format tag, is the same for
        // every rate.
        EXPECT_EQ(h.substr(0, 22), expected.substr(0, 22)) << c.rate;
        // From the bits-per-sample field at 34 onward, including the empty data chunk, nothing
        // depends on rate or channels.
        EXPECT_EQ(h.substr(34), expected.substr(34)) << c.rate;
    }
}

// WritePlaceholder takes a Windows-1252 path and reports one of four results; the folder's file
// count is checked to prove that no stray or temporary file stays behind.
TEST(PlaceholderTest, WritesOnlyFreeNamesThatFitOnDisk) {
    QTemporaryDir dir;
    // Paths are handed over in Windows-1252, so the temporary folder is converted before use.
    const std::string folder = ToWindows1252(dir.path()) + "/";
    EXPECT_EQ(WritePlaceholder(folder + "Hund.wav"), PlaceholderResult::Written);
    QFile written(dir.filePath("Hund.wav"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), NewWaveHeader(22050, false));

    // A recording under the name, in any letter case, stays.
    QFile recorded(dir.filePath("katze.wav"));
    ASSERT_TRUE(recorded.open(QIODevice::WriteOnly));
    recorded.write("recorded");
    recorded.close();
    // A file "katze.wav" already exists, so asking for "Katze.wav" is refused as Exists and its
    // content is not overwritten.
    EXPECT_EQ(WritePlaceholder(folder + "Katze.wav"), PlaceholderResult::Exists);
    // Two files, Hund.wav and katze.wav: the refused call created nothing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // 125 umlauts and ".wav" are 254 bytes on disk, 126 are 256.
    EXPECT_EQ(WritePlaceholder(folder + std::string(125, '\xE4') + ".wav"),
              PlaceholderResult::Written);
    EXPECT_EQ(WritePlaceholder(folder + std::string(126, '\xE4') + ".wav"),
              PlaceholderResult::NameTooLong);
    // The sub-folder "fehlt" does not exist and is not created, so the write fails.
    EXPECT_EQ(WritePlaceholder(folder + "fehlt/Hund.wav"), PlaceholderResult::Failed);
    // Three files: Hund.wav, katze.wav and the 125-umlaut placeholder; neither the too-long name
    // nor the failed write left anything.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
        << "no temporary file left behind";
}

// Runs SoundFolderTools on an editor window with every dialog, beep and speech call replaced by a
// recorder, so tests read questions_, messages_, beeps_ and spoken_ instead of seeing dialogs.
class SoundFolderToolsTest : public EditorWindowFixture {
  protected:
    // The tools are created after the window exists because they take it by reference, and their
    // commands are installed before the window is shown.
    void SetUp() override {
        OpenWindow("DejaVu Sans Mono", 12);
        tools_ = std::make_unique<SoundFolderTools>(*window_);
        // Every yes/no question is noted as "caption|question" and answered with answer_, which
        // tests change to take the "Nein" path.
        tools_->askYesNo = [this](const QString& caption, const QString& question) {
            questions_ << caption + "|" + question;
            return answer_;
        };
        tools_->tell = [this](const QString& message) { messages_ << message; };
        tools_->beep = [this] { ++beeps_; };
        tools_->speak = [this](const std::string& text, const std::string& soundName) {
            spoken_.push_back(text + "|" + soundName);
        };
        // Queued speech goes to the same recorder by default; single tests replace it to react
        // while lines are heard.
        tools_->speakQueued = tools_->speak;
        EditorCommands commands;
        tools_->Install(commands);
        window_->SetCommands(commands);
        window_->Show();
        window_->resize(1000, 700);
        QApplication::processEvents();
        // The text's name under dir_ puts its sound folder at dir_/Sounds/Diktate/Klasse3/Ostern,
        // which SoundFolder() returns.
        window_->SetFileName(ToWindows1252(dir_.filePath("Diktate/Klasse3/Ostern.txt")));
    }
    void TearDown() override {
        CloseWindow();
        tools_.reset();
        EditorWindowFixture::TearDown();
    }
    // Clearing the modified flag keeps later checks of isModified about the tools alone.
    void SetText(const QString& text) {
        Edit()->setPlainText(text);
        Edit()->document()->setModified(false);
    }
    QString SoundFolder() const { return dir_.filePath("Sounds/Diktate/Klasse3/Ostern"); }
    // Hidden files are listed too, so a temporary file left behind would show up in the
    // comparison.
    QStringList SoundFiles() const {
        return QDir(SoundFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Moving one character right puts the caret inside the block rather than at its start.
    void PlaceCaret(int line) {
        QTextCursor cursor(Edit()->document()->findBlockByNumber(line));
        cursor.movePosition(QTextCursor::Right);
        Edit()->setTextCursor(cursor);
    }

    std::unique_ptr<SoundFolderTools> tools_;
    QStringList questions_, messages_;
    bool answer_ = true;
    int beeps_ = 0;
    std::vector<std::string> spoken_;
};

// Five lines give four names: the duplicate line shares "Wo ist der Ball.wav" and "?" becomes
// ".wav".
TEST_F(SoundFolderToolsTest, CreatingTheFolderTwiceAddsOnlyMissingPlaceholders) {
    SetText(QString::fromUtf8("Wo ist der Ball?¶\nWo ist der Ball?¶\n?\n   Hallo\nEr sagt: Nein!"));
    tools_->MakeSoundFolder();
    // No question is asked when the folder does not exist yet.
    EXPECT_TRUE(questions_.isEmpty());
    ASSERT_EQ(messages_, QStringList{SoundFolder() + " wurde erstellt!"});
    EXPECT_EQ(SoundFiles(),
              (QStringList{".wav", "Er sagt# Nein.wav", "Hallo.wav", "Wo ist der Ball.wav"}));
    EXPECT_EQ(ReadBack(SoundFolder() + "/Hallo.wav").toStdString(), NewWaveHeader(22050, false));

    // A recording replaced one placeholder; a new line came.
    Write(SoundFolder() + "/Hallo.wav", "recorded");
    Edit()->append("Neu");
    messages_.clear();
    tools_->MakeSoundFolder();
    // The folder now exists, so the command first asks whether to add new sounds.
    EXPECT_EQ(questions_,
              QStringList{QString::fromUtf8("Warnung|Den Soundordner für Ostern\n"
                                            "gibt es bereits\nNeue Sounds hinzufügen?")});
    EXPECT_EQ(messages_, QStringList{SoundFolder() + " wurde erstellt!"});
    // Five files are the four from before plus Neu.wav.
    EXPECT_EQ(SoundFiles().size(), 5);
    EXPECT_EQ(ReadBack(SoundFolder() + "/Neu.wav").size(), 44);
    EXPECT_EQ(ReadBack(SoundFolder() + "/Hallo.wav"), "recorded");

    // "Nein" ends the command.
    answer_ = false;
    Edit()->append("Noch einer");
    messages_.clear();
    tools_->MakeSoundFolder();
    EXPECT_EQ(questions_.size(), 2);
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_FALSE(SoundFiles().contains("Noch einer.wav"));
}

// Recordings go to the class folder when it is set and writable, otherwise to the user's folder
// of a read-only installation; the installation gets nothing.
TEST_F(SoundFolderToolsTest, TheClassFolderOrTheUsersFolderTakesTheRecordings) {
    // PrivateSettings keeps the class-folder setting written below to this test.
    const PrivateSettings settings; // the class folder is for this test alone
    SetText("Hallo");
    const QString share = dir_.filePath("Netz/Klasse \u00C4");
    ASSERT_TRUE(QDir().mkpath(share + "/SOUNDS"));
    // A class folder with a "SOUNDS" sub-folder takes the recordings under its own name; the path
    // holds an "Ä" to check the Windows-1252 conversion.
    WriteRegistryString("", "Klasse", "Ordner", ToWindows1252(share));
    tools_->MakeSoundFolder();
    EXPECT_TRUE(QFileInfo::exists(share + "/SOUNDS/Diktate/Klasse3/Ostern/Hallo.wav"));
    // Clearing the setting leaves the next run to choose between the program folder and the user's
    // folder.
    WriteRegistryString("", "Klasse", "Ordner", "");
    // While the class folder was set, nothing went to the program folder.
    EXPECT_FALSE(QFileInfo::exists(SoundFolder()));
    {
        // The installation folder is made read-only for this block; where permissions are not
        // enforced, the remaining checks cannot hold and the test is skipped.
        ReadOnlyInstallation installed(dir_.path());
        if (!installed.enforced())
            GTEST_SKIP() << "folder permissions are not enforced here";
        messages_.clear();
        tools_->MakeSoundFolder();
        const QString own = installed.UserFolder() + "Sounds/Diktate/Klasse3/Ostern";
        EXPECT_EQ(messages_, QStringList{own + " wurde erstellt!"});
        EXPECT_TRUE(QFileInfo::exists(own + "/Hallo.wav"));
        // A text the user saved in the own folder keeps its recordings named as in the
        // installation's layout.
        window_->SetFileName(ToWindows1252(installed.UserFolder() + "Diktate/Eigene/Brief.txt"));
        tools_->MakeSoundFolder();
        EXPECT_TRUE(
            QFileInfo::exists(installed.UserFolder() + "Sounds/Diktate/Eigene/Brief/Hallo.wav"));
    }
    // Even read-only, the installation got no sound folder.
    EXPECT_FALSE(QFileInfo::exists(SoundFolder()));
}

// Lines whose names would not fit on disk are skipped and reported by their line numbers after the
// success message.
TEST_F(SoundFolderToolsTest, LinesWithTooLongNamesGetNoPlaceholderAndAreNamed) {
    // Without wrapping, each long line is one screen line, so LineCount matches the five lines of
    // text.
    Edit()->setLineWrapMode(QTextEdit::NoWrap); // long lines stay one line each
    // 125 umlauts still fit; 126 are too long, and 126 plus "x" are longer still.
    const QString fits(125, QChar(0xE4)), tooLong(126, QChar(0xE4));
    SetText("Eins\n" + tooLong + "\n" + fits + "\n" + tooLong + "x\nZwei");
    ASSERT_EQ(Edit()->LineCount(), 5);
    tools_->MakeSoundFolder();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(SoundFolder() + " wurde erstellt!\n"));
    EXPECT_TRUE(messages_[0].endsWith(": Zeile 2, 4")) << messages_[0].toStdString();
    EXPECT_EQ(SoundFiles(), (QStringList{"Eins.wav", "Zwei.wav", fits + ".wav"}));
}

TEST_F(SoundFolderToolsTest, AFolderThatCannotBeMadeWritesNothingAndSaysWhy) {
    // A plain file named "Sounds" stands where the folder must be made, so creation fails before
    // any placeholder is written.
    Write(dir_.filePath("Sounds"), "a file where the folder belongs");
    SetText("Eins\nZwei");
    tools_->MakeSoundFolder();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("kann nicht erstellt werden")) << messages_[0].toStdString();
    // The message names the blocking path and says it is not a folder.
    EXPECT_TRUE(messages_[0].contains(dir_.filePath("Sounds") + "\xE2\x80\x9C ist kein Ordner"))
        << messages_[0].toStdString();
    EXPECT_FALSE(messages_[0].contains("wurde erstellt"));
}

// The folder exists, so the question is asked and answered yes, but no placeholder can be written
// into the read-only folder.
TEST_F(SoundFolderToolsTest, AReadOnlyFolderEndsTheCreationWithoutSuccessMessage) {
    SetText("Eins\nZwei");
    QDir().mkpath(SoundFolder());
    {
        // The folder is read-only only inside this block; the creation must run within it.
        ReadOnlyFolder readOnly(SoundFolder());
        if (readOnly.writable())
            GTEST_SKIP() << "folder permissions are not enforced here";
        tools_->MakeSoundFolder();
    }
    EXPECT_EQ(questions_.size(), 1);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("kann nicht geschrieben werden"))
        << messages_[0].toStdString();
    EXPECT_TRUE(SoundFiles().isEmpty());
}

TEST_F(SoundFolderToolsTest, AFailedWriteKeepsWhatWasThereAndLeavesNoHalfFile) {
    SetText("Eins\nZwei\nDrei");
    Write(SoundFolder() + "/Eins.wav", "recorded");
    {
        // The 10-byte limit holds only during this call and is lifted when the block ends.
        FileSizeLimit limit(10);
        tools_->MakeSoundFolder();
    }
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("kann nicht geschrieben werden\nZeile 2 und die folgenden"))
        << messages_[0].toStdString();
    // Only the earlier recording stays: the failed write of Zwei.wav left neither a short file nor
    // a temporary one, and Drei.wav was not tried.
    EXPECT_EQ(SoundFiles(), QStringList{"Eins.wav"}) << "no half placeholder, no temporary file";
    EXPECT_EQ(ReadBack(SoundFolder() + "/Eins.wav"), "recorded");
}

// With -1, SoundFileForLine takes the caret line and selects it; the path starts with '/' and
// continues with backslashes.
TEST_F(SoundFolderToolsTest, TheCaretLineIsSelectedAndSpoken) {
    SetText("Eins\n   Zwei sagt: ja!\nDrei");
    PlaceCaret(1);
    EXPECT_EQ(tools_->SoundFileForLine({}, -1),
              ToWindows1252(dir_.path()) + "/Sounds\\Diktate\\Klasse3\\Ostern\\Zwei sagt# ja.wav");
    EXPECT_EQ(Edit()->textCursor().selectedText(), "   Zwei sagt: ja!");
    // An explicit folder and line number build the name without moving the selection.
    EXPECT_EQ(tools_->SoundFileForLine("x", 2), "x\\Drei.wav");
    EXPECT_EQ(Edit()->textCursor().selectedText(), "   Zwei sagt: ja!") << "only -1 selects";

    PlaceCaret(2);
    // F4 speaks the caret line with the folder given relative to the program folder, and removes
    // the selection again.
    QTest::keyClick(Edit(), Qt::Key_F4);
    EXPECT_EQ(spoken_, std::vector<std::string>{"Drei|Diktate\\Klasse3\\Ostern"});
    EXPECT_FALSE(Edit()->textCursor().hasSelection());
}

// TestSounds starts at the first line visible on screen and speaks every line to the end except
// those that are empty, only the end mark, or only blanks.
TEST_F(SoundFolderToolsTest, TestingSoundsSpeaksFromTheFirstVisibleLineAndSkipsEmptyLines) {
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QString("Zeile %1").arg(i);
    lines[75] = "";
    lines[76] = QString::fromUtf8("¶");
    lines[77] = " ";
    // A smaller window shows fewer lines, so scrolling to the bottom leaves the first visible line
    // inside the text.
    window_->resize(1000, 350); // fewer lines to hear
    QApplication::processEvents();
    SetText(lines.join('\n'));
    Edit()->verticalScrollBar()->setValue(Edit()->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const int first = Edit()->FirstVisibleLine();
    // The first visible line must lie after the start and before the skipped lines, or the test
    // would prove nothing about either.
    ASSERT_GT(first, 0);
    ASSERT_LT(first, 75);
    tools_->TestSounds();
    std::vector<std::string> expected;
    // Expected are all lines from the first visible one, without 75, 76 and 77.
    for (int i = first; i < 80; ++i)
        if (i < 75 || i > 77)
            expected.push_back("Zeile " + std::to_string(i) + "|Diktate\\Klasse3\\Ostern");
    EXPECT_EQ(spoken_, expected);
    EXPECT_FALSE(Edit()->textCursor().hasSelection());
}

// Hearing the lines selects them one by one; nothing of that is a change to undo.
TEST_F(SoundFolderToolsTest, TestingSoundsLeavesNothingToUndo) {
    Write("Diktate/Klasse3/Ostern.txt",
          QString::fromUtf8("Der Hase \u00B7h\u00FCpft\u00B7.\u00B6\r\n"
                            "Ostern ist bald.\u00B6\r\n")
              .toUtf8());
    ASSERT_TRUE(
        window_->OpenTextFile(ToWindows1252(dir_.filePath("Diktate/Klasse3/Ostern.txt")), false));
    QAction* undo = window_->findChild<QAction*>("EditUndo");
    // A freshly opened file starts with nothing to undo.
    ASSERT_FALSE(undo->isEnabled());
    twav6 sounds;
    SoundSequence sequence(sounds);
    // A real sound component is set so that the tools' own speech calls run.
    SetSoundComponent(&sounds, &sequence);
    tools_->MakeSoundFolder();
    // A second, real SoundFolderTools replaces the fixture's commands so the action uses the real
    // dialogs and speech.
    SoundFolderTools real(*window_);
    EditorCommands commands;
    real.Install(commands);
    window_->SetCommands(commands);
    QAction* test = window_->findChild<QAction*>("TestSounds");
    ASSERT_TRUE(test->isEnabled());
    test->trigger();
    // Sound is stopped and the component removed before the locals it points to go out of scope.
    StopSound();
    SetSoundComponent(nullptr, nullptr);
    EXPECT_FALSE(Edit()->document()->isUndoAvailable());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(Edit()->document()->isModified());
    // The window's commands refer to the local `real`, so they are removed before it is destroyed
    // at the end of the test.
    window_->SetCommands({}); // the tools go before the window
}

// Each kind of input, given while the second line is being heard, stops the test after that line;
// the input must not reach the text or close the window.
TEST_F(SoundFolderToolsTest, AKeyOrALeftClickStopsTestingSoundsAfterTheCurrentLine) {
    const QString text("Eins\nZwei\nDrei\nVier");
    const struct {
        const char* what;
        std::function<void(RichEdit*)> input;
    } cases[] = {
        {"a typed key", [](RichEdit* e) { QTest::keyClick(e, Qt::Key_A); }},
        {"Escape", [](RichEdit* e) { QTest::keyClick(e, Qt::Key_Escape); }},
        {"a waiting key",
         [](RichEdit* e) {
             // A posted event waits in the queue instead of being delivered at once, so the tools
             // must notice pending input.
             QCoreApplication::postEvent(
                 e, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
         }},
        {"a left click",
         [](RichEdit* e) { QTest::mouseClick(e->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& c : cases) {
        SetText(text);
        spoken_.clear();
        // The input is given from inside the queued speech call, when "Zwei" has just been heard.
        tools_->speakQueued = [&](const std::string& line, const std::string&) {
            spoken_.push_back(line);
            if (spoken_.size() == 2)
                c.input(Edit());
        };
        tools_->TestSounds();
        EXPECT_EQ(spoken_, (std::vector<std::string>{"Eins", "Zwei"})) << c.what;
        // The typed key was taken by the test run and did not change the text.
        EXPECT_EQ(Edit()->toPlainText(), text) << c.what << ": the key went to the text";
        EXPECT_FALSE(Edit()->textCursor().hasSelection()) << c.what;
        // Escape stops the test run without closing the window.
        EXPECT_TRUE(window_->isVisible()) << c.what;
        EXPECT_FALSE(tools_->Testing());
    }
    // Keys after the test reach the text again.
    QTest::keyClick(Edit(), Qt::Key_B);
    EXPECT_NE(Edit()->toPlainText(), text);
}

// Runs the real speech path: Zwei has a recording, so lines without one are spoken.
TEST_F(SoundFolderToolsTest, TestingFreshPlaceholdersThroughTheSoundDeviceStopsOnAWaitingKey) {
    // The real speech calls over a sound component on SDL's dummy driver; one line is recorded
    // (a tenth of a second of silence), the others are the new placeholders.
    twav6 sounds;
    SoundSequence sequence(sounds);
    SetSoundComponent(&sounds, &sequence);
    SetText("Eins\nZwei\nDrei");
    tools_->MakeSoundFolder();
    // 4410 bytes of silence are 2205 samples, a tenth of a second at 22050 Hz 16-bit mono.
    std::string recorded = NewWaveHeader(22050, false) + std::string(4410, '\0');
    // The RIFF size at offset 4 becomes 36 + 4410 = 4446 and the data size at offset 40 becomes
    // 4410, so the header matches the samples.
    WriteLE32(recorded, 4, 36 + 4410);
    WriteLE32(recorded, 40, 4410);
    Write(SoundFolder() + "/Zwei.wav", QByteArray::fromStdString(recorded));

    SoundFolderTools real(*window_);
    real.TestSounds();
    ASSERT_TRUE(sounds.SpokenParts.has_value());
    // The last spoken part is "Drei", so the run reached the end of the text.
    EXPECT_EQ(sounds.SpokenParts->Whole(), "Drei");

    // A waiting key before the run makes it stop after the first line.
    QCoreApplication::postEvent(Edit(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
    real.TestSounds();
    EXPECT_EQ(sounds.SpokenParts->Whole(), "Eins") << "stopped after the first line";
    EXPECT_EQ(Edit()->toPlainText(), "Eins\nZwei\nDrei");
    StopSound();
    SetSoundComponent(nullptr, nullptr);
}

// A fake recorder: notes its working folder and arguments, then runs the given shell line.
void PlaceRecorder(const QString& folder, const QString& then) {
    QFile script(folder + "/vozadevore");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        ("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } >> starts.txt\n" + then + "\n")
            .toUtf8());
    script.close();
    // Without the execute bit the recorder could not be started.
    script.setPermissions(script.permissions() | QFile::ExeOwner);
}

// The text column is as wide as the sample sentence: a longer sentence wraps on screen, but
// the trainer takes it as one line of the file and looks up one recording for it.
TEST_F(SoundFolderToolsTest, AWrappedSentenceIsOneLineOfTheFileWithOneRecording) {
    // This sentence wraps in the window; for the tools it still is one line of the text with one
    // recording.
    const QString sentence =
        QString::fromUtf8("Egon und Anton tragen einen schweren Schrank in den Keller hinunter.¶");
    // A line break inside a paragraph ends a line of the file too.
    SetText("Eins\n" + sentence + QString::fromUtf8("\nZwei\u2028Drei"));
    // At least five screen lines show that the sentence really wraps.
    ASSERT_GE(Edit()->LineCount(), 5) << "the sentence wraps";
    tools_->MakeSoundFolder();
    const QString name = "Egon und Anton tragen einen schweren Schrank in den Keller hinunter.wav";
    EXPECT_EQ(SoundFiles().join('|').toStdString(),
              QStringList({"Drei.wav", name, "Eins.wav", "Zwei.wav"}).join('|').toStdString());

    // The caret on the sentence's second screen line: the whole sentence is the line.
    QTextCursor caret(Edit()->document());
    caret.setPosition(Edit()->LineStart(2) + 1);
    Edit()->setTextCursor(caret);
    EXPECT_EQ(tools_->SoundFileForLine({}, -1), ToWindows1252(dir_.path()) +
                                                    "/Sounds\\Diktate\\Klasse3\\Ostern\\" +
                                                    ToWindows1252(name));
    // The whole sentence, end mark included, is selected, not only the screen line.
    EXPECT_EQ(Edit()->textCursor().selectedText(), sentence);
    Edit()->setTextCursor(caret);
    QTest::keyClick(Edit(), Qt::Key_F4);
    const std::string sound = "|Diktate\\Klasse3\\Ostern";
    EXPECT_EQ(spoken_, std::vector<std::string>{ToWindows1252(sentence) + sound});

    spoken_.clear();
    Edit()->verticalScrollBar()->setValue(0);
    // From the top, the sentence is heard once, as one line, between "Eins" and the two split
    // lines.
    tools_->TestSounds();
    EXPECT_EQ(spoken_, (std::vector<std::string>{"Eins" + sound, ToWindows1252(sentence) + sound,
                                                 "Zwei" + sound, "Drei" + sound}));

    // The recorder gets the sentence's file.
    PlaceRecorder(dir_.path(), "exit 0");
    Edit()->setTextCursor(caret);
    tools_->RecordSound();
    ASSERT_NE(window_->recorderProcess, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->recorderProcess == nullptr; }, 10000));
    // The recorder's last argument is the sentence's sound file, written with '/' throughout.
    EXPECT_TRUE(QString::fromUtf8(ReadBack(dir_.filePath("starts.txt")))
                    .endsWith(SoundFolder() + "/" + name + "\n"));
}

// Recording is refused with a beep and a message at each precondition that fails, and no recorder
// is left behind.
TEST_F(SoundFolderToolsTest, RecordingNeedsTheSoundFolder) {
    SetText("Eins");
    tools_->RecordSound();
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(messages_, QStringList{"Bitte zuerst den Soundordner erstellen!"});
    EXPECT_EQ(window_->recorderProcess, nullptr);
    // With the folder but without the recorder program: said so.
    QDir().mkpath(SoundFolder());
    messages_.clear();
    tools_->RecordSound();
    EXPECT_EQ(messages_.join('|').toStdString(),
              "Das Aufnahmeprogramm fehlt: " + dir_.filePath("vozadevore").toStdString());
    EXPECT_EQ(beeps_, 2);
    EXPECT_EQ(window_->recorderProcess, nullptr);
    // A recorder that cannot start: said so, and the next start is not blocked.
    messages_.clear();
    // The file exists but is not executable; the failure is reported only after the start fails,
    // so the test waits for the message.
    Write(dir_.filePath("vozadevore"), "#!/bin/sh\nexit 0\n"); // not executable
    tools_->RecordSound();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages_.isEmpty(); }, 10000));
    EXPECT_EQ(messages_.join('|').toStdString(),
              "Das Aufnahmeprogramm " + dir_.filePath("vozadevore").toStdString() +
                  " lie\u00DF sich nicht starten: es ist nicht ausf\u00FChrbar.");
    // After a failed start no process is kept, so the next start is not blocked.
    EXPECT_EQ(window_->recorderProcess, nullptr);
    QFile::remove(dir_.filePath("vozadevore"));
    // A line too long for a file name is not handed to the recorder.
    PlaceRecorder(dir_.path(), "exit 0");
    Edit()->setLineWrapMode(QTextEdit::NoWrap);
    // 130 umlauts are 260 bytes on disk before ".wav", too long for a file name.
    SetText(QString(130, QChar(0xE4)));
    messages_.clear();
    tools_->RecordSound();
    EXPECT_EQ(beeps_, 3);
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].contains("zu lang")) << messages_[0].toStdString();
    EXPECT_EQ(window_->recorderProcess, nullptr);
    // No starts.txt means the recorder was never run.
    EXPECT_FALSE(QFile::exists(dir_.filePath("starts.txt")));
}

// A second start while the recorder runs is refused with a message and a beep; the recorder gets
// nine lines: its working folder and eight arguments.
TEST_F(SoundFolderToolsTest, OneRecorderForTwoStartsUntilItEnds) {
    SetText("Eins\nWo ist der Ball?");
    QDir().mkpath(SoundFolder());
    // "exec sleep 60" keeps the recorder running through the second start.
    PlaceRecorder(dir_.path(), "exec sleep 60");
    PlaceCaret(1);
    tools_->RecordSound();
    QProcess* recorder = window_->recorderProcess;
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->waitForStarted(10000));
    tools_->RecordSound();
    EXPECT_EQ(window_->recorderProcess, recorder);
    EXPECT_EQ(messages_.join('|').toStdString(),
              "Die Aufnahme ist schon offen. Die n\u00E4chste beginnt, wenn sie geschlossen ist.");
    EXPECT_EQ(beeps_, 1);
    // Nine lines in starts.txt mean the script has written all its arguments.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ReadBack(dir_.filePath("starts.txt")).count('\n') == 9; }, 10000));
    // The arguments include the window's size and native window id, then the full path of the
    // line's sound file.
    const QString expected = QStringList{dir_.path(),
                                         "10",
                                         "-1",
                                         "-1",
                                         QString::number(window_->width()),
                                         QString::number(window_->height()),
                                         "0",
                                         QString::number(window_->winId()),
                                         SoundFolder() + "/Wo ist der Ball.wav"}
                                 .join('\n') +
                             "\n";
    EXPECT_EQ(QString::fromUtf8(ReadBack(dir_.filePath("starts.txt"))), expected);

    // Closing the window asks the recorder to end and forgets it.
    window_->close();
    EXPECT_EQ(window_->recorderProcess, nullptr);
    window_->Show();
    window_->SetFileName(ToWindows1252(dir_.filePath("Diktate/Klasse3/Ostern.txt")));
    SetText("Eins");
    PlaceRecorder(dir_.path(), "exit 0");
    tools_->RecordSound();
    // After closing, a new recorder can be started, since the old one was forgotten.
    ASSERT_NE(window_->recorderProcess, nullptr);
    // Its end stands for its "finished" message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->recorderProcess == nullptr; }, 10000));
    // Eighteen lines are two starts of nine lines each.
    EXPECT_EQ(ReadBack(dir_.filePath("starts.txt")).count('\n'), 18);
}

// The recorder keeps its recording until the teacher saves it there: closing the editor ends
// the recorder, so it asks first while one runs, and "Nein" keeps both open.
TEST_F(SoundFolderToolsTest, ClosingWhileTheRecorderRunsAsksFirst) {
    // A recorder that keeps running makes every close ask first.
    SetText("Eins");
    QDir().mkpath(SoundFolder());
    PlaceRecorder(dir_.path(), "exec sleep 60");
    tools_->RecordSound();
    QPointer<QProcess> recorder = window_->recorderProcess;
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->waitForStarted(10000));

    // "Nein" to the question must leave both the window and the recorder open.
    answer_ = false;
    // Escape asks the window to close, which leads to the question.
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->recorderProcess, recorder.data());
    EXPECT_EQ(recorder->state(), QProcess::Running);
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_EQ(questions_[0].toStdString(),
              "Aufnahme|Die Aufnahme ist noch offen. Was dort noch nicht gespeichert ist, geht "
              "verloren, wenn der Editor jetzt schlie\u00DFt.\nEditor trotzdem schlie\u00DFen?");

    answer_ = true;
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->recorderProcess, nullptr);
    // The recorder is either already deleted, which the QPointer shows, or no longer running.
    EXPECT_TRUE(recorder.isNull() || recorder->state() == QProcess::NotRunning);

    // Without a running recorder nothing is asked.
    window_->Show();
    // Without a recorder, closing asks nothing: the count stays at the two questions from before.
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(questions_.size(), 2);
}

// A recorder that ignores the request to end is not waited for: closing forgets it and leaves it
// running.
TEST_F(SoundFolderToolsTest, ARecorderThatIgnoresTheCloseRequestIsForgottenAtClosing) {
    SetText("Eins");
    QDir().mkpath(SoundFolder());
    // The close request must come after the recorder ignores it, or the race kills it.
    PlaceRecorder(dir_.path(), "trap '' TERM\ntouch ignoring\nwhile :; do sleep 1; done");
    tools_->RecordSound();
    QPointer<QProcess> recorder = window_->recorderProcess;
    ASSERT_NE(recorder, nullptr);
    ASSERT_TRUE(recorder->waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir_.filePath("ignoring")); }, 10000));
    // Even after the request is ignored, the recorder still blocks a second start.
    tools_->RecordSound();
    EXPECT_EQ(window_->recorderProcess, recorder.data()) << "blocked while it runs";
    window_->close();
    EXPECT_EQ(window_->recorderProcess, nullptr);
    ASSERT_FALSE(recorder.isNull());
    // Closing did not wait for the recorder, so it still runs after being forgotten.
    EXPECT_EQ(recorder->state(), QProcess::Running);
    // The test kills the process itself, since the window no longer tracks it.
    recorder->kill(); // the test's own clean-up
    recorder->waitForFinished(10000);
}

} // namespace
