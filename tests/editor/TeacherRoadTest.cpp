// The teacher's whole road in one run: a dictation text opened in the editor window, its sound
// folder made, line 1 recorded with the real recorder (SDL's "disk" driver playing a tone into
// it), and the dictation trainer then finding that recording for the sentence. The editor and
// the trainer name folders and files each on their own; this checks they meet.
#include "editor/RichEdit.h"
#include "editor/SoundFolderTools.h"
#include "editor/TForm_richedit.h"

#include "CodePage.h"
#include "FileLayer.h"
#include "ProgramPaths.h"
#include "screen/SoundCalls.h"
#include "shell/ResetProgramState.h"
#include "speech/SoundSequence.h"
#include "speech/WaveFile.h"
#include "speech/twav6.h"
#include "trainer/ExerciseFeedback.h"
#include "trainer/ExerciseFiles.h"
#include "trainer/TrainerState.h"
#include "trainer/grundschirm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int Rate = 22050;

// Half a second of a 441 Hz tone, 16-bit mono.
std::string Tone() {
    std::string bytes;
    for (int i = 0; i < Rate / 2; ++i) {
        const auto v = static_cast<std::uint16_t>(
            static_cast<std::int16_t>(std::lround(8000 * std::sin(i * 2 * M_PI / 50))));
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    }
    return bytes;
}

std::string ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

