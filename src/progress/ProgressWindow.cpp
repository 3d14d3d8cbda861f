/*
 * Builds the progress dialog around one RunHistory. Two combo boxes pick the learner and the
 * trainer, and every change to either calls Load, which queries the history and hands a fresh
 * ProgressPicture to the view. Printing and PDF saving read the picture back from the view, so
 * they output exactly what is shown. ShowModal owns the history for as long as the dialog runs;
 * the window only keeps a reference and passes it on to the class overview window. The file dialog
 * and the message box are reached through the choosePdfPath and tell members, which tests can
 * replace.
 */
#include "ProgressWindow.h"

#include "ClassOverviewWindow.h"
#include "ProgressFigures.h"
#include "ProgressPrint.h"
#include "ProgressView.h"
#include "history/RunHistory.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow(RunHistory& history, QWidget* parent)
    : QDialog(parent), history_(history) {
    setWindowTitle(QStringLiteral("Fortschritt"));
    learners_ = new QComboBox(this);
    learners_->setObjectName(QStringLiteral("learners"));
    // Long names are cut at the end; the whole name shows as a tooltip.
    learners_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    learners_->setMinimumContentsLength(24);
    trainers_ = new QComboBox(this);
    trainers_->setObjectName(QStringLiteral("trainers"));
    // Each choice keeps its title as the shown text and its name as item data. Load passes that
    // name to the history, and SelectTrainer searches for it.
    for (const auto& choice : ProgressFigures::TrainerChoices())
        trainers_->addItem(choice.title, choice.name);
    view_ = new ProgressView(this);
    print_ = new QPushButton(QStringLiteral("&Drucken"), this);
    pdf_ = new QPushButton(QStringLiteral("Als &PDF speichern"), this);
    auto* overview = new QPushButton(QStringLiteral("&Klassen\u00FCbersicht"), this);
    auto* close = new QPushButton(QStringLiteral("&Schlie\u00DFen"), this);

    auto* choosers = new QHBoxLayout;
    auto* learnerLabel = new QLabel(QStringLiteral("&Wer:"), this);
    learnerLabel->setBuddy(learners_);
    auto* trainerLabel = new QLabel(QStringLiteral("&Trainer:"), this);
    trainerLabel->setBuddy(trainers_);
    choosers->addWidget(learnerLabel);
    choosers->addWidget(learners_, 1);
    choosers->addSpacing(16);
    choosers->addWidget(trainerLabel);
    choosers->addWidget(trainers_);
    choosers->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print_);
    buttons->addWidget(pdf_);
    buttons->addWidget(overview);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choosers);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    choosePdfPath = [this] {
        const QString name = QStringLiteral("Fortschritt %1.pdf").arg(Picture().learner);
        return QFileDialog::getSaveFileName(this, QStringLiteral("Als PDF speichern"),
                                            QDir::home().filePath(name),
                                            QStringLiteral("PDF-Dateien (*.pdf)"));
    };
    tell = [this](const QString& text) {
        QMessageBox::information(this, QStringLiteral("Fortschritt"), text);
    };

    // The item tooltip shows the whole name in the open list, while Load sets the closed box's
    // tooltip separately.
    for (const QString& learner : history_.Learners()) {
        learners_->addItem(learner);
        learners_->setItemData(learners_->count() - 1, learner, Qt::ToolTipRole);
    }
    // With one learner or none there is nothing to choose, so the box is disabled.
    learners_->setEnabled(learners_->count() > 1);
    // Connected only after the items are added, so filling the box does not trigger loads. The
    // explicit Load at the end of the constructor loads the first learner.
    connect(learners_, &QComboBox::currentIndexChanged, this, [this] { Load(); });
    connect(trainers_, &QComboBox::currentIndexChanged, this, [this] { Load(); });
    connect(print_, &QPushButton::clicked, this, [this] { PrintClicked(); });
    connect(pdf_, &QPushButton::clicked, this, [this] { SavePdfClicked(); });
    connect(overview, &QPushButton::clicked, this, [this] { OpenClassOverview(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // Example: an available area of 1920x1080 gives min(1728, 1600) = 1600 by min(972, 1000) =
        // 972.
        resize(std::min(room.width() * 9 / 10, 1600), std::min(room.height() * 9 / 10, 1000));
    }
    Load();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::ShowModal(QWidget* parent, const QString& learner) {
    RunHistory history;
    const QString title = QStringLiteral("Fortschritt");
    // The notice is shown before the usability check, so a moved-aside file is reported even when
    // the history then cannot be used.
    if (const QString notice = history.TakeNotice(); !notice.isEmpty())
        QMessageBox::information(parent, title, notice);
    if (!history.Usable()) {
        QMessageBox::information(parent, title, history.Error());
        return;
    }
    // The window and its child overview are locals declared after history, so they are destroyed
    // before the history they reference.
    ProgressWindow window(history, parent);
    if (!learner.isEmpty())
        window.SelectLearner(learner);
    window.exec();
}

QStringList ProgressWindow::Learners() const {
    QStringList names;
    for (int i = 0; i < learners_->count(); ++i)
        names << learners_->itemText(i);
    return names;
}

void ProgressWindow::SelectLearner(const QString& learner) {
    // A learner without runs yet has no entry: the window stays on the one it shows.
    if (const int index = learners_->findText(learner, Qt::MatchExactly); index >= 0)
        learners_->setCurrentIndex(index);
}

void ProgressWindow::SelectTrainer(const QString& trainer) {
    // An unknown name gives findData -1, and the window falls back to the first choice.
    trainers_->setCurrentIndex(std::max(0, trainers_->findData(trainer)));
}

const ProgressPicture& ProgressWindow::Picture() const {
    return view_->Picture();
}

void ProgressWindow::Load() {
    ProgressPicture picture;
    picture.learner = learners_->currentText();
    learners_->setToolTip(picture.learner);
    const QString trainer = trainers_->currentData().toString();
    picture.trainerTitle = trainers_->currentText();
    picture.keyRuns = KeyRuns;
    if (!picture.learner.isEmpty()) {
        RunQuery query;
        query.learner = picture.learner;
        query.trainer = trainer;
        picture.charts = ProgressFigures::ChartsOf(history_.Runs(query));
        // The keyboard's letter totals cover only the last KeyRuns (20) runs, while the charts use
        // every run matching the learner and trainer.
        const auto letters = history_.LetterTotals(picture.learner, trainer, KeyRuns);
        picture.keys = ProgressFigures::KeyRates(letters);
        picture.weakest = ProgressFigures::WeakestLetters(letters);
    }
    // Printing and saving are offered only when the speed chart has points, which an empty history
    // never gives.
    const bool any = !picture.charts.speed.empty();
    print_->setEnabled(any);
    pdf_->setEnabled(any);
    view_->SetPicture(std::move(picture));
}

namespace {
ProgressPrint::PageDrawer PictureDrawer(const ProgressPicture& picture) {
    // The picture is captured by value, so the drawer keeps its own copy. Returning false makes
    // the output a single page.
    return [picture](QPainter& painter, const QRectF& area, int) {
        ProgressPainting::DrawPicture(painter, area, picture);
        return false;
    };
}
} // namespace

QString ProgressWindow::Print() {
    return ProgressPrint::Print(QStringLiteral("Fortschritt"), PictureDrawer(Picture()));
}

QString ProgressWindow::SaveAsPdf(const QString& path) {
    return ProgressPrint::SavePdf(path, QStringLiteral("Fortschritt"), PictureDrawer(Picture()));
}

void ProgressWindow::PrintClicked() {
    if (const QString error = Print(); !error.isEmpty())
        tell(error);
}

void ProgressWindow::SavePdfClicked() {
    const QString path = choosePdfPath();
    if (path.isEmpty())
        return;
    if (const QString error = SaveAsPdf(path); !error.isEmpty())
        tell(error);
}

ClassOverviewWindow* ProgressWindow::OpenClassOverview() {
    // Created once as a child of this window and reused: later clicks only show the same window
    // and raise it.
    if (!overview_) {
        overview_ = new ClassOverviewWindow(history_, this);
    }
    overview_->show();
    overview_->raise();
    return overview_;
}
