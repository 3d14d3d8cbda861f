/*
 * A two-column tree widget listing the files of one folder whose extension is accepted, each item
 * keeping its full path and byte size in hidden roles. FileItem's ordering reads those roles, so
 * the size column compares bytes rather than the shown KB text, with ties falling back to the
 * name. A click on any header toggles between name and size order, keeping the current file
 * current.
 */
#include "FileList.h"

#include "ChooserRules.h"
#include "common/CodePage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>

namespace {

constexpr int PathRole = Qt::UserRole, SizeRole = Qt::UserRole + 1;

class FileItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 1) {
            const auto a = data(0, SizeRole).toLongLong(), b = other.data(0, SizeRole).toLongLong();
            if (a != b)
                return a < b;
        }
        return QString::localeAwareCompare(text(0), other.text(0)) < 0;
    }
};

QString SizeText(qint64 bytes) {
    // Rounded up, at least 1: 0 bytes shows "1 KB", 1025 bytes "2 KB".
    return QString("%1 KB").arg(std::max<qint64>(1, (bytes + 1023) / 1024));
}

} // namespace

FileList::FileList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({"Name", QString::fromUtf8("Größe")});
    setRootIsDecorated(false);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setToolTip(QString::fromUtf8(
        "Zur Auswahl mehrerer Dateien beim Anklicken die Strg-Taste festhalten."));
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    sortByColumn(0, Qt::AscendingOrder);
    // Which section was clicked does not matter; each click toggles the key, always ascending.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int) { ToggleSortKey(); });
}

QString FileList::PathOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, PathRole).toString() : QString();
}

void FileList::ShowFolder(const QString& folder) {
    folder_ = folder;
    clear();
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QList<QTreeWidgetItem*> items;
    for (const QFileInfo& info : entries) {
        // The name is checked in Windows-1252, the code page of the chooser's rules.
        if (!IsAcceptedExtension(ToWindows1252(info.fileName()), accepted_))
            continue;
        auto* item = new FileItem;
        item->setText(0, info.fileName());
        item->setText(1, SizeText(info.size()));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, PathRole, info.absoluteFilePath());
        item->setData(0, SizeRole, info.size());
        items << item;
    }
    addTopLevelItems(items);
    // Re-sorted by the current key once all items are in.
    sortItems(sortColumn(), Qt::AscendingOrder);
}

QTreeWidgetItem* FileList::FindPath(const QString& path) const {
    const QString wanted = QDir::cleanPath(path);
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QDir::cleanPath(PathOf(topLevelItem(i))).compare(wanted, Qt::CaseInsensitive) == 0)
            return topLevelItem(i);
    return nullptr;
}

QStringList FileList::SelectedPaths() const {
    QStringList paths;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->isSelected())
            paths << PathOf(topLevelItem(i));
    return paths;
}

void FileList::ToggleSortKey() {
    const QString remembered = PathOf(currentItem());
    QApplication::beep();
    sortByColumn(sortColumn() == 0 ? 1 : 0, Qt::AscendingOrder);
    if (QTreeWidgetItem* item = FindPath(remembered)) {
        setCurrentItem(item);
        scrollToItem(item);
    }
}
