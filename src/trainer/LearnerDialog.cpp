/*
 * A Qt dialog that lists the stored learners, lets the user add, rename or remove them, and holds
 * a check box for weighting drills. Each Ask slot collects input with a standard Qt dialog, passes
 * it to Add, Rename or Remove, and shows any refusal through Refused. Those three read the stored
 * list afresh and apply the list change from Learners. They then write the result back, keep the
 * run history and Trainer().learner in step, and refill the list with Fill so that the affected
 * name is selected. Every change is stored at once; there is nothing to apply on close.
 */
#include "LearnerDialog.h"

#include "LearnerHistory.h"
#include "Learners.h"
#include "TrainerState.h"
#include "dialogs/DialogInstances.h"
#include "dialogs/TForm_abfrage.h"
#include "history/RunHistory.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The runs go with the name; a history that cannot be used keeps the settings' change alone.
void RenameRuns(const QString& from, const QString& to) {
    if (RunHistory* h = TrainerHistory(); h && h->Usable())
        h->RenameLearner(from, to);
}

void RemoveRuns(const QString& name) {
    if (RunHistory* h = TrainerHistory(); h && h->Usable())
        h->RemoveLearner(name);
}

} // namespace

LearnerDialog::LearnerDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Lernende"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Wer mit dem Programm \u00fcbt. Mit mehr als einem Namen fragt das "
                       "Programm beim Start: \u201eWer \u00fcbt?\u201c"),
        this));
    auto* row = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setMinimumWidth(320);
    row->addWidget(list_, 1);
    auto* buttons = new QVBoxLayout;
    add_ = new QPushButton(QStringLiteral("&Hinzuf\u00fcgen \u2026"), this);
    rename_ = new QPushButton(QStringLiteral("&Umbenennen \u2026"), this);
    remove_ = new QPushButton(QStringLiteral("&Entfernen \u2026"), this);
    for (QPushButton* b : {add_, rename_, remove_})
        buttons->addWidget(b);
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addLayout(row);
    weighted_ =
        new QCheckBox(QStringLiteral("\u00dcbungsbuchstaben nach Fehlern &gewichten"), this);
    weighted_->setChecked(ReadWeightedDrills());
    layout->addWidget(weighted_);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(close);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add_, &QPushButton::clicked, this, &LearnerDialog::AskAdd);
    connect(rename_, &QPushButton::clicked, this, &LearnerDialog::AskRename);
    connect(remove_, &QPushButton::clicked, this, &LearnerDialog::AskRemove);
    connect(weighted_, &QCheckBox::toggled, this, [](bool on) { WriteWeightedDrills(on); });
    // Rename needs a selected row. Remove also needs a second name, because RemoveLearner refuses
    // to remove the last one.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int r) {
        rename_->setEnabled(r >= 0);
        remove_->setEnabled(r >= 0 && list_->count() > 1);
    });
    Fill(CurrentLearner());
}

void LearnerDialog::Fill(const QString& current) {
    list_->clear();
    for (const QString& name : ReadLearners()) {
        auto* item = new QListWidgetItem(name, list_);
        item->setToolTip(name);
    }
    const auto found = list_->findItems(current, Qt::MatchExactly);
    // When current is not in the list, row 0 is selected instead.
    list_->setCurrentRow(found.isEmpty() ? 0 : list_->row(found.first()));
    // Keeps Remove off while only one name is listed, the same rule RemoveLearner enforces.
    remove_->setEnabled(list_->count() > 1);
}

QStringList LearnerDialog::Shown() const {
    QStringList names;
    for (int i = 0; i < list_->count(); ++i)
        names << list_->item(i)->text();
    return names;
}

QString LearnerDialog::Selected() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->text() : QString();
}

QString LearnerDialog::Add(const QString& name) {
    // Works on the stored list, not the shown one. On success the new name, appended last by
    // AddLearner, becomes the selection.
    const LearnerChange c = AddLearner(ReadLearners(), name);
    if (!c.problem.isEmpty())
        return c.problem;
    WriteLearners(c.learners);
    Fill(c.learners.back());
    return {};
}

QString LearnerDialog::Rename(const QString& from, const QString& to) {
    const auto before = ReadLearners();
    // Past this check, from is known to be in before, since RenameLearner refuses a name it cannot
    // find, so the index taken below is valid.
    const LearnerChange c = RenameLearner(before, from, to);
    if (!c.problem.isEmpty())
        return c.problem;
    // The name as kept (blanks at the ends taken off).
    const QString now = c.learners[static_cast<std::size_t>(
        std::find(before.begin(), before.end(), from) - before.begin())];
    // The settings, the history and the current learner all take the cleaned name; for example "
    // Anna " becomes "Anna" everywhere.
    WriteLearners(c.learners);
    RenameRuns(from, now);
    if (Trainer().learner == from)
        Trainer().learner = now;
    Fill(now);
    return {};
}

QString LearnerDialog::Remove(const QString& name) {
    const LearnerChange c = RemoveLearner(ReadLearners(), name);
    if (!c.problem.isEmpty())
        return c.problem;
    WriteLearners(c.learners);
    RemoveRuns(name);
    // If the removed learner was practising, the first remaining name takes over; one always
    // remains, since the last name cannot be removed.
    if (Trainer().learner == name)
        Trainer().learner = c.learners.front();
    // CurrentLearner may now be that new first name, which Fill then selects.
    Fill(CurrentLearner());
    return {};
}

// Add, Rename and Remove return an empty string on success, so only a refusal shows a message.
void LearnerDialog::Refused(const QString& problem) {
    if (!problem.isEmpty())
        QMessageBox::information(this, windowTitle(), problem);
}

void LearnerDialog::AskAdd() {
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Name hinzuf\u00fcgen"), QStringLiteral("Name:"),
                              QLineEdit::Normal, QString(), &ok);
    if (ok)
        Refused(Add(name));
}

void LearnerDialog::AskRename() {
    const QString from = Selected();
    if (from.isEmpty())
        return;
    bool ok = false;
    const QString to =
        QInputDialog::getText(this, QStringLiteral("Umbenennen"), QStringLiteral("Neuer Name:"),
                              QLineEdit::Normal, from, &ok);
    // Unchanged text is ignored. A change of case alone still goes to Rename, which allows it
    // because the taken test skips a name equal to from when case is ignored.
    if (ok && to != from)
        Refused(Rename(from, to));
}

void LearnerDialog::AskRemove() {
    const QString name = Selected();
    if (name.isEmpty())
        return;
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Entfernen"),
        QStringLiteral("\u201e%1\u201c und alle gespeicherten \u00dcbungen entfernen?").arg(name));
    // Only an explicit Yes removes the learner and, through Remove, that learner's stored runs.
    if (answer == QMessageBox::Yes)
        Refused(Remove(name));
}

void RunLearnerDialog() {
    LearnerDialog dialog(QueryDialog().parentWidget());
    // exec() runs the dialog modally and returns once it is closed.
    dialog.exec();
}
