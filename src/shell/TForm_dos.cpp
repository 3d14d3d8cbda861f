#include "TForm_dos.h"

#include "Messages.h"
#include "StartupFiles.h"
#include "animation/AnimationState.h"
#include "animation/Tfilm.h"
#include "common/DataPlaces.h"
#include "common/FileLayer.h"
#include "common/ProgramPaths.h"
#include "screen/AbortError.h"
#include "screen/KeyInput.h"
#include "screen/ScreenSnapshots.h"
#include "screen/ScreenState.h"
#include "screen/SoundCalls.h"
#include "screen/SpeedSetting.h"
#include "screen/TextScreen.h"
#include "screen/Waits.h"
#include "speech/AudioOutput.h"
#include "speech/SpeechState.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <chrono>

namespace {
constexpr const char* kProduct = "Zelvorin";
// When the sound library is loaded in the background after the start.
constexpr std::chrono::milliseconds kSoundLibraryAhead{1000};
// How long drawing without a wait may stay off the monitor: under a frame.
constexpr std::chrono::milliseconds kFlushAfterMs{8};
} // namespace

TForm_dos::TForm_dos(TrainerRoutine trainer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), trainer_(std::move(trainer)) {
    sounds_ = new twav6(this);
    soundSequence_ = std::make_unique<SoundSequence>(*sounds_);
    SetSoundComponent(sounds_, soundSequence_.get());
    film_ = std::make_unique<Tfilm>();
    film_->SoundComponent = sounds_;
    Animation().MainFilm = film_.get(); // the trainer rings the bell with it
    Speech().showMessage = [](const std::string& text) { ShowText(text); };
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The platform's input method composes dead keys ("´ e" is é); its text arrives as commits.
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(kProduct);
    QFont f("Courier New");
    f.setBold(true);
    f.setPixelSize(19);
    setFont(f);
    flushTimer_.setSingleShot(true);
    flushTimer_.setTimerType(Qt::PreciseTimer);
    flushTimer_.setInterval(kFlushAfterMs);
    connect(&flushTimer_, &QTimer::timeout, this, &TForm_dos::Flush);
    speak_.dataset = &dataSet1_; // the number-speech holder, filled with the start-up files
    speak_.waver = sounds_;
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
    film_.reset(); // stops its animation and unregisters it while Sounds is still there
    SetSoundComponent(nullptr, nullptr);
    delete sounds_;
    // Not loaded (closed before its first start), the list on disk stays as it is.
    if (startupFilesLoaded_)
        SaveRecentFiles(recentFiles_); // a failure to save is of no consequence here
    if (Screen().Host == this)
        Screen().Host = nullptr;
    ReleaseAllScreens();
}

void TForm_dos::LoadStartupFiles() {
    if (startupFilesLoaded_)
        return;
    startupFilesLoaded_ = true;
    pictures_ = LoadPictureList();
    wavList_ = LoadWavList();
    const std::string bgi = ProgramFolder() + "bgi7/";
    for (const char* name : {"rudev.ttf", "qkdosva.TTF", "qkmathe.TTF", "lueckentext.TTF"})
        InstallFont(bgi, name, installedFonts_);
    filterList_ = LoadFilterList();
    // A missing or damaged number table leaves it empty.
    if (FileExistsSafe(ProgramFolder() + "mathsound.xml"))
        dataSet1_.LoadFromFile(ProgramFolder() + "mathsound.xml");
    recentFiles_ = LoadRecentFiles();
}

QStringList TForm_dos::InstalledFontFamilies() const {
    QStringList families;
    for (const auto& f : installedFonts_)
        families << f.family;
    return families;
}

