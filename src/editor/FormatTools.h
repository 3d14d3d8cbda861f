#pragma once
// The editor's menu "Formate": the template table with its panel "Richtext-Formate",
// "&Schrift...", "Farben anzeigen" and "Formate einlesen".
#include "FormatTemplates.h"

#include <QFont>
#include <QObject>
#include <functional>
#include <optional>
#include <string>

class FormatTemplateModel;
class QAction;
class QMainWindow;
class QMenu;
class RichEdit;
class TemplatePanel;

class FormatTools : public QObject {
    Q_OBJECT
  public:
    // Creates the panel, docked at the bottom of window and hidden.
    FormatTools(RichEdit* editor, QMainWindow* window);
    ~FormatTools() override;

    // "&Schrift...", "Farben anzeigen" (check item), "Formate einlesen" (check item: the panel).
    void FillMenu(QMenu* formatMenu);
    // Replaces the table with the file's records when the file exists; a damaged file gives
    // what is sound in it and keeps its bytes beside it as "<file>.defekt".
    void LoadTemplates(const std::string& file);
    // Posts a pending edit (an unpostable one is dropped) and replaces the file atomically;
    // a failure is ignored.
    void SaveTemplates(const std::string& file);
    void SetWordColourFile(const std::string& file) { wordColourFile_ = file; }

    // The commands, also reachable from the panel and the menu.
    void ApplyTemplate();
    void ReadTemplate();
    void ShowWordColours(bool show);
    void SelectFont();

    // Asked by SelectFont for a font (QFontDialog unless set otherwise); nullopt = cancelled.
    void SetFontChooser(std::function<std::optional<QFont>(const QFont& preset)> chooser) {
        fontChooser_ = std::move(chooser);
    }
    // The font SelectFont offers: the attributes at the selection.
    QFont SelectionFont() const;

    FormatTemplates& Table() { return table_; }
    FormatTemplateModel* Model() const { return model_; }
    TemplatePanel* Panel() const { return panel_; }
    QAction* FontAction() const { return fontAction_; }
    QAction* ColoursAction() const { return coloursAction_; }
    QAction* PanelAction() const { return panelAction_; }

  private:
    RichEdit* editor_;
    FormatTemplates table_;
    FormatTemplateModel* model_;
    TemplatePanel* panel_;
    QAction* fontAction_;
    QAction* coloursAction_;
    QAction* panelAction_;
    std::string wordColourFile_;
    std::function<std::optional<QFont>(const QFont&)> fontChooser_;
};
