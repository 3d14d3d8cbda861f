/*
 * Tfilm is the player: it loads an animation folder or strip file into frames_, a sequence of
 * picture, sound and number entries, and Play starts a tfilmthread that steps through them.
 * Pictures are composed in frameBuffer_, over BackgroundCanvas or backgroundCopy_ when
 * transparent, then copied to the canvas at left/top and presented. Changing the size or colour
 * reloads the folder so the bitmaps match, and generation_ grows on every change to frames_.
 * Loading and playing first stop the process-wide animation thread.
 */
#include "Tfilm.h"

#include "AnimationState.h"
#include "FilmFrames.h"
#include "common/FileLayer.h"
#include "common/TextList.h"
#include "screen/PictureBitmap.h"
#include "speech/twav6.h"
#include "tfilmthread.h"

#include <QCoreApplication>
#include <QPainter>
#include <set>

namespace {
constexpr std::size_t ControlFileLimit = 1024 * 1024;

// "anim" becomes "anim\\"; an empty folder stays empty.
std::string WithSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}
} // namespace

Tfilm::Tfilm() {
    RebuildBuffers();
}

Tfilm::~Tfilm() {
    Clear();
    // Unregistering here keeps MainFilm() from returning a pointer to a destroyed player.
    if (Animation().MainFilm == this)
        Animation().MainFilm = nullptr;
}

void Tfilm::RebuildBuffers() {
    frameBuffer_ = QImage(width_, height_, QImage::Format_RGB32);
    frameBuffer_.fill(background_);
    // Until a capture happens, the background copy is a plain fill of the background colour.
    backgroundCopy_ = frameBuffer_;
}

void Tfilm::setHintergrundfarbe(QColor colour) {
    if (colour == background_)
        return;
    background_ = colour;
    frameBuffer_.fill(background_);
    // Reloading rebuilds the frames, whose margins were filled with the old colour.
    Reload();
}

void Tfilm::setWidth(int value) {
    if (value == width_ || value <= 0)
        return;
    width_ = value;
    // A captured background of the old size no longer fits.
    BackgroundCaptured = false;
    RebuildBuffers();
    Reload();
}

void Tfilm::setHeight(int value) {
    if (value == height_ || value <= 0)
        return;
    height_ = value;
    BackgroundCaptured = false;
    RebuildBuffers();
    Reload();
}

void Tfilm::setTransparent(bool value) {
    transparent = value;
    frameBuffer_.fill(background_);
}

void Tfilm::Reload() {
    // Nothing happens when nothing is loaded or no path is known.
    if (!frames_.empty() && !folder_.empty())
        setVerzeichnis(folder_);
}

std::string Tfilm::verzeichnis() const {
    std::string f = folder_;
    while (!f.empty() && (f.back() == '\\' || f.back() == '/'))
        f.pop_back();
    return f;
}

void Tfilm::setVerzeichnis(const std::string& path) {
    Clear();
    folder_ = path;
    // folder_ keeps the path as given; a path that is neither folder nor file leaves folder_
    // empty, so Reload does nothing afterwards.
    if (FolderExists(path))
        LoadFolder(WithSeparator(path), false);
    else if (FileExistsSafe(path))
        LoadStrip(path);
    else
        folder_.clear();
}

void Tfilm::setVorschauverzeichnis(const std::string& folder) {
    Clear();
    preview_ = folder;
    if (FolderExists(folder))
        LoadFolder(WithSeparator(folder), true);
}

void Tfilm::LoadFolder(const std::string& folder, bool previewOnly) {
    if (Animation().Thread) {
        Animation().Thread->StopAndFinish();
        // Processing events here lets calls queued by the stopped thread run before the new frames
        // exist.
        QCoreApplication::processEvents();
    }
    // Clear ran in both callers, so a load skipped here leaves frames_ empty.
    if (Running)
        return;
    Running = true;
    FolderListing listing;
    for (const std::string& name : ListFiles(folder, maske)) {
        if (IsPictureName(name)) {
            // Each picture gets a width_ x height_ frame; unreadable ones, including GIF, come
            // back null and are skipped. Names equal apart from letter case share one key, the
            // later one kept.
            QImage frame = MakeFrame(LoadPicture(folder + name), width_, height_, background_);
            if (frame.isNull())
                continue;
            listing[FoldedName(name)] = {name, std::make_shared<QImage>(std::move(frame))};
            // A preview keeps only the first readable picture from the listing.
            if (previewOnly)
                break;
        } else if (IsWaveName(name) && !previewOnly) {
            listing[FoldedName(name)] = {name, nullptr};
        }
    }
    std::vector<std::string> lines;
    if (previewOnly) {
        for (const auto& [key, entry] : listing)
            lines.push_back(entry.text);
    } else if (FileExistsSafe(folder + "steuer.txt")) {
        // An existing control file is read up to 1 MiB; if reading fails, lines stays empty and so
        // does the sequence. Otherwise the default lines are written, but not for a folder without
        // pictures or sounds.
        if (auto read = ReadTextLines(folder + "steuer.txt", ControlFileLimit))
            lines = *read;
    } else if (!listing.empty()) {
        lines = DefaultControlLines(listing, delay);
        SaveTextList(folder + "steuer.txt", lines);
    }
    frames_ = ApplyControlList(lines, listing, folder, lastpicture);
    ++generation_;
    Running = false;
}