namespace {
QImage Screen96Dpi(QImage image) {
    // 96 dpi, so point sizes give the pixel sizes the screen layout was made for.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}
} // namespace

QImage* TForm_dos::WindowImage() {
    if (!drawsIntoWindow_)
        return nullptr;
    QBackingStore* store = backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const QImage& image = *static_cast<const QImage*>(device);
    const bool fourBytes = image.format() == QImage::Format_RGB32 ||
                           image.format() == QImage::Format_ARGB32_Premultiplied;
    if (!fourBytes || image.devicePixelRatio() != 1.0 || image.size() != screenSize_)
        return nullptr;
    if (windowView_.constBits() != image.constBits()) {
        // Qt's pixels seen as RGB32. Every pixel is drawn opaque, so the alpha byte stays 0xff
        // and Qt's premultiplied view of them stays right too. Wrapped without a copy or detach.
        windowView_ =
            Screen96Dpi(QImage(const_cast<uchar*>(image.constBits()), image.width(), image.height(),
                               image.bytesPerLine(), QImage::Format_RGB32));
    }
    return &windowView_;
}

QImage& TForm_dos::BackStore() {
    // Asked anew each time: Qt replaces its image when the window changes size.
    if (QImage* image = WindowImage())
        return *image;
    if (drawsIntoWindow_ && backStore_.size() != screenSize_) {
        // Qt's image went its own way (resized under a running trainer, which restarts with a
        // fresh screen): the trainer draws on in a throwaway image of the size it laid out for.
        backStore_ = Screen96Dpi(QImage(screenSize_, QImage::Format_RGB32));
        backStore_.fill(Qt::black);
    }
    return backStore_;
}

void TForm_dos::ResizeBackStore() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    screenSize_ = size;
    // On X11 and offscreen Qt keeps one image per window for the window's life and shows from it;
    // drawing the screen straight into it saves a second window-sized image (8 MiB at 1920x1080).
    // Elsewhere (Wayland swaps buffers) and with scaling, the screen keeps its own image.
    const QString platform = QGuiApplication::platformName();
    const bool keepsOneImage = platform == "xcb" || platform == "offscreen";
    drawsIntoWindow_ = false;
    if (keepsOneImage && isVisible() && backingStore() && devicePixelRatio() == 1.0) {
        backingStore()->resize(size);
        drawsIntoWindow_ = true;
        if (QImage* image = WindowImage()) {
            backStore_ = QImage();
            image->fill(Qt::black);
            return;
        }
        drawsIntoWindow_ = false;
    }
    windowView_ = QImage();
    if (backStore_.size() == size)
        return;
    backStore_ = Screen96Dpi(QImage(size, QImage::Format_RGB32));
    backStore_.fill(Qt::black);
}

void TForm_dos::Present(const QRect& rect) {
    // Collected and shown when the trainer next waits (Flush), so a screen full of Writes costs
    // one flush instead of hundreds; the flush timer covers long stretches without a wait.
    if (!isVisible())
        return;
    dirty_ |= rect;
    if (!WindowImage()) {
        update(rect); // the screen's own image: a paint copies it
        return;
    }
    if (!flushTimer_.isActive())
        flushTimer_.start();
}

void TForm_dos::Flush() {
    flushTimer_.stop();
    if (dirty_.isEmpty() || !isVisible())
        return;
    const QRect r = dirty_;
    dirty_ = QRect();
    QBackingStore* store = backingStore();
    if (store && WindowImage()) {
        // Drawn into Qt's image already: shown without a paint, whose wait for the X server
        // costs a round trip and a wake-up at every step of an animation.
        store->flush(QRegion(r), windowHandle());
        painted_ = true;
        ScreenShown();
        return;
    }
    repaint(r);
}

void TForm_dos::ShowOnMonitor() {
    painted_ = false;
    QueueMessage(PendingMessage::Of(PendingMessage::AltReset));
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Set the geometry ourselves: a window manager may be absent.
    if (screen)
        setGeometry(screen->geometry());
    show();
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
    // Drawn straight into Qt's image, the screen is there already; a grab or render paints
    // elsewhere and gets a copy.
    QImage& screen = BackStore();
    if (screen.isNull())
        p.fillRect(r, Qt::black); // shown before the screen is set up
    else if (p.paintEngine()->paintDevice() != &screen)
        p.drawImage(r, screen, r);
    ScreenShown();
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
    if (!painted_ || !startPending_ || running_ || ending_)
        return;
    startPending_ = false;
    if (!screenSetUp_) {
        // Only now: the window shows (black) before fonts, lists and the screen are made.
        screenSetUp_ = true;
        LoadStartupFiles();
        CreateFolders(WritablePath("Wavs"));
        InitScreen(this, &pictures_);
        // A second in, when the first screen has long been drawn and a child has hardly typed.
        QTimer::singleShot(kSoundLibraryAhead, this, [this] {
            if (running_)
                AudioOutput::Instance().LoadLibraryAhead();
        });
    }
    AbortRequested() = false;
    SpeedActive() = true;
    running_ = true;
    try {
        SpeedFactor() = ReadSpeedSetting();
        if (trainer_)
            trainer_();
        Screen().ScreenRunning = false;
    } catch (...) {
        // Every error of a trainer run ends it silently, the abort included.
    }
    running_ = false;
    if (ending_) {
        close();
        return;
    }
    if (AbortRequested()) {
        InitScreen(this, &pictures_);
        update();
        if (!Input().RestartBlocked) {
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
    Input().RestartBlocked = false;
    AbortRequested() = true;
}

void TForm_dos::closeEvent(QCloseEvent* event) {
    if (Screen().ScreenRunning && running_ && !ending_) {
        // The trainer leaves through its own exit path: Escape, with the key-down translated
        // like a typed one (so ExtendedKey is cleared).
        event->ignore();
        KeyBuffer().push_back(static_cast<char>(Key::Escape));
        DispatchMessage(PendingMessage::KeyDownOf(Qt::Key_Escape));
        return;
    }
    AbortRequested() = true;
    Input().RestartBlocked = true;
    if (ending_ && running_) {
        // EndNow while the trainer runs: it unwinds first, then the window closes.
        event->ignore();
        return;
    }
    for (const auto& f : installedFonts_)
        UninstallFont(f);
    installedFonts_.clear();
    event->accept();
}

void TForm_dos::EndNow() {
    if (ending_)
        return;
    ending_ = true;
    startPending_ = false; // a start already scheduled must not run on the closed window
    StopSound();
    AbortRequested() = true;
    Input().RestartBlocked = true;
    // A trainer inside a modal dialog gets back to its next key wait when the dialog closes.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    if (!running_)
        close();
    // Otherwise the trainer's next key wait raises the abort; the window closes when it is out.
}

bool TForm_dos::focusNextPrevChild(bool) {
    return false; // Tab is a key of the trainer, not a focus change
}

void TForm_dos::keyPressEvent(QKeyEvent* event) {
    // Translated only when the trainer takes it, so a burst keeps its typing order.
    QueueMessage(PendingMessage::KeyDownOf(event->key(), event->text(), event->isAutoRepeat(),
                                           event->modifiers().testFlag(Qt::AltModifier)));
}

void TForm_dos::keyReleaseEvent(QKeyEvent* event) {
    // Alt releases are the only key-ups the trainer needs.
    if (event->key() == Qt::Key_Alt && !event->isAutoRepeat())
        QueueMessage(PendingMessage::Of(PendingMessage::KeyUp, Qt::Key_Alt));
}

void TForm_dos::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty())
        QueueMessage(PendingMessage::TextOf(event->commitString()));
    event->accept();
}

