/*
 * Builds the dock: a toolbar with one action per navigator button, the "Einlesen" and "Zuweisen"
 * buttons, a message label and a grid over the template model. Each action goes through Navigate,
 * which calls the matching model method and shows the "Name" message when a move, insert or post
 * returns false. The model's StateChanged and modelReset signals run UpdateState, which enables
 * the actions and moves the grid's current cell to the table's current record. The syncing_ flag
 * keeps that move from going back to the model, while a row change by the user calls MoveTo.
 */
#include "TemplatePanel.h"

#include "ColourSwatchDelegate.h"
#include "FormatTemplateModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One navigator entry: the text shown on the action and its tooltip. kNavigator is indexed by
// Button, so its order must match the enum's.
struct NavigatorButton {
    const char* glyph;
    const char* hint;
};

// Glyphs and hints of the navigator in the order of TemplatePanel::Button.
const NavigatorButton kNavigator[TemplatePanel::Buttons] = {
    {"|\u25C0", "Erster Datensatz"},       {"\u25C0", "Voriger Datensatz"},
    {"\u25B6", "N\u00E4chster Datensatz"}, {"\u25B6|", "Letzter Datensatz"},
    {"+", "Datensatz einf\u00FCgen"},      {"\u2212", "Datensatz l\u00F6schen"},
    {"\u25B2", "Datensatz bearbeiten"},    {"\u2713", "Bearbeitung speichern"},
    {"\u2717", "Bearbeitung abbrechen"},   {"\u21BB", "Daten aktualisieren"}};

// Widths in digits of the grid's columns; 0 takes the field kind's default.
constexpr int kDigits[FormatTemplates::FieldCount] = {12, 20, 5, 0, 0, 0, 0, 6, 0, 5, 5, 50};
// Used when kDigits has 0: Integer fields get 10 digits, fields of any other kind get 5.
constexpr int kIntegerDigits = 10;
constexpr int kBooleanDigits = 5;

} // namespace

// Indexes kDigits without a check, so field must be in [0, FieldCount). Example: with '0' 7 px
// wide, field 0 has 12 digits, giving 84 px; a 40 px title gives max(84, 40) + 8 = 92.
int TemplatePanel::ColumnWidth(int field, const QFontMetrics& metrics) {
    int digits = kDigits[field];
    if (digits == 0)
        digits = FormatTemplates::TypeOf(field) == FormatTemplates::FieldType::Integer
                     ? kIntegerDigits
                     : kBooleanDigits;
    const int title =
        metrics.horizontalAdvance(QString::fromLatin1(FormatTemplates::FieldName(field)));
    return std::max(digits * metrics.horizontalAdvance(QLatin1Char('0')), title) + 8;
}

TemplatePanel::TemplatePanel(FormatTemplateModel* model, QWidget* parent)
    : QDockWidget(QString::fromUtf8("Richtext-Formate"), parent), model_(model) {
    setObjectName(QStringLiteral("Panel_format"));
    // Without DockWidgetClosable the panel cannot be closed, only moved or floated.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    // The default asks a Yes/No question; SetConfirmDelete replaces it, and Navigate treats an
    // empty function as yes.
    confirmDelete_ = [this] {
        return QMessageBox::question(this, windowTitle(),
                                     QString::fromUtf8("Datensatz l\u00F6schen?")) ==
               QMessageBox::Yes;
    };

    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    auto* navigator = new QToolBar(body);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    for (int b = 0; b < Buttons; ++b) {
        QAction* action = navigator->addAction(QString::fromUtf8(kNavigator[b].glyph));
        action->setToolTip(QString::fromUtf8(kNavigator[b].hint));
        // Each action captures its own index b, so actions_ and kNavigator line up with the Button
        // that Navigate receives.
        connect(action, &QAction::triggered, this, [this, b] { Navigate(Button(b)); });
        actions_[b] = action;
    }
    row->addWidget(navigator);
    readButton_ = new QPushButton(QStringLiteral("Einlesen"), body);
    applyButton_ = new QPushButton(QStringLiteral("Zuweisen"), body);
    readButton_->setObjectName(QStringLiteral("Button1"));
    applyButton_->setObjectName(QStringLiteral("Bu_formatzuweisen"));
    row->addWidget(readButton_);
    row->addWidget(applyButton_);
    auto* message = new QLabel(body);
    message->setObjectName(QStringLiteral("postMessage"));
    row->addWidget(message, 1);
    layout->addLayout(row);
    // The panel only re-emits these clicks; reading and applying happen wherever the signals are
    // connected.
    connect(readButton_, &QPushButton::clicked, this, &TemplatePanel::ReadRequested);
    connect(applyButton_, &QPushButton::clicked, this, &TemplatePanel::ApplyRequested);

    grid_ = new QTableView(body);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new ColourSwatchDelegate(FormatTemplates::Color, grid_));
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Widths come from the grid's font at construction; they are not recomputed later.
    for (int field = 0; field < FormatTemplates::FieldCount; ++field)
        grid_->setColumnWidth(field, ColumnWidth(field, grid_->fontMetrics()));
    layout->addWidget(grid_);
    setWidget(body);

    // The grid's current row is the table's current record; a refused post keeps it there.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // UpdateState sets syncing_ while it moves the grid itself; without this check
                // that move would call MoveTo again.
                if (syncing_ || !current.isValid())
                    return;
                if (!model_->MoveTo(current.row()))
                    ShowPostRefused();
            });
    connect(model_, &FormatTemplateModel::StateChanged, this, &TemplatePanel::UpdateState);
    connect(model_, &QAbstractItemModel::modelReset, this, &TemplatePanel::UpdateState);
    // Sets the actions and the grid row for the model's initial state, before any signal arrives.
    UpdateState();
}

