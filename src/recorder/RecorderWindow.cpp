/*
 * The recorder window is a state machine over NoDevice, Ready, Recording, Recorded and Playing,
 * and SetState maps each state onto the enabled buttons, the timer and the meter. While recording,
 * a 40 ms timer moves samples from RecorderAudio into samples_. Kept applies the optional silence
 * trim, and both playback and Save use it, so what is heard is what gets written. Save writes the
 * WAV file named on the command line and closes the window. closeEvent asks before discarding a
 * take and emits Finished with exitCode_. Test options press the same buttons through
 * StartAutomaticRun and AutomaticStep.
 */
#include "RecorderWindow.h"

#include "LevelMeter.h"
#include "RecordingWave.h"
#include "SilenceTrim.h"
#include "common/CodePage.h"
#include "common/FileLayer.h"
#include "common/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* TrimSetting = "TrimSilence";

// Ten minutes: far longer than a line of dictation, short enough for any machine's memory.
constexpr std::size_t MaxSamples = std::size_t{RecordingRate} * 600;

// Taking abs of an int makes -32768 give 32768 without overflowing a 16-bit value.
int Peak(const std::int16_t* from, const std::int16_t* to) {
    int peak = 0;
    for (; from < to; ++from)
        peak = std::max(peak, std::abs(int{*from}));
    return peak;
}

QPushButton* BigButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setMinimumHeight(56);
    button->setMinimumWidth(150);
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    button->setFont(font);
    return button;
}

} // namespace

