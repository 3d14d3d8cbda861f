#pragma once
// The window "Fortschritt": a learner's speed and accuracy over time, the keyboard coloured by
// the error rate of each key and the weakest letters, filtered by trainer; printable and savable
// as PDF. "Klassenübersicht" opens the class overview.
#include "ProgressPainting.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class ProgressView;
class ClassOverviewWindow;
class RunHistory;

class ProgressWindow : public QDialog {
  public:
    // How many of the latest runs the keyboard's error rates come from.
    static constexpr int KeyRuns = 20;

    explicit ProgressWindow(RunHistory& history, QWidget* parent = nullptr);
    ~ProgressWindow() override;
    // Opens the history (telling once when a damaged file was moved aside, or why it cannot be
    // used) and shows the window until it is closed.
    static void ShowModal(QWidget* parent, const QString& learner = {});

    // The learners offered and the one shown; the trainer filter ("" for all).
    QStringList Learners() const;
    void SelectLearner(const QString& learner);
    void SelectTrainer(const QString& trainer);
    const ProgressPicture& Picture() const;

    // Empty when done; otherwise why not (the buttons show it in a message box).
    QString Print();
    QString SaveAsPdf(const QString& path);
    // Opens the class overview (not modal) and returns it.
    ClassOverviewWindow* OpenClassOverview();

    // Seams for tests: the file dialog of "Als PDF speichern" (empty when cancelled) and the
    // message box.
    std::function<QString()> choosePdfPath;
    std::function<void(const QString&)> tell;

  private:
    void Load();
    void PrintClicked();
    void SavePdfClicked();

    RunHistory& history_;
    QComboBox* learners_;
    QComboBox* trainers_;
    ProgressView* view_;
    QPushButton* print_;
    QPushButton* pdf_;
    ClassOverviewWindow* overview_ = nullptr;
};
