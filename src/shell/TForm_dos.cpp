#include "TForm_dos.h"

#include "Messages.h"
#include "StartupFiles.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "common/SettingsStore.h"
#include "screen/AbortError.h"
#include "screen/KeyInput.h"
#include "screen/ScreenSnapshots.h"
#include "screen/ScreenState.h"
#include "screen/SoundCalls.h"
#include "screen/TextScreen.h"
#include "screen/Waits.h"
#include "speech/SpeechState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
constexpr const char* kProduct = "Zelvorin";

double ReadSpeedFactor() {
    const std::string text = ReadRegistryString("", "Allgemein", "Delay", "1");
    // Written with the locale's decimal separator; accept either.
    QString q = QString::fromStdString(text).trimmed();
    q.replace(',', '.');
    bool ok = false;
    double v = q.toDouble(&ok);
    return ok && v >= 0 && v <= 1000 ? v : 1.0;
}
} // namespace

bool& TForm_dos::RestartBlocked() {
    static bool blocked = false;
    return blocked;
}

std::function<int(int, int)>& TForm_dos::MouseToKeyHook() {
    static std::function<int(int, int)> hook;
    return hook;
}

std::function<void()>& TForm_dos::SpeedDialogHook() {
    static std::function<void()> hook;
    return hook;
}

bool& TForm_dos::ChooserOpen() {
    static bool open = false;
    return open;
}

TForm_dos::TForm_dos(TrainerRoutine trainer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), trainer_(std::move(trainer)) {
    sounds_ = new twav6(this);
    soundSequence_ = std::make_unique<SoundSequence>(*sounds_);
    SetSoundComponent(sounds_, soundSequence_.get());
    Speech().showMessage = [](const std::string& text) { ShowText(text); };
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setWindowTitle(kProduct);
    QFont f("Courier New");
    f.setBold(true);
    f.setPixelSize(19);
    setFont(f);
    LoadStartupFiles();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ApplicationActivated();
                else
                    ApplicationDeactivated();
            });
    startPending_ = true;
    painted_ = false;
}

TForm_dos::~TForm_dos() {
    SetSoundComponent(nullptr, nullptr);
    delete sounds_;
    SaveRecentFiles(recentFiles_); // a failure to save is of no consequence here
    if (Screen().Host == this)
        Screen().Host = nullptr;
    ReleaseAllScreens();
}

void TForm_dos::LoadStartupFiles() {
    pictures_ = LoadPictureList();
    wavList_ = LoadWavList();
    const std::string bgi = ProgramFolder() + "bgi7/";
    for (const char* name : {"rudev.ttf", "qkdosva.TTF", "qkmathe.TTF", "lueckentext.TTF"})
        InstallFont(bgi, name, installedFonts_);
    filterList_ = LoadFilterList();
    // The number-speech holder; a missing or damaged table leaves it empty.
    speak_.dataset = &dataSet1_;
    if (FileExistsSafe(ProgramFolder() + "mathsound.xml"))
        dataSet1_.LoadFromFile(ProgramFolder() + "mathsound.xml");
    speak_.waver = sounds_;
    recentFiles_ = LoadRecentFiles();
}

QStringList TForm_dos::InstalledFontFamilies() const {
    QStringList families;
    for (const auto& f : installedFonts_)
        families << f.family;
    return families;
}

void TForm_dos::ResizeBackStore() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (backStore_.size() == size)
        return;
    QImage fresh(size, QImage::Format_RGB32);
    fresh.fill(Qt::black);
    // 96 dpi, so point sizes give the pixel sizes the screen layout was made for.
    fresh.setDotsPerMeterX(3780);
    fresh.setDotsPerMeterY(3780);
    backStore_ = std::move(fresh);
}

void TForm_dos::Present(const QRect& rect) {
    // Collected and shown when the trainer next waits (Flush), so a screen full of Writes costs
    // one paint instead of hundreds; update() covers long stretches without a wait.
    if (isVisible()) {
        dirty_ |= rect;
        update(rect);
    }
}

void TForm_dos::Flush() {
    if (dirty_.isEmpty() || !isVisible())
        return;
    const QRect r = dirty_;
    dirty_ = QRect();
    repaint(r);
}

void TForm_dos::ShowOnMonitor() {
    painted_ = false;
    altDown_ = false;
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Set the geometry ourselves: a window manager may be absent.
    if (screen)
        setGeometry(screen->geometry());
    CreateFolders(ProgramFolder() + "Wavs");
    show();
    InitScreen(this, &pictures_);
    setWindowTitle(kProduct);
    activateWindow();
    setFocus();
}

void TForm_dos::paintEvent(QPaintEvent* event) {
    painted_ = true;
    if (event->rect().contains(dirty_))
        dirty_ = QRect();
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r, backStore_, r);
    ScheduleStart();
}

