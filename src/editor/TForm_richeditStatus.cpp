// The editor window's status bar: caret position, modified state and a free panel.
#include "TForm_richedit.h"

#include "RichEdit.h"

#include <QLabel>
#include <QStatusBar>
#include <algorithm>

void TForm_richedit::CreateStatusBar() {
    const int widths[3] = {160, 120, 50};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel;
        panels_[i]->setObjectName(QString("StatusPanel%1").arg(i + 1));
        panels_[i]->setFixedWidth(widths[i]);
        if (i == 1)
            panels_[i]->setAlignment(Qt::AlignCenter);
        // Normal (not permanent) widgets: a hint covers the whole bar, no hint shows them again.
        statusBar()->addWidget(panels_[i]);
    }
}

QString TForm_richedit::StatusPanelText(int panel) const {
    return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

void TForm_richedit::ShowModifiedState() {
    QString state;
    if (editor_->document()->isModified())
        state = "ge\xC3\xA4ndert";
    else if (editor_->document()->isEmpty())
        state = "neu";
    else // a text handed over by the trainer is in no file yet
        state = currentFile_ == NewFileName ? "nicht gespeichert" : "gespeichert";
    panels_[1]->setText(state);
}

void TForm_richedit::ShowCaretPosition() {
    const int position = editor_->textCursor().position();
    const int line = editor_->LineOfChar(position);
    const int column = position - std::max(0, editor_->LineStart(line));
    panels_[0]->setText(QString::asprintf("Zeile: %3d   Position: %3d", line + 1, column + 1));
}
