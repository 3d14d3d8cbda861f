/*
 * Builds the editor's Format menu commands and the template panel, and links them to the template
 * table through its model. The panel sits hidden in the bottom dock and is shown by a checkable
 * action; it asks here to apply the current template to the selection or to read the selection's
 * format into it. Templates are loaded into the table and saved from it by file name, and word
 * colours are shown from a separate file. Font choice goes through fontChooser_, which opens the
 * font dialog and returns nothing on cancel.
 */
#include "FormatTools.h"
#include "common/DataPlaces.h"

#include "FileLayer.h"
#include "FormatTemplateModel.h"
#include "RichEdit.h"
#include "TemplateFile.h"
#include "TemplatePanel.h"
#include "TemplateStyle.h"
#include "WordColours.h"

#include <QAction>
#include <QFontDialog>
#include <QMainWindow>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>

FormatTools::FormatTools(RichEdit* editor, QMainWindow* window)
    : QObject(window), editor_(editor), model_(new FormatTemplateModel(table_, this)),
      panel_(new TemplatePanel(model_, window)) {
    window->addDockWidget(Qt::BottomDockWidgetArea, panel_);
    panel_->hide();
    // Apply and read requests from the panel arrive here, where both the editor and the table are
    // at hand.
    connect(panel_, &TemplatePanel::ApplyRequested, this, &FormatTools::ApplyTemplate);
    connect(panel_, &TemplatePanel::ReadRequested, this, &FormatTools::ReadTemplate);

    fontAction_ = new QAction(QStringLiteral("&Schrift..."), this);
    connect(fontAction_, &QAction::triggered, this, &FormatTools::SelectFont);
    coloursAction_ = new QAction(QStringLiteral("Farben anzeigen"), this);
    coloursAction_->setCheckable(true);
    connect(coloursAction_, &QAction::triggered, this, &FormatTools::ShowWordColours);
    panelAction_ = new QAction(QStringLiteral("Formate einlesen"), this);
    panelAction_->setCheckable(true);
    // toggled, not triggered, so checking the action programmatically shows or hides the panel as
    // well.
    connect(panelAction_, &QAction::toggled, panel_, &QWidget::setVisible);

    fontChooser_ = [this](const QFont& preset) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, preset, editor_);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
}

FormatTools::~FormatTools() = default;

void FormatTools::FillMenu(QMenu* formatMenu) {
    formatMenu->addAction(fontAction_);
    formatMenu->addAction(coloursAction_);
    formatMenu->addAction(panelAction_);
}

void FormatTools::LoadTemplates(const std::string& file) {
    // A missing file leaves the table as it is.
    if (!FileExistsSafe(file))
        return;
    const auto bytes = ReadSmallFile(file, TemplateFile::SizeLimit);
    bool damaged = !bytes;
    std::vector<FormatTemplate> records;
    if (bytes)
        records = TemplateFile::FromXml(*bytes, &damaged);
    if (damaged && bytes &&
        !bytes->empty()) // saving at close replaces the file: keep what could not be read
        WriteFileAtomic(WritablePath(file + ".defekt"), *bytes);
    // An unreadable file gives an empty table.
    model_->Replace(std::move(records));
}

void FormatTools::SaveTemplates(const std::string& file) {
    // Saving takes only stored records; a pending edit that cannot be posted is cancelled, which
    // also drops an unnamed inserted record.
    if (!model_->Post())
        model_->Cancel();
    TemplateFile::Save(file, table_.Records());
}

void FormatTools::ApplyTemplate() {
    if (table_.Current() < 0)
        return;
    QTextCursor cursor = editor_->textCursor();
    // Record gives the edit buffer while editing, so unposted changes are applied too.
    TemplateStyle::Apply(cursor, table_.Record(table_.Current()));
    editor_->setTextCursor(cursor);
}

void FormatTools::ReadTemplate() {
    // Like a database table, editing an empty table starts a new record.
    if (table_.Count() == 0 ? !model_->Insert() : !model_->Edit())
        return;
    FormatTemplate* record = table_.Editable();
    if (!record)
        return;
    // The palette's text colour is passed as the colour of text that has none set.
    TemplateStyle::Read(editor_->textCursor(), *record, editor_->palette().color(QPalette::Text));
    // The buffer was changed directly, not through setData, so every cell is redrawn.
    model_->Refresh();
}

void FormatTools::ShowWordColours(bool show) {
    try {
        const auto entries = WordColours::ReadFile(wordColourFile_);
        // No entries means nothing is shown or changed.
        if (entries)
            WordColours::Show(*editor_, table_, *entries, show);
    } catch (...) { // any error ends the command quietly
    }
}

QFont FormatTools::SelectionFont() const {
    const QTextCursor cursor = editor_->textCursor();
    QTextCursor probe = cursor;
    // A cursor's char format is that of the character before it, so the probe steps past the first
    // selected character.
    if (cursor.hasSelection()) { // the format of the selection's first character
        probe.setPosition(cursor.selectionStart());
        probe.movePosition(QTextCursor::NextCharacter);
    }
    // Properties the format leaves unset are filled from the document's default font.
    return probe.charFormat().font().resolve(editor_->document()->defaultFont());
}

void FormatTools::SelectFont() {
    const auto font = fontChooser_ ? fontChooser_(SelectionFont()) : std::nullopt;
    if (font) {
        QTextCursor cursor = editor_->textCursor();
        if (cursor.hasSelection()) {
            QTextCharFormat format;
            // Only the properties set in the chosen font are merged, so other formatting of the
            // selection stays.
            format.setFont(*font, QTextCharFormat::FontPropertiesSpecifiedOnly);
            cursor.mergeCharFormat(format);
        } else {
            // Without a selection the document's default font changes, which reaches all text
            // without its own font.
            editor_->document()->setDefaultFont(*font);
        }
        if (editor_->handlers().selectionChange)
            editor_->handlers().selectionChange();
    }
    // Focus goes back to the editor even when the dialog was cancelled.
    editor_->setFocus();
}