void TForm_dos::ScheduleStart() {
    if (!startPending_ || !painted_ || startScheduled_ || running_)
        return;
    startScheduled_ = true;
    QTimer::singleShot(0, this, &TForm_dos::RunTrainerWhenIdle);
}

void TForm_dos::RunTrainerWhenIdle() {
    startScheduled_ = false;
    if (!painted_ || !startPending_ || running_)
        return;
    startPending_ = false;
    AbortRequested() = false;
    SpeedActive() = true;
    running_ = true;
    try {
        SpeedFactor() = ReadSpeedFactor();
        if (trainer_)
            trainer_();
        Screen().ScreenRunning = false;
    } catch (...) {
        // Every error of a trainer run ends it silently, the abort included.
    }
    running_ = false;
    if (AbortRequested()) {
        InitScreen(this, &pictures_);
        update();
        if (!RestartBlocked()) {
            startPending_ = true;
            ScheduleStart();
        }
    } else {
        Screen().ScreenRunning = false;
        close();
    }
}

void TForm_dos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (startPending_ && !running_) {
        // Not running yet: the screen simply follows the new size.
        if (Screen().Host == this)
            InitScreen(this, &pictures_);
        return;
    }
    RestartBlocked() = false;
    AbortRequested() = true;
}

void TForm_dos::closeEvent(QCloseEvent* event) {
    if (Screen().ScreenRunning && running_) {
        // The trainer leaves through its own exit path; the Escape key does that.
        event->ignore();
        KeyBuffer().push_back(27);
        return;
    }
    AbortRequested() = true;
    RestartBlocked() = true;
    for (const auto& f : installedFonts_)
        UninstallFont(f);
    installedFonts_.clear();
    event->accept();
}

bool TForm_dos::focusNextPrevChild(bool) {
    return false; // Tab is a key of the trainer, not a focus change
}

void TForm_dos::keyPressEvent(QKeyEvent* event) {
    if (DiscardKeyEvents())
        return;
    const int key = event->key();
    if (key == Qt::Key_Alt) {
        altDown_ = true;
        return;
    }
    if (key == Qt::Key_F10) {
        if (!event->isAutoRepeat() && SpeedDialogHook())
            SpeedDialogHook()();
        return;
    }
    if (altDown_)
        return; // Alt combinations are the window system's, not the trainer's
    TranslateSpecialKey(key);
    if (ExtendedKey())
        return;
    AppendTypedText(event->text());
}

void TForm_dos::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Alt)
        altDown_ = false;
}

void TForm_dos::mousePressEvent(QMouseEvent* event) {
    if (DiscardMouseEvents())
        return;
    mouseDownAt_ = event->position().toPoint();
    mouseIsDown_ = true;
    if (event->button() == Qt::LeftButton)
        MouseButtonDown(1);
    else if (event->button() == Qt::RightButton)
        MouseButtonDown(2);
}

void TForm_dos::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool wasDown = mouseIsDown_;
    mouseIsDown_ = false;
    MouseButtonsUp();
    if (DiscardMouseEvents() || !wasDown)
        return;
    // A click: released within x-2..x+1 and y-2..y+1 of the press point.
    const bool still = at.x() >= mouseDownAt_.x() - 2 && at.x() < mouseDownAt_.x() + 2 &&
                       at.y() >= mouseDownAt_.y() - 2 && at.y() < mouseDownAt_.y() + 2;
    if (still && MouseToKeyHook()) {
        const int key = MouseToKeyHook()(at.x(), at.y());
        if (key != 0)
            KeyBuffer().push_back(static_cast<char>(key));
    }
}

void TForm_dos::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
}

bool TForm_dos::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // Every key is the trainer's.
        e->accept();
        return true;
    default:
        break;
    }
    return QWidget::event(e);
}

void TForm_dos::ApplicationDeactivated() {
    if (!painted_ || bannerShown_ || !isVisible() || backStore_.isNull())
        return;
    // Only when the main window was the active one, not a dialog of ours.
    if (QApplication::activeModalWidget() != nullptr)
        return;
    painted_ = false;
    SaveScreen(5);
    SaveScreen(4);
    auto drawBanner = [this](QImage& image) {
        QPainter p(&image);
        const int w = width(), h = height();
        p.fillRect(QRect(0, 0, w, h / 24), QColor(0x80, 0x80, 0x80));
        QFont f("Arial");
        f.setPointSize(16);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPoint(w / 3, h / 200 + QFontMetrics(f, &image).ascent()),
                   QString(kProduct) + " nicht aktiv");
    };
    drawBanner(backStore_);
    if (QImage* slot4 = ScreenSlot(4))
        drawBanner(*slot4);
    bannerShown_ = true;
    update();
}

void TForm_dos::ApplicationActivated() {
    if (!bannerShown_)
        return;
    bannerShown_ = false;
    RestoreScreen(5, true);
    RedrawCursor();
    update();
}
