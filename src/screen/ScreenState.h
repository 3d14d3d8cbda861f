#pragma once
// The single record of the emulated screen: cell geometry, text window, cursor, colours, fonts,
// picture glyphs, snapshot slots and what the screen's sound calls play through. One screen per
// program.
#include "Picture.h"
#include "TiledImage.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScreenHost;
class WordListChooser;
class DictationEditor;
class twav6;
class SoundSequence;

// What text-mode output put into one cell; kept beside the pixels so screens can be read back.
struct CellRecord {
    unsigned char ch = ' ';
    int color = 7;      // text colour number as given to TextColor
    int background = 0; // background colour number (0..7)
};

struct GlyphBitmap {
    std::string name;
    QImage bitmap; // white background, picture black: keeps the screen where it is white
    QImage mask;   // the inverse: picture white on black
};

struct ScreenState {
    ScreenHost* Host = nullptr;
    int CellWidth = 8, CellHeight = 16;
    int WinLeft = 0, WinTop = 0, WinRight = 0, WinBottom = 0;
    int CursorX = 0, CursorY = 0;
    bool CursorShown = false;
    QPoint CursorDrawnAt{-1, -1};
    std::array<QColor, 17> Palette{};
    std::array<QColor, 17> DefaultPalette{};
    std::array<QColor, 257> ExtendedColours{};
    bool GraphicsMode = false;
    bool GraphicsTextDrawing = false;
    bool OpaqueGraphicsText = false;
    bool ClearPending = false;
    bool XorMode = false;
    int PlaneLeft = 0, PlaneTop = 0, PlaneWidth = 640, PlaneHeight = 480;
    int BaseFontSize = 12;
    std::array<int, 13> TextSizeTable{};
    QStringList FontList;
    const PictureList* Pictures = nullptr;
    std::vector<GlyphBitmap> Glyphs;
    bool ShowSpaces = false;
    bool AnsiTexts = false;
    bool ScreenRunning = false;

    // The canvas: font, font colour and brush.
    QFont Font;
    QColor FontColor = Qt::white;
    QColor BrushColor = Qt::black;
    int TextColorNumber = 7;
    int BackgroundNumber = 0;
    // Texts are drawn in a colour that reads on what lies under them; off with the classic
    // colours of the settings store.
    bool ReadableText = true;
    // Called with each text and its area in window pixels once it is drawn; for tests that
    // check what a reader sees.
    std::function<void(const std::string& text, const QRect& area)> TextDrawn;

    std::array<std::optional<TiledImage>, 7> Slots;   // 1..6 used
    std::array<std::vector<CellRecord>, 7> SlotCells; // the cell record saved with each slot
    bool ChooserOpen = false;           // the chooser is open: repaints of the window use slot 5
    WordListChooser* Chooser = nullptr; // set in main.cpp
    DictationEditor* Editor = nullptr;  // set in main.cpp
    // Stops the main window's playing animation and waits for its thread; true when one was
    // playing. Set in main.cpp: the screen does not know the player. CloseGraph calls it.
    std::function<bool()> StopAnimation;
    // Set by whoever places panels on the main window: removes and frees them. CloseGraph calls it.
    std::function<void()> RemovePanels;
    // Shows the help page (F1 in the program selection). Set in main.cpp: the screen does not
    // know the shell.
    std::function<void()> ShowHelp;
    // Shows the learner's progress ("v" in the program selection) and returns when it is
    // closed. Set in main.cpp: the trainer does not know the window.
    std::function<void()> ShowProgress;
    TiledImage BackBuffer; // the graphics plane's back buffer

    // The sound calls: the main window's sound component and its notice handler (set while the
    // window has them), and the character folder of the trainer's lookups ("Zeichen", or
    // "Z-lautiert" for letter sounds).
    twav6* Sounds = nullptr;
    SoundSequence* Sequence = nullptr;
    std::string LetterSoundFolder = "Zeichen";

    // Graphics plane: pen, brush, text style and justification.
    QColor PenColor = Qt::white;
    int PenWidth = 1;
    bool PenDashed = false;
    Qt::BrushStyle BrushStyle = Qt::SolidPattern;
    int ColorNumber = 15, BkColorNumber = 0, FillColorNumber = 0, FillPattern = 1;
    int JustifyH = 0, JustifyV = 0; // 0 left / bottom, 1 centre, 2 right / top
    int FontNumber = 0, TextSize = 0;
    bool VerticalText = false;
    bool CopyModeXor = false; // bitmaps are combined with XOR instead of copied
    QRect PlaneClip;          // the plane as InitGraph recorded it; empty in text mode

    // Cells of the 80x25 text screen, row-major; empty in graphics mode.
    static constexpr int Columns = 80, Rows = 25;
    std::vector<CellRecord> Cells = std::vector<CellRecord>(Columns * Rows);
};

ScreenState& Screen();

// The first 17 entries are the palette after InitScreen; entry 16 is the graphics background.
// readable: the colours for readable text, else the classic ones.
const std::array<QColor, 257>& ExtendedColourTable(bool readable);

// The text row that text-mode output put into the cell record (1-based row).
std::string CellRowText(int row);
const CellRecord& CellAt(int column, int row);
