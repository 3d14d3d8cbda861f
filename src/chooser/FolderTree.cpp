/*
 * Fills a tree widget with the folders under one or two roots plus extra labelled roots, each node
 * keeping its full path in FolderRole. AddSubfolders recurses depth-first, leaving out names with
 * a dot, non-folders, folders paired with a ".btx" or ".atx" file, and folders whose device and
 * inode were already reached under the same root. Sorting is off while filling, then FolderItem's
 * order puts nodes with children first. FindFolder searches the filled tree by path.
 */
#include "FolderTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <functional>
#include <sys/stat.h>

namespace {

constexpr int FolderRole = Qt::UserRole;
constexpr int MaxDepth = 32; // a very deep tree must not exhaust the stack

// Nodes with sub-folders first, then by name, case-sensitive and locale-aware.
class FolderItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        const bool mine = childCount() > 0, theirs = other.childCount() > 0;
        if (mine != theirs)
            return mine;
        return QString::localeAwareCompare(text(0), other.text(0)) < 0;
    }
};

QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// False when the folder was reached before: links back up (or two links to one folder) would
// otherwise walk it again and again, exponentially with each level.
bool FirstVisit(const QString& folder, FolderTree::Visited& visited) {
    struct stat info {};
    // A folder that cannot be examined counts as visited and is left out.
    if (stat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    // Device and inode name the folder whatever path leads to it.
    return visited.insert({info.st_dev, info.st_ino}).second;
}

} // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setItemsExpandable(true);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    // Expanded nodes show the open folder.
    connect(this, &QTreeWidget::itemExpanded, this,
            [open](QTreeWidgetItem* item) { item->setIcon(0, open); });
    connect(this, &QTreeWidget::itemCollapsed, this,
            [closed](QTreeWidgetItem* item) { item->setIcon(0, closed); });
}

QString FolderTree::FolderOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, FolderRole).toString() : QString();
}

QTreeWidgetItem* FolderTree::AddTop(const QString& folder) {
    auto* top = new FolderItem(this);
    top->setText(0, QFileInfo(folder).fileName());
    top->setData(0, FolderRole, folder);
    top->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    return top;
}

void FolderTree::FillFolderTree(const QString& root, const QString& secondRoot,
                                const std::vector<MoreRoot>& more) {
    const QString first = WithoutTrailingSlash(root);
    if (first.isEmpty() || !QFileInfo(first).isDir())
        return;
    setSortingEnabled(false);
    clear();
    QTreeWidgetItem* top = AddTop(first);
    Visited visited;
    // Marking the root first keeps a link back to it from being entered.
    FirstVisit(first, visited);
    AddSubfolders(first, top, visited);
    const QString second = WithoutTrailingSlash(secondRoot);
    QTreeWidgetItem* other = nullptr;
    if (!second.isEmpty() && QFileInfo(second).isDir()) {
        other = AddTop(second);
        // Each root has its own visited set, so a folder reachable from two roots appears under
        // both.
        Visited visitedSecond;
        FirstVisit(second, visitedSecond);
        AddSubfolders(second, other, visitedSecond);
    }
    std::vector<QTreeWidgetItem*> added;
    for (const MoreRoot& extra : more) {
        const QString folder = WithoutTrailingSlash(extra.folder);
        const bool usable = extra.reachable && !folder.isEmpty() && QFileInfo(folder).isDir();
        // An unusable extra root gets an empty path and, below, no flags, so it cannot be
        // selected.
        QTreeWidgetItem* node = AddTop(usable ? folder : QString());
        node->setText(0, extra.label);
        if (usable) {
            Visited visitedMore;
            FirstVisit(folder, visitedMore);
            AddSubfolders(folder, node, visitedMore);
            added.push_back(node);
        } else {
            node->setFlags(Qt::NoItemFlags); // shown, not chosen
        }
    }
    // Children are counted before sorting so the order rule sees them.
    sortItems(0, Qt::AscendingOrder);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    top->setExpanded(true);
    if (other)
        other->setExpanded(true);
    for (QTreeWidgetItem* node : added)
        node->setExpanded(true);
}

void FolderTree::AddSubfolders(const QString& folder, QTreeWidgetItem* parent, Visited& visited) {
    int depth = 0;
    // Counts parent and its ancestors, a top node giving 1; recursion stops below 32 levels.
    for (auto* p = parent; p; p = p->parent())
        ++depth;
    if (depth > MaxDepth)
        return;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // Any name with a dot is passed over, folders such as "v1.2" too.
        if (name.contains('.'))
            continue;
        const QString path = folder + "/" + name;
        if (!QFileInfo(path).isDir())
            continue;
        // Folders beside a ".btx" or ".atx" file of the same name are the keyboard trainer's.
        bool own = false;
        for (const QString& other : names)
            if (other.compare(name + ".btx", Qt::CaseInsensitive) == 0 ||
                other.compare(name + ".atx", Qt::CaseInsensitive) == 0)
                own = QFileInfo(folder + "/" + other).isFile() || own;
        // Pairing is checked before FirstVisit, so a paired folder is not marked visited.
        if (own || !FirstVisit(path, visited))
            continue;
        auto* node = new FolderItem(parent);
        node->setText(0, name);
        node->setData(0, FolderRole, path);
        node->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
        AddSubfolders(path, node, visited);
    }
}

QTreeWidgetItem* FolderTree::FindFolder(const QString& folder) const {
    const QString wanted = QDir::cleanPath(WithoutTrailingSlash(folder));
    QTreeWidgetItem* found = nullptr;
    // std::function lets the lambda call itself; the first match in depth-first, top-level order
    // wins.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        if (found)
            return;
        // Compared case-insensitively after cleaning, as FileList::FindPath does.
        if (QDir::cleanPath(FolderOf(item)).compare(wanted, Qt::CaseInsensitive) == 0) {
            found = item;
            return;
        }
        for (int i = 0; i < item->childCount() && !found; ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < topLevelItemCount() && !found; ++i)
        walk(topLevelItem(i));
    return found;
}