void TemplatePanel::ShowPostRefused() {
    findChild<QLabel*>(QStringLiteral("postMessage"))
        ->setText(QString::fromUtf8("Feld 'Name' muss einen Wert haben."));
}

void TemplatePanel::Navigate(Button button) {
    // Each button press first clears the message left by an earlier refusal.
    findChild<QLabel*>(QStringLiteral("postMessage"))->clear();
    FormatTemplates& table = model_->Table();
    // On an empty table last is -1, so Next and Last pass -1 to MoveTo.
    const int last = table.Count() - 1;
    bool ok = true;
    switch (button) {
    case First:
        ok = model_->MoveTo(0);
        break;
    case Prior:
        // Clamped at the first record. Example: current 0 gives MoveTo(0).
        ok = model_->MoveTo(std::max(0, table.Current() - 1));
        break;
    case Next:
        // Example: with 5 records and current 4, min(4, 5) stays at 4.
        ok = model_->MoveTo(std::min(last, table.Current() + 1));
        break;
    case Last:
        ok = model_->MoveTo(last);
        break;
    case Insert:
        ok = model_->Insert();
        break;
    case Delete:
        // The result of Delete does not set ok, so a delete never shows the Name message.
        if (table.Count() > 0 && (!confirmDelete_ || confirmDelete_()))
            model_->Delete();
        break;
    case Edit:
        model_->Edit();
        break;
    case Post:
        ok = model_->Post();
        break;
    case Cancel:
        model_->Cancel();
        break;
    case Refresh:
        model_->Refresh();
        break;
    // Buttons is the count of actions, not a button; this case only keeps the switch complete.
    case Buttons:
        break;
    }
    if (!ok)
        ShowPostRefused();
    // Focus goes back to the grid so that typing continues in the table.
    grid_->setFocus();
}

void TemplatePanel::UpdateState() {
    const FormatTemplates& table = model_->Table();
    const int current = table.Current(), count = table.Count();
    const bool browsing = table.CurrentState() == FormatTemplates::State::Browse;
    actions_[First]->setEnabled(current > 0);
    actions_[Prior]->setEnabled(current > 0);
    // Example: with count 3 and current 2 there is no later record, so Next and Last are disabled.
    actions_[Next]->setEnabled(current >= 0 && current < count - 1);
    actions_[Last]->setEnabled(current >= 0 && current < count - 1);
    actions_[Insert]->setEnabled(true);
    actions_[Delete]->setEnabled(count > 0);
    // Edit needs Browse state and a record; Post and Cancel are enabled only outside Browse.
    actions_[Edit]->setEnabled(browsing && count > 0);
    actions_[Post]->setEnabled(!browsing);
    actions_[Cancel]->setEnabled(!browsing);
    actions_[Refresh]->setEnabled(true);
    if (current >= 0 && grid_->currentIndex().row() != current) {
        syncing_ = true;
        // Keeps the user's column; with no current index the column is -1, so it falls back to 0.
        const int column = std::max(0, grid_->currentIndex().column());
        grid_->setCurrentIndex(model_->index(current, column));
        syncing_ = false;
    }
}
