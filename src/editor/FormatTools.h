#pragma once
// The format templates and word colours of the editor.
#include <QObject>
#include <string>

class QMainWindow;
class QMenu;
class RichEdit;

class FormatTools : public QObject {
    Q_OBJECT
  public:
    FormatTools(RichEdit* editor, QMainWindow* window);
    void FillMenu(QMenu* formatMenu);
    void LoadTemplates(const std::string& file);
    void SaveTemplates(const std::string& file);
    void SetWordColourFile(const std::string& file);
};