QVariant TForm_dos::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImHints:
        return static_cast<int>(Qt::ImhNoPredictiveText);
    case Qt::ImCursorRectangle:
        return QRect(Screen().CursorX, Screen().CursorY, Screen().CellWidth, Screen().CellHeight);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void TForm_dos::focusInEvent(QFocusEvent* event) {
    // An Alt released in another window never reaches us.
    QueueMessage(PendingMessage::Of(PendingMessage::AltReset));
    QWidget::focusInEvent(event);
}

void TForm_dos::focusOutEvent(QFocusEvent* event) {
    QueueMessage(PendingMessage::Of(PendingMessage::AltReset));
    QWidget::focusOutEvent(event);
}

void TForm_dos::mousePressEvent(QMouseEvent* event) {
    const int button = event->button() == Qt::LeftButton    ? 1
                       : event->button() == Qt::RightButton ? 2
                                                            : 0;
    QueueMessage(
        PendingMessage::MouseOf(PendingMessage::MouseDown, event->position().toPoint(), button));
}

void TForm_dos::mouseReleaseEvent(QMouseEvent* event) {
    QueueMessage(PendingMessage::MouseOf(PendingMessage::MouseUp, event->position().toPoint()));
}

bool TForm_dos::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // Every key is the trainer's.
        e->accept();
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        QueueMessage(PendingMessage::Of(PendingMessage::AltReset));
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void TForm_dos::ApplicationDeactivated() {
    QueueMessage(PendingMessage::Of(PendingMessage::AltReset));
    if (!painted_)
        return;
    painted_ = false;
    if (bannerShown_ || !isVisible() || BackStore().isNull())
        return;
    // Only when the main window was the active one, not a dialog of ours.
    if (QApplication::activeModalWidget() != nullptr)
        return;
    cursorInSlot5_ = Screen().CursorDrawnAt;
    SaveScreen(5);
    {
        QPainter p(&BackStore());
        const int w = width(), h = height();
        p.fillRect(QRect(0, 0, w, h / 24), QColor(0x80, 0x80, 0x80));
        QFont f("Arial");
        f.setPointSize(16);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPoint(w / 3, h / 200 + QFontMetrics(f, &BackStore()).ascent()),
                   QString(kProduct) + " nicht aktiv");
    }
    // Slot 4 carries the banner too, so a dialog that puts slot 4 back keeps it.
    SaveScreen(4);
    bannerShown_ = true;
    update();
}

void TForm_dos::ApplicationActivated() {
    QueueMessage(PendingMessage::Of(PendingMessage::AltReset));
    if (!bannerShown_)
        return;
    bannerShown_ = false;
    RestoreScreen(5, true);
    // Slot 5 holds the cursor line as it was drawn then: take it away there and show it where
    // the cursor is now, so exactly one cursor shows.
    Screen().CursorDrawnAt = cursorInSlot5_;
    if (Screen().CursorShown)
        CursorOn();
    else
        CursorOff();
    update();
}
