#pragma once
// The full-screen main window. It hosts the emulated text screen in a back-store image, runs the
// trainer nested inside a slot after the first paint, and turns key, mouse, resize, activation
// and close events into what the sequential trainer expects.
#include "FontInstaller.h"
#include "StartupFiles.h"
#include "common/TextList.h"
#include "screen/Picture.h"
#include "screen/ScreenHost.h"
#include "speech/SoundSequence.h"
#include "speech/Tspeakmath.h"
#include "speech/twav6.h"

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class Tfilm;

class TForm_dos : public QWidget, public ScreenHost {
    Q_OBJECT
  public:
    // The trainer's main routine; returns when the user leaves, throws AbortError on abort.
    using TrainerRoutine = std::function<void()>;

    explicit TForm_dos(TrainerRoutine trainer, QWidget* parent = nullptr);
    ~TForm_dos() override;

    // ScreenHost
    QImage& BackStore() override;
    void Present(const QRect& rect) override;
    void Flush() override;
    QStringList InstalledFontFamilies() const override;
    void ResizeBackStore() override;

    // Shows the window on the monitor under the mouse pointer. The start-up files and the screen
    // follow after its first paint, just before the trainer starts.
    void ShowOnMonitor();
    // The pictures, lists, fonts and number table of the program folder; once. The first start
    // of the trainer loads them, so the window shows before they are read.
    void LoadStartupFiles();
    // Ends the program at once, whatever runs (SIGINT, SIGTERM, the window destroyed by another
    // program): sound stopped, dialogs closed, the trainer aborted, then closed as on a close.
    void EndNow();

    // The trainer's sound component; its play notices drive soundSequence_.
    twav6& Sounds() { return *sounds_; }
    // The animation player (the trainer's bell); it plays its sounds through Sounds.
    Tfilm& Film() { return *film_; }
    SoundSequence& SoundSteps() { return *soundSequence_; }
    const Tspeakmath& Speak() const { return speak_; }
    const MathSoundTable& DataSet1() const { return dataSet1_; }

    const PictureList& Pictures() const { return pictures_; }
    const TextList& WavList() const { return wavList_; }
    const TextList& FilterList() const { return filterList_; }
    TextList& RecentFiles() { return recentFiles_.entries; }
    const InstalledFontList& InstalledFonts() const { return installedFonts_; }

    bool StartPending() const { return startPending_; }
    bool Painted() const { return painted_; }

  protected:
    // After each paint and each flush of the screen to the window (latency benchmarks).
    virtual void ScreenShown() {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  public slots:
    // The program went to the background / came back: the " nicht aktiv" banner.
    void ApplicationDeactivated();
    void ApplicationActivated();

  private:
    // Qt's own image of the window, when the screen is drawn straight into it; null otherwise.
    QImage* WindowImage();
    void ScheduleStart();
    void RunTrainerWhenIdle();

    TrainerRoutine trainer_;
    twav6* sounds_ = nullptr; // a child object, freed with the window
    std::unique_ptr<SoundSequence> soundSequence_;
    std::unique_ptr<Tfilm> film_;
    MathSoundTable dataSet1_;
    Tspeakmath speak_;
    QImage backStore_;             // the screen, where Qt's image of the window cannot hold it
    bool drawsIntoWindow_ = false; // the screen lives in Qt's image of the window
    QImage windowView_;            // Qt's image of the window, seen as RGB32
    QSize screenSize_;             // the size the screen was laid out for
    QRect dirty_;
    // Flushes dirty_ when the trainer draws for a while without waiting; a flush at a wait
    // disarms it, so the X server's work on a flush comes after the trainer's, not amid it.
    QTimer flushTimer_;
    PictureList pictures_;
    TextList wavList_;
    TextList filterList_;
    RecentFilesList recentFiles_;
    InstalledFontList installedFonts_;
    bool startupFilesLoaded_ = false;
    bool screenSetUp_ = false; // for the trainer's first start
    bool startPending_ = true;
    bool painted_ = false;
    bool startScheduled_ = false;
    bool running_ = false;
    bool ending_ = false; // EndNow: close without asking the trainer
    bool bannerShown_ = false;
    QPoint cursorInSlot5_{-1, -1}; // where slot 5 holds the XOR cursor line
};
