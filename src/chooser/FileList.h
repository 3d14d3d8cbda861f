#pragma once
// The accepted files of one folder with their sizes, several selectable, sorted by name or size.
#include <QTreeWidget>
#include <string>

class FileList : public QTreeWidget {
    Q_OBJECT
  public:
    explicit FileList(QWidget* parent = nullptr);

    void SetAcceptedExtensions(const std::string& accepted) { accepted_ = accepted; }
    // Lists the accepted files of the native folder, nothing selected.
    void ShowFolder(const QString& folder);
    const QString& Folder() const { return folder_; }
    static QString PathOf(const QTreeWidgetItem* item);
    QTreeWidgetItem* FindPath(const QString& path) const;
    // Full native paths of the selected files, in list order.
    QStringList SelectedPaths() const;
    // Switches the sort key between name and size, keeping the selected file selected.
    void ToggleSortKey();
    int SortKey() const { return sortColumn(); }

  private:
    std::string accepted_ = ".txt;.fin";
    QString folder_;
};
