#pragma once
// Plays a short picture animation from a folder and its "steuer.txt" on a surface, on the
// program's one animation thread.
#include "ControlList.h"
#include "FilmCanvas.h"

#include <QColor>
#include <QImage>
#include <atomic>
#include <string>
#include <vector>

class twav6;

class Tfilm {
  public:
    Tfilm();
    ~Tfilm();
    Tfilm(const Tfilm&) = delete;
    Tfilm& operator=(const Tfilm&) = delete;

    std::atomic<int> repeats{1};
    int lastpicture = 0;
    std::atomic<bool> bilddelay{false};
    std::atomic<int> delay{0};
    FilmCanvas* canvas = nullptr;
    int left = 0, top = 0;
    bool transparent = true;

    // Reading: no animation is running. Writing any value stops it.
    bool stop() const { return stop_; }
    void setStop(bool) { Stop(); }
    QColor hintergrundfarbe() const { return background_; }
    void setHintergrundfarbe(QColor colour);
    std::string verzeichnis() const;
    void setVerzeichnis(const std::string& path);
    std::string vorschauverzeichnis() const { return preview_; }
    void setVorschauverzeichnis(const std::string& folder);
    std::string maske = "*.*";
    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int value);
    void setHeight(int value);
    void setTransparent(bool value);

    FilmCanvas* BackgroundCanvas = nullptr;
    twav6* SoundComponent = nullptr;
    std::atomic<bool> SoundOff{false};
    std::atomic<int> CurrentFrame{0};
    std::atomic<int> CurrentRepeat{1};
    std::atomic<bool> StopRequested{false};
    std::atomic<bool> Running{false};
    bool BackgroundCaptured = false;

    const std::vector<FilmEntry>& FrameList() const { return frames_; }
    const QImage& FrameBuffer() const { return frameBuffer_; }

    void Play(int left, int top, int delay, int repeats, int ignored, int startFrame,
              FilmCanvas* canvas);
    void ShowPicture(int n, int left, int top);
    void Stop();
    void Clear();
    // Main thread: draws entry i (-1: lastpicture); false when it is no picture.
    bool DrawFrame(int i);

  private:
    friend class tfilmthread;
    void LoadFolder(const std::string& folder, bool previewOnly);
    void LoadStrip(const std::string& path);
    void Reload();
    void RebuildBuffers();
    void CaptureBackground();
    void CloseLastDevice();

    std::vector<FilmEntry> frames_;
    std::atomic<int> generation_{0}; // changes whenever frames_ is replaced
    QImage frameBuffer_, backgroundCopy_;
    QColor background_ = Qt::black;
    std::string folder_, preview_;
    int width_ = 48, height_ = 48;
    std::atomic<bool> stop_{true};
};
