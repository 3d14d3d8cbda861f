#pragma once
// The editor's sound tools: the sound folder of the text with a silent placeholder per line of
// the file, hearing one line (F4) or all lines ("Sounds testen"), and recording the caret's line
// with the recorder "vozadevore" beside the program. One per editor window; Install fills its
// hooks.
#include "EditorCommands.h"
#include "FileLines.h"

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QEventLoop;
class QProcess;
class RichEdit;
class TForm_richedit;

class SoundFolderTools : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* RecorderName = "vozadevore";

    explicit SoundFolderTools(TForm_richedit& window);
    ~SoundFolderTools() override;

    void Install(EditorCommands& commands);

    // The speech and message calls; tests replace them. speak gets the text and the sound name.
    std::function<void(const std::string& text, const std::string& soundName)> speak;
    std::function<void(const std::string& text, const std::string& soundName)> speakQueued;
    std::function<bool(const QString& caption, const QString& question)> askYesNo;
    std::function<void(const QString& message)> tell;
    std::function<void()> beep;

    std::string SoundName() const;
    std::string TextSoundFolder() const; // textSoundFolder
    // Lines are lines of the file (FileLines), however the text area wraps them. folder empty:
    // the text's sound folder; line -1: the caret's line, which is then selected.
    std::string SoundFileForLine(const std::string& folder, int line);
    // The text of a line of the file (Windows-1252, no line end); empty beyond the last line.
    std::string LineText(int line) const;

    void MakeSoundFolder(); // "Soundordner erstellen"
    void PlayLine();        // "Sound dieser Zeile abspielen", F4
    void TestSounds();      // "Sounds testen"
    void RecordSound();     // "Sound aufnehmen"
    void CloseRecorder();   // the window closes: ask the recorder to end, then forget it
    // While the recorder runs, asks whether the window may close all the same.
    bool RecorderMayClose();
    bool Testing() const { return testing_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The text area's lines of the file, taken once for a command.
    struct TextLines {
        explicit TextLines(const RichEdit& edit);
        int Count() const { return static_cast<int>(lines.size()); }
        QString Text(int line) const;
        QString raw;
        std::vector<FileLine> lines;
    };
    void SelectLine(const TextLines& text, int line);
    int CaretLine(const TextLines& text) const;
    std::string SoundFile(const std::string& folder, const QString& line) const;
    void ClearSelection();
    void ScrollOneLine();
    void Wait(int ms);
    void StopTest();
    void RecorderEnded(QProcess* process);

    TForm_richedit& window_;
    bool testing_ = false;
    bool stopTest_ = false;
    QEventLoop* waitLoop_ = nullptr;
};