RecorderWindow::RecorderWindow(const RecorderCommandLine& line, QWidget* parent)
    : QWidget(parent), line_(line) {
    setWindowTitle(QStringLiteral("VOZadevore"));

    auto* title = new QLabel(this);
    title->setTextFormat(Qt::RichText);
    title->setWordWrap(true);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    // Escaped because the label shows rich text. completeBaseName removes only the last suffix, so
    // "a.b.wav" shows as "a.b".
    title->setText(QStringLiteral("Aufnahme für die Zeile: <b>%1</b>")
                       .arg(QFileInfo(line_.file).completeBaseName().toHtmlEscaped()));

    time_ = new QLabel(this);
    QFont timeFont = time_->font();
    timeFont.setPointSizeF(timeFont.pointSizeF() * 2.4);
    timeFont.setBold(true);
    time_->setFont(timeFont);
    time_->setAlignment(Qt::AlignCenter);
    meter_ = new LevelMeter(this);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 2);

    record_ = BigButton(QStringLiteral("Aufnehmen"), this);
    stop_ = BigButton(QStringLiteral("Stopp"), this);
    listen_ = BigButton(QStringLiteral("Anhören"), this);
    again_ = BigButton(QStringLiteral("Neu aufnehmen"), this);
    trim_ = new QCheckBox(QStringLiteral("Stille abschneiden (am Anfang und am Ende)"), this);
    save_ = BigButton(QStringLiteral("Speichern und schließen"), this);
    auto* leave = new QPushButton(QStringLiteral("Schließen ohne Speichern"), this);
    leave->setMinimumHeight(36);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {record_, stop_, listen_, again_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(time_);
    layout->addWidget(meter_);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    layout->addWidget(trim_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(save_, 1);
    bottom->addWidget(leave);
    layout->addLayout(bottom);

    connect(record_, &QPushButton::clicked, this, &RecorderWindow::Record);
    connect(again_, &QPushButton::clicked, this, &RecorderWindow::Record);
    connect(stop_, &QPushButton::clicked, this, &RecorderWindow::Stop);
    connect(listen_, &QPushButton::clicked, this, &RecorderWindow::Listen);
    connect(save_, &QPushButton::clicked, this, &RecorderWindow::Save);
    connect(leave, &QPushButton::clicked, this, &QWidget::close);
    // The teacher records line after line: the last saved choice stays.
    trim_->setChecked(ReadRegistryInteger("", "Recorder", TrimSetting, 0) == 1);
    // Toggling the trim after recording updates the shown length to what would be saved.
    connect(trim_, &QCheckBox::toggled, this, [this] {
        if (state_ == State::Recorded)
            ShowTime(Kept().size());
    });
    timer_ = new QTimer(this);
    // 40 ms gives 25 meter and time updates a second.
    timer_->setInterval(40);
    connect(timer_, &QTimer::timeout, this, &RecorderWindow::Tick);

    ShowTime(0);
    // NoDevice is final: no enabled button leads out of it, which is why the message asks for a
    // restart.
    if (audio_.HasCaptureDevice()) {
        SetState(State::Ready);
        SetStatus(QStringLiteral("Auf „Aufnehmen“ klicken und die Zeile deutlich sprechen."));
    } else {
        SetState(State::NoDevice);
        SetStatus(QStringLiteral("Kein Mikrofon gefunden. Bitte ein Mikrofon anschließen und "
                                 "den Recorder neu starten. Es wird nichts gespeichert."),
                  true);
        std::cerr << "vozadevore: no capture device: " << audio_.LastError() << "\n";
    }
}

void RecorderWindow::SetState(State state) {
    state_ = state;
    const bool recorded = state == State::Recorded;
    record_->setEnabled(state == State::Ready);
    // One Stop button serves both recording and playback; Stop decides by the current state.
    stop_->setEnabled(state == State::Recording || state == State::Playing);
    listen_->setEnabled(recorded);
    again_->setEnabled(recorded);
    trim_->setEnabled(state != State::NoDevice); // may be chosen before recording
    save_->setEnabled(recorded);
    // The timer runs only while recording or playing, because Tick has nothing to do in any other
    // state.
    if (state == State::Recording || state == State::Playing)
        timer_->start();
    else
        timer_->stop();
    // Once recorded, the bar keeps the loudest moment: too short means too quiet.
    if (state == State::Recorded)
        meter_->SetPeak(Peak(samples_.data(), samples_.data() + samples_.size()));
    else if (state != State::Recording && state != State::Playing)
        meter_->SetPeak(0);
    // Enter or the space bar then does the likely next step.
    QPushButton* next = state == State::Ready      ? record_
                        : state == State::Recorded ? listen_
                        : state != State::NoDevice ? stop_
                                                   : nullptr;
    if (next)
        next->setFocus();
}

void RecorderWindow::SetStatus(const QString& text, bool error) {
    status_->setText(text);
    status_->setStyleSheet(error ? QStringLiteral("color: #b00000; font-weight: bold;")
                                 : QString());
    if (line_.testRecordMs > 0)
        std::cout << "status: " << text.toStdString() << std::endl;
}

void RecorderWindow::ShowTime(std::size_t samples) {
    // Example: 33075 samples give 15 tenths and show as "0:01,5"; 1,323,000 samples (one minute)
    // show as "1:00,0".
    const std::size_t tenths = samples * 10 / RecordingRate;
    time_->setText(QStringLiteral("%1:%2,%3")
                       .arg(tenths / 600)
                       .arg(tenths / 10 % 60, 2, 10, QLatin1Char('0'))
                       .arg(tenths % 10));
}

void RecorderWindow::Record() {
    audio_.StopPlayback();
    samples_.clear();
    // A new take counts as unsaved, so closing the window asks again.
    saved_ = false;
    // On failure the window returns to Ready, so the teacher can try again after freeing the
    // microphone.
    if (!audio_.StartCapture()) {
        std::cerr << "vozadevore: cannot open the capture device: " << audio_.LastError() << "\n";
        SetState(State::Ready);
        SetStatus(QStringLiteral("Das Mikrofon lässt sich nicht öffnen. Bitte prüfen, ob ein "
                                 "anderes Programm es gerade benutzt."),
                  true);
        return;
    }
    SetState(State::Recording);
    ShowTime(0);
    SetStatus(QStringLiteral("Aufnahme läuft … Zum Beenden auf „Stopp“ klicken."));
}

void RecorderWindow::Stop() {
    if (state_ == State::Recording) {
        FinishRecording();
    } else if (state_ == State::Playing) {
        audio_.StopPlayback();
        SetState(State::Recorded);
        ShowTime(Kept().size());
        SetStatus(QStringLiteral("Wiedergabe angehalten."));
    }
}

void RecorderWindow::FinishRecording() {
    audio_.StopCapture();
    // Samples that arrived since the last tick are collected after the device has closed, so none
    // are lost.
    const auto rest = audio_.TakeCaptured();
    samples_.insert(samples_.end(), rest.begin(), rest.end());
    // The cap is 13,230,000 samples at 22050 Hz. In a test run the take is also cut to the
    // requested length, for example 1500 ms to 33075 samples, so the result does not depend on
    // timer timing.
    if (samples_.size() > MaxSamples)
        samples_.resize(MaxSamples);
    if (line_.testRecordMs > 0)
        samples_.resize(
            std::min(samples_.size(), std::size_t(line_.testRecordMs) * RecordingRate / 1000));
    SetState(State::Recorded);
    ShowTime(Kept().size());
    // The checks look at the untrimmed samples: silence first, then a peak at full scale (32767 or
    // more) as a sign of clipping.
    if (FindSoundRange(samples_).Empty())
        SetStatus(QStringLiteral("Es war nichts zu hören. Ist das Mikrofon eingeschaltet? "
                                 "„Neu aufnehmen“ versucht es noch einmal."),
                  true);
    else if (Peak(samples_.data(), samples_.data() + samples_.size()) >= 32767)
        SetStatus(QStringLiteral("Die Aufnahme ist zu laut und klingt verzerrt. Bitte etwas "
                                 "weiter vom Mikrofon entfernt sprechen und neu aufnehmen."),
                  true);
    else
        SetStatus(QStringLiteral("Aufnahme fertig. „Anhören“ spielt sie ab, „Speichern und "
                                 "schließen“ übernimmt sie für die Zeile."));
}

void RecorderWindow::Listen() {
    // playing_ keeps its own copy, so Tick can compute the meter and time from exactly what is
    // playing.
    playing_ = Kept();
    if (!audio_.StartPlayback(playing_)) {
        std::cerr << "vozadevore: cannot play: " << audio_.LastError() << "\n";
        SetStatus(QStringLiteral("Die Aufnahme kann nicht abgespielt werden: kein "
                                 "Lautsprecher gefunden."),
                  true);
        return;
    }
    SetState(State::Playing);
    SetStatus(QStringLiteral("Wiedergabe …"));
}

void RecorderWindow::Tick() {
    if (state_ == State::Recording) {
        const auto fresh = audio_.TakeCaptured();
        samples_.insert(samples_.end(), fresh.begin(), fresh.end());
        meter_->SetPeak(Peak(fresh.data(), fresh.data() + fresh.size()));
        ShowTime(samples_.size());
        // At the cap the take ends as if Stop were pressed, and its status message is then
        // replaced.
        if (samples_.size() >= MaxSamples) {
            FinishRecording();
            SetStatus(QStringLiteral("Die Aufnahme wurde nach zehn Minuten beendet."), true);
        } else if (line_.testRecordMs > 0 &&
                   samples_.size() >= std::size_t(line_.testRecordMs) * RecordingRate / 1000) {
            // click() goes through Stop just as the teacher's click would. Only an automatic run
            // then goes on by itself.
            stop_->click();
            if (automatic_)
                AutomaticStep();
        }
    } else if (state_ == State::Playing) {
        // min keeps the index inside playing_ when the device reports more samples than it holds.
        const std::size_t at = std::min(audio_.PlayedSamples(), playing_.size());
        // The meter reads the last 1024 played samples (about 46 ms); at sample 5000 that is 3976
        // to 5000.
        const std::size_t from = at > 1024 ? at - 1024 : 0;
        meter_->SetPeak(Peak(playing_.data() + from, playing_.data() + at));
        ShowTime(at);
        // Once the queue is empty, playback ends, and the time shows the whole length instead of
        // the last tick's position.
        if (!audio_.Playing()) {
            audio_.StopPlayback();
            SetState(State::Recorded);
            ShowTime(playing_.size());
            SetStatus(QStringLiteral("Fertig abgespielt."));
        }
    }
}

std::vector<std::int16_t> RecorderWindow::Kept() const {
    if (!trim_->isChecked())
        return samples_;
    const SoundRange range = FindSoundRange(samples_);
    if (range.Empty())
        return samples_; // all silent: nothing to find, keep it as recorded
    return {samples_.begin() + static_cast<std::ptrdiff_t>(range.begin),
            samples_.begin() + static_cast<std::ptrdiff_t>(range.end)};
}

bool RecorderWindow::HasUnsavedRecording() const {
    // Recording counts as unsaved on its own because samples_ can still be empty early in a take.
    return !saved_ && (state_ == State::Recording || !samples_.empty());
}

void RecorderWindow::Save() {
    if (state_ != State::Recorded)
        return;
    // A relative file name resolves against the current directory.
    const QString native = QDir::current().absoluteFilePath(line_.file);
    const std::string path = SystemPath(native);
    // The system form of the path must turn back into the same name when read as Windows-1252. A
    // name with characters outside that code page fails here and is never written to a different
    // name.
    const bool representable = FromWindows1252(path) == native;
    if (!representable || !WriteFileAtomic(path, RecordingWaveBytes(Kept()))) {
        exitCode_ = 1;
        std::cerr << "vozadevore: cannot write " << native.toStdString() << "\n";
        SetStatus(QStringLiteral("Die Aufnahme konnte nicht gespeichert werden:\n") + native, true);
        // In an automatic run a failed save ends the run, and exitCode_ stays 1.
        if (automatic_)
            EndWithoutSaving();
        return;
    }
    saved_ = true;
    exitCode_ = 0;
    // The trim choice is stored only after a successful save.
    WriteRegistryString("", "Recorder", TrimSetting, trim_->isChecked() ? "1" : "0");
    close();
}

void RecorderWindow::EndWithoutSaving() {
    leaving_ = true;
    // When closeEvent's question is open, rejecting it lets the waiting closeEvent continue, and
    // because leaving_ is set it then closes without asking.
    if (question_)
        question_->reject(); // the close waiting for the answer goes on
    else
        close();
}

void RecorderWindow::closeEvent(QCloseEvent* event) {
    if (!leaving_ && HasUnsavedRecording()) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
                        QStringLiteral("Die Aufnahme ist noch nicht gespeichert.\n"
                                       "Soll sie verworfen werden?"),
                        QMessageBox::NoButton, this);
        QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("Zurück"), QMessageBox::NoRole);
        // question_ lets EndWithoutSaving answer the box while its event loop runs.
        question_ = &box;
        box.exec();
        question_ = nullptr;
        if (!leaving_ && box.clickedButton() != discard) {
            event->ignore();
            return;
        }
    }
    // Devices and the timer stop before the window closes, so no callback or tick outlives it.
    audio_.StopCapture();
    audio_.StopPlayback();
    timer_->stop();
    event->accept();
    emit Finished(exitCode_);
}

void RecorderWindow::StartAutomaticRun() {
    automatic_ = true;
    // The zero-delay timer starts the run only once the event loop is running.
    QTimer::singleShot(0, this, [this] {
        if (state_ == State::Ready)
            record_->click();
        else
            AutomaticStep(); // nothing to record: show what the teacher would see, then end
    });
}

void RecorderWindow::AutomaticStep() {
    // The trim is checked before the screenshot, so the picture shows the choice that is saved.
    if (state_ == State::Recorded && line_.testTrim)
        trim_->setChecked(true);
    if (!line_.testScreenshot.isEmpty())
        grab().save(line_.testScreenshot);
    if (state_ == State::Recorded)
        save_->click();
    else
        EndWithoutSaving();
}