void WriteBytes(const QString& path, const std::string& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The samples of a WAV file, empty when it is not one.
std::string WaveData(const std::string& bytes) {
    const auto layout = ParseWaveLayout(bytes);
    if (!layout || layout->dataOffset < 0 ||
        static_cast<std::size_t>(layout->dataOffset) > bytes.size())
        return {};
    return bytes.substr(static_cast<std::size_t>(layout->dataOffset));
}

TEST(TeacherRoadTest, ALineRecordedInTheEditorIsWhatTheTrainerSpeaksForItsSentence) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetProgramFolder(ToWindows1252(dir.path()) + "/");
    const QString text = dir.filePath("Diktate/Klasse 2/Ball.txt");
    // The third sentence is longer than the sample sentence: it wraps in the editor.
    WriteBytes(text, "Wo ist der Ball?\xB6\r\nTim ruft: Hier, Bello!\xB6\r\n"
                     "Bello bringt den Ball zur\xFC"
                     "ck und legt ihn Tim vor die F\xFC\xDF"
                     "e.\xB6\r\n");

    // The program's sound library holds the question mark; the editor's folders go beside it.
    std::string question = NewWaveHeader(Rate, false) + std::string(2000, '\0');
    WriteLE32(question, 4, 36 + 2000);
    WriteLE32(question, 40, 2000);
    WriteBytes(dir.filePath("sounds/Zeichen/#63.wav"), question);

    // The editor's command line cannot carry the recorder's test options: the "vozadevore"
    // the editor starts is a shell line that runs the real one with them, on the disk driver.
    const std::string tone = Tone();
    WriteBytes(dir.filePath("tone.raw"), tone);
    const QString recorder = dir.filePath("vozadevore");
    WriteBytes(recorder,
               ("#!/bin/sh\n"
                "export SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=0\n"
                "export SDL_DISKAUDIOFILEIN='" +
                dir.filePath("tone.raw") + "' SDL_DISKAUDIOFILE='" + dir.filePath("played.raw") +
                "' XDG_CONFIG_HOME='" + dir.filePath("config") +
                "'\n"
                "exec '" ZELVORIN_PROGRAM_DIR "/vozadevore' --test-record-ms=500 \"$@\"\n")
                   .toStdString());
    QFile(recorder).setPermissions(QFile::permissions(recorder) | QFile::ExeOwner);

    TForm_richedit window;
    window.SetStartArgument({});
    window.fileToOpen.clear();
    SoundFolderTools tools(window);
    QStringList messages;
    tools.tell = [&](const QString& message) { messages << message; };
    tools.askYesNo = [](const QString&, const QString&) { return true; };
    EditorCommands commands;
    tools.Install(commands);
    window.SetCommands(commands);
    window.Show();
    window.resize(1000, 700);
    QApplication::processEvents();
    ASSERT_TRUE(window.OpenTextFile(ToWindows1252(text), false));
    ASSERT_EQ(window.TextArea()->document()->blockCount(), 4); // three lines and the empty last
    ASSERT_GT(window.TextArea()->LineCount(), 4) << "the third sentence wraps";

    // "Soundordner erstellen" from its menu entry: one placeholder per line.
    auto* makeFolder = window.findChild<QAction*>("MakeSoundFolder");
    ASSERT_NE(makeFolder, nullptr);
    makeFolder->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(" wurde erstellt!")) << messages[0].toStdString();
    const QString soundFolder = dir.filePath("sounds/Diktate/Klasse 2/Ball");
    const QString lineFiles[] = {
        soundFolder + "/Wo ist der Ball.wav", soundFolder + "/Tim ruft# Hier, Bello.wav",
        soundFolder + QString::fromUtf8("/Bello bringt den Ball zurück und legt ihn Tim vor die "
                                        "Füße.wav")};
    for (const QString& file : lineFiles)
        EXPECT_EQ(ReadBytes(file).size(), 44u) << file.toStdString();

    EXPECT_EQ(QDir(soundFolder).entryList(QDir::Files | QDir::Hidden).size(), 4)
        << "and \".wav\" for the empty last line";

    // "Sound aufnehmen" on each line (on the wrapped one from its second screen line); its end
    // is the recorder's "finished".
    auto* record = window.findChild<QAction*>("RecordSound");
    ASSERT_NE(record, nullptr);
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        QTextCursor caret(window.TextArea()->document()->findBlockByNumber(line));
        if (line == 2)
            caret.setPosition(window.TextArea()->LineStart(3) + 2);
        window.TextArea()->setTextCursor(caret);
        record->trigger();
        QProcess* process = window.recorderProcess;
        ASSERT_NE(process, nullptr);
        int exitCode = -1;
        QString errors;
        QObject::connect(process, &QProcess::finished, [&, process](int code) {
            exitCode = code;
            errors = QString::fromLocal8Bit(process->readAllStandardError());
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.recorderProcess == nullptr; }, 60000));
        EXPECT_EQ(exitCode, 0) << errors.toStdString();
        const std::string recorded = ReadBytes(lineFiles[line]);
        ASSERT_GT(recorded.size(), 44u);
        EXPECT_TRUE(WaveData(recorded) == tone)
            << "recorded " << (recorded.size() - 44) / 2 << " samples";
    }
    window.TextArea()->document()->setModified(false);
    window.close();

    // The trainer takes the same text as the chooser hands it over and speaks each sentence:
    // the teacher's recording, then the question mark from the library when punctuation is
    // spoken.
    const struct {
        int line;
        const char* silent; // the run's choice from the punctuation option
        std::size_t pieces;
    } cases[] = {{0, " ", 2}, {0, " !\",.:;?", 1}, {1, " !\",.:;?", 1}, {2, " !\",.:;?", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ", silent \"" << c.silent << "\"");
        Trainer() = TrainerState();
        Trainer().exerciseKind = ExerciseKind::Sentences;
        Trainer().speechSkipSet = c.silent;
        grundschirm screen;
        ASSERT_TRUE(TakeExerciseFiles(screen, {"Diktate\\Klasse 2\\Ball.txt"}, 0));
        EXPECT_TRUE(Trainer().soundFolderExists);
        twav6 sounds;
        SoundSequence sequence(sounds);
        SetSoundComponent(&sounds, &sequence);
        // The sentence as the run speaks it: the sentence-end mark taken away.
        std::string sentence = Trainer().sentenceList.at(static_cast<std::size_t>(c.line));
        std::erase(sentence, '\xB6');
        SpeakExerciseText(sentence);
        EXPECT_EQ(sounds.PiecePositions.size(), c.pieces);
        ASSERT_FALSE(sounds.TempFiles.empty()) << "nothing found for \"" << sentence << "\"";
        const std::string joined = WaveData(ReadBytes(NativePath(sounds.TempFiles.back())));
        EXPECT_EQ(joined.find(tone), 0u) << "the sentence does not start with the recording";
        StopSound();
        SetSoundComponent(nullptr, nullptr);
    }
    ResetProgramState();
}

} // namespace
