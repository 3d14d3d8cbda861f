#pragma once
// The dock panel "Richtext-Formate" (Panel_format) at the bottom of the editor window: a record
// navigator, the buttons "Einlesen" and "Zuweisen" and the grid of the template table.
#include <QDockWidget>
#include <array>
#include <functional>

class FormatTemplateModel;
class QAction;
class QPushButton;
class QTableView;

class TemplatePanel : public QDockWidget {
    Q_OBJECT
  public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, Buttons };

    TemplatePanel(FormatTemplateModel* model, QWidget* parent = nullptr);

    QAction* NavigatorAction(Button button) const { return actions_[button]; }
    QPushButton* ReadButton() const { return readButton_; }
    QPushButton* ApplyButton() const { return applyButton_; }
    QTableView* Grid() const { return grid_; }
    // Asked before deleting a record; a message box unless set otherwise.
    void SetConfirmDelete(std::function<bool()> confirm) { confirmDelete_ = std::move(confirm); }
    // Column widths in pixels for the grid's font: the field's width in digits, at least the
    // title's width.
    static int ColumnWidth(int field, const QFontMetrics& metrics);

  signals:
    void ReadRequested();
    void ApplyRequested();

  private:
    void Navigate(Button button);
    void UpdateState();
    void ShowPostRefused();

    FormatTemplateModel* model_;
    std::array<QAction*, Buttons> actions_{};
    QPushButton* readButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QTableView* grid_ = nullptr;
    std::function<bool()> confirmDelete_;
    bool syncing_ = false;
};