void Tfilm::LoadStrip(const std::string& path) {
    const auto bytes = ReadSmallFile(path, 64 * 1024 * 1024);
    // Each strip frame is 80x56, so MakeFrame gives an 82x58 bitmap named after the file and index
    // ("name 0", "name 1"), each followed by a "100" entry.
    std::vector<QImage> strip = bytes ? ReadPictureStrip(*bytes) : std::vector<QImage>{};
    const auto slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<FilmEntry> list;
    for (std::size_t n = 0; n < strip.size(); ++n) {
        FilmPicture picture;
        picture.raster = strip[n];
        QImage frame = MakeFrame(picture, StripWidth, StripHeight, Qt::black);
        if (frame.isNull())
            continue;
        list.push_back(
            {name + " " + std::to_string(n), std::make_shared<QImage>(std::move(frame))});
        lastpicture = static_cast<int>(list.size()) - 1;
        list.push_back({"100", nullptr});
    }
    frames_ = std::move(list);
    ++generation_;
}

void Tfilm::Play(int newLeft, int newTop, int newDelay, int newRepeats, int, int startFrame,
                 FilmCanvas* target) {
    canvas = target;
    Stop();
    if (frames_.empty())
        return;
    // The captured background belongs to the old position.
    if (newLeft != left || newTop != top)
        BackgroundCaptured = false;
    left = newLeft;
    top = newTop;
    delay = newDelay;
    repeats = newRepeats;
    CurrentFrame = startFrame;
    CurrentRepeat = 1;
    stop_ = false;
    Running = true;
    // Each Play starts a fresh tfilmthread; canvas was replaced above even when there are no
    // frames.
    std::make_shared<tfilmthread>(*this)->Start();
}

void Tfilm::ShowPicture(int n, int newLeft, int newTop) {
    int index = -1;
    // n counts pictures only: with [picture, "100", picture, "100"], n = 1 selects index 2. An n
    // past the last picture leaves index -1, so only the position and background capture change.
    for (int i = 0, seen = 0; i < static_cast<int>(frames_.size()); ++i)
        if (frames_[i].bitmap && seen++ == n) {
            index = i;
            break;
        }
    // The first transparent show without a background canvas grabs the canvas area under the new
    // position.
    if (transparent && !BackgroundCanvas && !BackgroundCaptured) {
        left = newLeft;
        top = newTop;
        CaptureBackground();
    }
    left = newLeft;
    top = newTop;
    if (index >= 0)
        DrawFrame(index);
}

void Tfilm::CaptureBackground() {
    QImage* image = canvas ? canvas->Image() : nullptr;
    backgroundCopy_ = QImage(width_, height_, QImage::Format_RGB32);
    backgroundCopy_.fill(background_);
    if (image) {
        QPainter p(&backgroundCopy_);
        // Parts of the source rectangle outside the canvas image are not drawn and keep the
        // background colour.
        p.drawImage(QPoint(0, 0), *image, QRect(left, top, width_, height_));
    }
    BackgroundCaptured = true;
}

bool Tfilm::DrawFrame(int i) {
    // A negative index means the last picture; with no picture loaded lastpicture is negative and
    // nothing is drawn.
    if (i < 0)
        i = lastpicture;
    if (i < 0 || i >= static_cast<int>(frames_.size()) || !frames_[i].bitmap)
        return false;
    const QImage& frame = *frames_[i].bitmap;
    {
        QPainter p(&frameBuffer_);
        if (!transparent) {
            // The frame's 1-pixel margin is left out and its interior placed at (1, 1); parts of
            // frameBuffer_ it does not cover keep their earlier content.
            p.drawImage(QPoint(1, 1), frame, frame.rect().adjusted(1, 1, -1, -1));
        } else {
            // A background canvas, when it has an image, gives the live area under the player;
            // otherwise the captured copy is used.
            QImage* bg = BackgroundCanvas ? BackgroundCanvas->Image() : nullptr;
            if (bg)
                p.drawImage(QPoint(0, 0), *bg, QRect(left, top, width_, height_));
            else
                p.drawImage(QPoint(0, 0), backgroundCopy_);
            // The background colour of the frame is left out.
            p.drawImage(QPoint(0, 0), WithTransparentColour(frame, background_));
        }
    }
    QImage* target = canvas ? canvas->Image() : nullptr;
    // Without a canvas image the frame is still composed and the call counts as drawn.
    if (!target)
        return true;
    {
        QPainter p(target);
        p.drawImage(QPoint(left, top), frameBuffer_);
    }
    // Only the part of the player's rectangle inside the canvas is presented.
    canvas->Present(QRect(left, top, width_, height_).intersected(target->rect()));
    return true;
}

void Tfilm::Stop() {
    // Both flags are set, StopRequested before the thread is stopped and stop_ after.
    StopRequested = true;
    if (auto t = Animation().Thread)
        t->StopAndFinish();
    stop_ = true;
}

void Tfilm::CloseLastDevice() {
    // Closes the sound component's last device when there is a component and a device.
    if (SoundComponent && SoundComponent->LastDevice)
        SoundComponent->CloseDevice(SoundComponent->LastDevice);
}

void Tfilm::Clear() {
    StopRequested = true;
    // Stopping comes first so no running thread still steps through frames_ as it is cleared.
    Stop();
    // Entries share bitmaps through shared_ptr: each bitmap is freed once, with its last entry.
    frames_.clear();
    ++generation_;
    CloseLastDevice();
}
