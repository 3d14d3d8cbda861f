#pragma once
// The recorder's window: record one line of a dictation, listen to it, record again, cut the
// silence at both ends and save it into the file the editor named. Nothing is written until the
// teacher saves; the file is replaced atomically, so the line keeps its old recording or gets
// the new one, never half of it.
#include "RecorderAudio.h"
#include "RecorderCommandLine.h"

#include <QWidget>
#include <cstdint>
#include <vector>

class LevelMeter;
class QCheckBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;

class RecorderWindow : public QWidget {
    Q_OBJECT
  public:
    explicit RecorderWindow(const RecorderCommandLine& line, QWidget* parent = nullptr);

    // 0 after saving or closing, 1 when a save failed and nothing was saved after it.
    int ExitCode() const { return exitCode_; }
    // Ends at once without saving and without asking (the editor's close request).
    void EndWithoutSaving();
    // For the automatic run of tests: starts recording once the window is shown, then stops after
    // the given time, trims when asked, saves and ends. Without it the given time only stops.
    void StartAutomaticRun();

  signals:
    // The window has closed; the program ends with this status.
    void Finished(int exitCode);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    enum class State { NoDevice, Ready, Recording, Recorded, Playing };

    void Record();
    void Stop();
    void Listen();
    void Save();
    void Tick();
    void FinishRecording();
    void SetState(State state);
    void SetStatus(const QString& text, bool error = false);
    void ShowTime(std::size_t samples);
    std::vector<std::int16_t> Kept() const; // the recording, trimmed when asked
    bool HasUnsavedRecording() const;
    void AutomaticStep();

    RecorderCommandLine line_;
    RecorderAudio audio_;
    State state_ = State::Ready;
    std::vector<std::int16_t> samples_;
    std::vector<std::int16_t> playing_; // what the last "Anhören" handed to the device
    bool saved_ = false;
    bool leaving_ = false;   // close without asking
    bool automatic_ = false; // a test run: no teacher at the window
    int exitCode_ = 0;

    QLabel* time_ = nullptr;
    QLabel* status_ = nullptr;
    LevelMeter* meter_ = nullptr;
    QPushButton* record_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* listen_ = nullptr;
    QPushButton* again_ = nullptr;
    QCheckBox* trim_ = nullptr;
    QPushButton* save_ = nullptr;
    QTimer* timer_ = nullptr;
    QMessageBox* question_ = nullptr; // while closing asks about an unsaved recording
};
