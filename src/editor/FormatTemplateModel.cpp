/*
 * Puts the template table on the Qt item model interface, so the panel's grid and navigator can
 * show and edit it. Every command runs the table operation between the begin/end or dataChanged
 * notices its effect needs, then emits StateChanged. Cells read through the table's Record, which
 * shows the edit buffer for the current row. Writes from the grid go through setData, which first
 * moves to the row and thereby posts any pending edit on another row.
 */
#include "FormatTemplateModel.h"

#include "CodePage.h"

FormatTemplateModel::FormatTemplateModel(FormatTemplates& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

void FormatTemplateModel::Replace(std::vector<FormatTemplate> records) {
    // The whole record list is swapped, so views must drop every index they hold.
    beginResetModel();
    table_.Replace(std::move(records));
    endResetModel();
    emit StateChanged();
}

bool FormatTemplateModel::MoveTo(int row) {
    const int old = table_.Current();
    const bool moved = table_.MoveTo(row);
    // The old row showed the edit buffer while editing; after a post it shows the stored record
    // and must be redrawn. This runs and StateChanged is emitted even when the move fails.
    RowChanged(old);
    emit StateChanged();
    return moved;
}

bool FormatTemplateModel::Edit() {
    const bool editing = table_.Edit();
    emit StateChanged();
    return editing;
}

bool FormatTemplateModel::Insert() {
    const int old = table_.Current();
    // A pending edit on the current row is posted first; a failed post (e.g. an empty "Name")
    // leaves the table and the rows as they were.
    if (old >= 0 && !table_.Post()) {
        emit StateChanged();
        return false;
    }
    RowChanged(old);
    // Same row the table inserts at: before the current record, or row 0 in an empty table.
    const int at = old < 0 ? 0 : old;
    beginInsertRows({}, at, at);
    table_.Insert();
    endInsertRows();
    emit StateChanged();
    return true;
}

void FormatTemplateModel::Delete() {
    const int row = table_.Current();
    // Nothing to delete; no signal is emitted either.
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    table_.Delete();
    endRemoveRows();
    emit StateChanged();
}

bool FormatTemplateModel::Post() {
    const bool posted = table_.Post();
    RowChanged(table_.Current());
    emit StateChanged();
    return posted;
}

void FormatTemplateModel::Cancel() {
    const int row = table_.Current();
    // An inserted record exists as a row only until it is posted, so cancelling it removes the
    // row; cancelling an edit only discards the buffer, and the row shows the stored values again.
    if (table_.CurrentState() == FormatTemplates::State::Insert) {
        beginRemoveRows({}, row, row);
        table_.Cancel();
        endRemoveRows();
    } else {
        table_.Cancel();
        RowChanged(row);
    }
    emit StateChanged();
}

void FormatTemplateModel::Refresh() {
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit StateChanged();
}

void FormatTemplateModel::RowChanged(int row) {
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int FormatTemplateModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.Count();
}

int FormatTemplateModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : FormatTemplates::FieldCount;
}

QVariant FormatTemplateModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const FormatTemplate& record = table_.Record(index.row());
    const int field = index.column();
    const bool boolean = FormatTemplates::TypeOf(field) == FormatTemplates::FieldType::Boolean;
    // Boolean fields show only the check box: DisplayRole gives them nothing, but EditRole still
    // gives "True"/"False" text.
    if (role == Qt::CheckStateRole && boolean)
        return FormatTemplates::Text(record, field) == "True" ? Qt::Checked : Qt::Unchecked;
    if ((role == Qt::DisplayRole && !boolean) || role == Qt::EditRole)
        return FromWindows1252(FormatTemplates::Text(record, field));
    if (role == Qt::UserRole) // the colour number for the swatch, null when there is none
        return field == FormatTemplates::Color && record.color ? QVariant(*record.color)
                                                               : QVariant();
    return {};
}

bool FormatTemplateModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    const int field = index.column();
    std::string text;
    // A check box becomes the text SetText takes for booleans, so both roles share one parse path.
    if (role == Qt::CheckStateRole)
        text = value.toInt() == Qt::Checked ? "True" : "False";
    else if (role == Qt::EditRole)
        text = ToWindows1252(value.toString());
    else
        return false;
    // Moving posts a pending edit on another row; if that post fails, the new value is rejected
    // and nothing changes.
    if (index.row() != table_.Current() && !MoveTo(index.row()))
        return false;
    // Editable enters edit mode if needed; the change lives in the buffer until Post.
    FormatTemplate* record = table_.Editable();
    // A value SetText refuses (e.g. "12a" for an integer field) leaves the buffer as it was;
    // StateChanged is still emitted because Editable may have just started editing.
    if (!record || !FormatTemplates::SetText(*record, field, text)) {
        emit StateChanged();
        return false;
    }
    RowChanged(index.row());
    emit StateChanged();
    return true;
}

Qt::ItemFlags FormatTemplateModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Boolean cells are toggled through their check box and are never opened in an editor; all
    // other cells are.
    if (FormatTemplates::TypeOf(index.column()) == FormatTemplates::FieldType::Boolean)
        flags |= Qt::ItemIsUserCheckable;
    else
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant FormatTemplateModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Rows get no header text.
    if (orientation == Qt::Horizontal)
        return QString::fromLatin1(FormatTemplates::FieldName(section));
    return {};
}
