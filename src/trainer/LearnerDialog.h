#pragma once
// The options' window for learners: add, rename, remove (their runs renamed and removed with
// them), and the switch that weights drill letters by the learner's mistakes.
#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

class LearnerDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LearnerDialog(QWidget* parent = nullptr);

    // What the buttons do once the name is asked for; the German reason when it cannot be done.
    QString Add(const QString& name);
    QString Rename(const QString& from, const QString& to);
    QString Remove(const QString& name);
    QStringList Shown() const;
    QCheckBox* WeightedSwitch() const { return weighted_; }

  private:
    void Fill(const QString& current);
    void Refused(const QString& problem);
    void AskAdd();
    void AskRename();
    void AskRemove();
    QString Selected() const;

    QListWidget* list_;
    QPushButton *add_, *rename_, *remove_;
    QCheckBox* weighted_;
};

// Opens the window over the trainer's window until it is closed.
void RunLearnerDialog();
