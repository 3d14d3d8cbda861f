/*
 * Builds the print-options dialog in code and copies a tprintoptions value into its controls and
 * back. SetControls fills the check boxes, the radio pair, the caption line and the memo from
 * Windows-1252 strings. Controls reads them out again, converting to Windows-1252. OK writes
 * Controls() to the state file through WritePrintOptionsFile, records whether that failed, and
 * accepts the dialog either way. The checked states set at construction are only what shows until
 * a caller runs SetControls.
 */
#include "TForm_printopt.h"

#include "CodePage.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The options hold Windows-1252 strings while the widgets take QString, so every text passes
// through here.
QString Q(const std::string& text) {
    return FromWindows1252(text);
}

// Sets the object name and hands the widget back, so creating and naming fit in one expression.
// findChild can locate the controls by these names.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

TForm_printopt::TForm_printopt(std::string stateFile, QWidget* parent)
    : QDialog(parent), stateFile_(std::move(stateFile)) {
    setObjectName("TForm_printopt");
    setWindowTitle("Ausdruck-Zusatzeinstellungen");
    setModal(true);

    auto* heading = new QLabel("Textausdruck mit");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    printCaption_ = Named(new QCheckBox("\u00DCberschrift / Dateiname"), "CB_Printcaption");
    caption_ = Named(new QLineEdit, "Edit_caption");

    auto* gaps = new QGroupBox("L\u00FCckentexte");
    printNormal_ = Named(new QRadioButton("L\u00FCckentexte wie im Editor"), "rb_printnormal");
    printLags_ = Named(new QRadioButton("L\u00FCckentexte zum Ausf\u00FCllen"), "RB_printlags");
    // Parented to the dialog, so it is deleted with it. It makes the two radio buttons mutually
    // exclusive.
    auto* gapChoice = new QButtonGroup(this);
    gapChoice->addButton(printNormal_);
    gapChoice->addButton(printLags_);
    printNormal_->setChecked(true); // the design's choice; the first showing sets the options
    auto* gapLayout = new QVBoxLayout(gaps);
    gapLayout->addWidget(printNormal_);
    gapLayout->addWidget(printLags_);

    printBottom_ =
        Named(new QCheckBox("Nach dem Text   (Anhang / Aufgabe / Bemerkung)"), "cb_printbottom");
    bottom_ = Named(new QPlainTextEdit, "Memo_bottom");
    bottom_->setLineWrapMode(QPlainTextEdit::NoWrap);
    bottom_->setTabChangesFocus(true);
    printParagraph_ = Named(new QCheckBox("Absatzzeichen \u00B6"), "CB_printparagraph");
    printDate_ = Named(new QCheckBox("Datum"), "cb_printdate");
    printNameField_ = Named(new QCheckBox("Feld zum Eintragen des Namens"), "CB_printnamefield");
    // All five boxes start checked, and then the paragraph box is cleared again. Only the
    // paragraph sign is off by default.
    for (QCheckBox* box :
         {printCaption_, printBottom_, printParagraph_, printDate_, printNameField_})
        box->setChecked(true);
    printParagraph_->setChecked(false);

    auto* ok = Named(new QPushButton("OK"), "BitBtn1");
    auto* back = Named(new QPushButton("&Zur\u00FCck"), "BitBtn2");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(printCaption_);
    layout->addWidget(caption_);
    layout->addWidget(gaps);
    layout->addWidget(printBottom_);
    layout->addWidget(bottom_);
    layout->addWidget(printParagraph_);
    layout->addWidget(printDate_);
    layout->addWidget(printNameField_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(back);
    layout->addLayout(buttons);
}

void TForm_printopt::SetControls(const tprintoptions& options) {
    printCaption_->setChecked(options.printcaption);
    (options.printlags ? printLags_ : printNormal_)->setChecked(true);
    printBottom_->setChecked(options.printbottom);
    printParagraph_->setChecked(options.printparagraph);
    printDate_->setChecked(options.printdate);
    printNameField_->setChecked(options.printnamefield);
    caption_->setText(Q(options.caption));
    // Each line is converted and the lines are joined with line feeds. An empty bottom list gives
    // an empty memo.
    QStringList lines;
    for (const std::string& line : options.bottom)
        lines << Q(line);
    bottom_->setPlainText(lines.join('\n'));
}

tprintoptions TForm_printopt::Controls() const {
    tprintoptions options;
    options.printcaption = printCaption_->isChecked();
    options.printlags = printLags_->isChecked();
    options.printbottom = printBottom_->isChecked();
    options.printparagraph = printParagraph_->isChecked();
    options.printdate = printDate_->isChecked();
    options.printnamefield = printNameField_->isChecked();
    options.caption = ToWindows1252(caption_->text());
    const QString memo = bottom_->toPlainText();
    // An empty memo gives an empty bottom list, not one empty line, because splitting an empty
    // string yields one empty piece. A memo "a\nb" gives two lines.
    if (!memo.isEmpty())
        for (const QString& line : memo.split('\n'))
            options.bottom.push_back(ToWindows1252(line));
    return options;
}

void TForm_printopt::BitBtn1Click() {
    // The save result is stored before accept(), so the caller can read lastSaveFailed after exec
    // returns. accept() runs even when writing failed.
    lastSaveFailed_ = !WritePrintOptionsFile(stateFile_, Controls());
    accept();
}
