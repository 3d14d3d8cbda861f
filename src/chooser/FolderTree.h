#pragma once
// The folder tree of the chooser: the root folder and an optional second root with their
// sub-folders; folders with "." in their name and the keyboard trainer's own sets are left out.
// Each root shows a folder once, under the first path that reaches it.
#include <QTreeWidget>
#include <set>
#include <sys/types.h>
#include <utility>
#include <vector>

class FolderTree : public QTreeWidget {
    Q_OBJECT
  public:
    explicit FolderTree(QWidget* parent = nullptr);

    // A further root: the user's own texts or the class folder's. Shown with its label; one that
    // cannot be reached stays in the tree as a greyed node without sub-folders.
    struct MoreRoot {
        QString folder;
        QString label;
        bool reachable = true;
    };
    // Native folder paths. A missing root leaves the tree as it was; a missing second root
    // is ignored.
    void FillFolderTree(const QString& root, const QString& secondRoot,
                        const std::vector<MoreRoot>& more = {});
    // The native folder of a node (its attached data).
    static QString FolderOf(const QTreeWidgetItem* item);
    // The first node, in tree order, whose folder is folder (letter case ignored).
    QTreeWidgetItem* FindFolder(const QString& folder) const;

    // Folders reached so far, by device and inode.
    using Visited = std::set<std::pair<dev_t, ino_t>>;

  private:
    QTreeWidgetItem* AddTop(const QString& folder);
    void AddSubfolders(const QString& folder, QTreeWidgetItem* parent, Visited& visited);
};
