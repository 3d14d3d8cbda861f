#pragma once
// The editor's text area: a QTextEdit with what the dictation editor relies on beyond Qt's own
// editing: counted bulk updates that detach the change handlers, 16 snapshot slots, saving and
// loading by file kind (RTF through our own reader and writer), line queries, rendering a
// character range into a rectangle for printing, protected text and the work menu.
#include "RtfReader.h"

#include <QTextEdit>
#include <array>
#include <functional>
#include <memory>
#include <string>

class QMenu;
class QPainter;
class QPaintDevice;
class QTextDocument;
class QTemporaryDir;

class RichEdit : public QTextEdit {
    Q_OBJECT
  public:
    static constexpr int SnapshotSlots = 16;

    // The handlers a bulk update detaches. protectChange answers whether an edit of protected
    // text in [start, end) may go ahead; without it such edits are refused.
    struct Handlers {
        std::function<void()> change;
        std::function<void()> selectionChange;
        std::function<bool(int start, int end)> protectChange;
        std::function<void(const QRect&)> resizeRequest;
    };

    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    Handlers& handlers() { return handlers_; }
    void SetHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

    // Shown on a right-click over selected text; otherwise the popup menu (or Qt's own).
    void SetWorkMenu(QMenu* menu) { workMenu_ = menu; }
    QMenu* WorkMenu() const { return workMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Pastes; a pasted trailing line break leaves no empty last line.
    void PasteTrimmed();

    // Lines as laid out on screen (a wrapped paragraph has several), 0-based.
    int LineOfChar(int index) const;
    int LineStart(int line) const;
    int FirstVisibleLine() const;
    int LineCount() const;

    // Renders the text from the line holding `first` into rect (device pixels of the painter's
    // device), as many whole lines as fit; rect's bottom becomes the bottom of what was drawn.
    // Returns the index of the first character that did not fit, textLength on failure.
    int RenderRange(QPainter& painter, QRect& rect, int textLength, int first);

    // "rtf" and "doc" (any case) write RTF and switch plain text off, everything else writes
    // plain Windows-1252 text with CR LF and switches it on. The text is written composed and
    // with plain blanks (TextForCodePage). Atomic; false when it failed.
    bool SaveByExtension(const std::string& fileName);
    static bool SavesAsRtf(const std::string& fileName);
    // The text as a plain-text save writes it, before the code page.
    QString PlainTextToSave() const;
    // RTF when the file holds RTF, plain text otherwise (Windows-1252, or UTF-8 when it is).
    // Text beyond the layout limits (binary files) is shown in pieces that are saved unbroken.
    // False when the file cannot be read, or is RTF so damaged that nothing readable remains
    // (LoadedDamage tells); the text is then unchanged.
    bool LoadFile(const std::string& fileName);
    // The damage of the RTF that LoadFile last read; None after plain text.
    RtfDamage LoadedDamage() const { return loadedDamage_; }
    // What to tell the teacher after LoadFile gave `loaded`, with %1 for the file; empty when
    // the whole file was read.
    QString LoadNotice(bool loaded) const;

    std::string RtfText() const;
    // False (text unchanged) when the bytes are not RTF, or damaged RTF without any text.
    bool SetRtfText(const std::string& rtf);

    bool PlainTextMode() const { return plainText_; }
    void SetPlainTextMode(bool on) { plainText_ = on; }

    // Snapshots live in a folder of this program's own, made on first use, removed with the
    // control: fixed names in the shared temporary folder could be planted as links by another
    // user or clash between two running copies.
    void SaveSnapshot(int slot);
    void RestoreSnapshot(int slot, bool deleteFile);
    QString SnapshotPath(int slot) const;

    void BeginBulkUpdate();
    void EndBulkUpdate();
    int BulkUpdateDepth() const { return bulkDepth_; }

    // True when an edit of [start, end) touches protected text and the handler refuses it.
    bool RefusesEdit(int start, int end);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Rich text travels as RTF (and Qt's own formats) so that formatting and protection survive
    // a copy between texts and to word processors; in plain-text mode only the text is pasted.
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

  private:
    void Show(const RichDocument& rich); // in pieces the layout manages
    bool TouchesProtected(int start, int end) const;
    void TidyInserted(int start, int end);
    bool SnapshotFolder();

    Handlers handlers_;
    Handlers savedHandlers_;
    int bulkDepth_ = 0;
    QMenu* workMenu_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    bool plainText_ = false;
    RtfDamage loadedDamage_ = RtfDamage::None;
    struct Selection {
        int start = 0;
        int length = 0;
    };
    std::array<Selection, SnapshotSlots> slots_{};
    std::unique_ptr<QTemporaryDir> snapshotDir_;
    // The document laid out for the device of the last RenderRange; made anew from character 0.
    struct RenderCopy {
        std::unique_ptr<QTextDocument> copy;
        int revision = -1;
        const QPaintDevice* device = nullptr;
        int deviceType = 0;
        int dpi = 0;
        int width = 0;
    };
    RenderCopy renderCopy_;
};
