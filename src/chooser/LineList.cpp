/*
 * Shows the numbered lines of a file in a list view that wraps from top to bottom, with each grid
 * cell as wide as the viewport divided by the shown columns. SetLines converts the lines from
 * Windows-1252 and puts them in the string model, measures the widest entries in pixels, then
 * rebuilds the grid. Resizes and font changes rebuild the grid the same way. The coverage cache is
 * refreshed before each paint, ahead of the lookups the delegate makes while drawing.
 */
#include "LineList.h"

#include "ChooserRules.h"
#include "LineListDelegate.h"
#include "common/CodePage.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

LineList::LineList(TWAV& sounds, QWidget* parent) : QListView(parent), coverage_(sounds) {
    setModel(&model_);
    // The delegate keeps a reference to coverage_, a member of this view, and is parented to the
    // view so both go together.
    setItemDelegate(new LineListDelegate(coverage_, this));
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setFlow(TopToBottom);
    setWrapping(true);
    setResizeMode(Adjust);
    // Uniform sizes and batched layout let the view skip asking each of thousands of entries for
    // its size.
    setUniformItemSizes(true);
    setLayoutMode(Batched);
    setBatchSize(2000);
    setHorizontalScrollMode(ScrollPerPixel);
    // Runs on the still empty model, so widest_ starts at 0 and the grid uses the default column
    // count.
    UpdateItemHeight();
}

void LineList::SetLines(const std::vector<std::string>& lines) {
    const int count = static_cast<int>(lines.size());
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries << FromWindows1252(NumberedEntry(i, count, lines[static_cast<size_t>(i)]));
    // The column count comes from the line count alone, before the model is filled.
    columns_ = LineListColumns(count);
    // No drawing while the entries change: a half-filled list is never looked up.
    setUpdatesEnabled(false);
    model_.setStringList(entries);
    // MeasureWidest reads the new model, and UpdateGrid needs the resulting widest_, so this order
    // is required.
    MeasureWidest();
    UpdateGrid();
    setUpdatesEnabled(true);
}

void LineList::Clear() {
    // columns_ and widest_ keep their old values until the next SetLines.
    model_.setStringList({});
}

int LineList::Count() const {
    return model_.rowCount();
}

std::string LineList::Entry(int index) const {
    // An out-of-range index gives an invalid model index, whose data is an empty QString.
    return ToWindows1252(model_.index(index).data().toString());
}

std::vector<std::string> LineList::Entries() const {
    std::vector<std::string> out;
    for (const QString& s : model_.stringList())
        out.push_back(ToWindows1252(s));
    return out;
}

int LineList::Selected() const {
    const auto rows = selectionModel()->selectedIndexes();
    // The selection mode is single selection, so at most one row comes back; -1 means nothing is
    // selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void LineList::Select(int index) {
    if (index < 0 || index >= Count())
        return;
    const QModelIndex at = model_.index(index);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

// The longest entries by characters are measured: a few, however long the file.
void LineList::MeasureWidest() {
    // Example: with 10000 entries, partial_sort moves the 24 with the most characters to the front
    // and only those are measured; with 5 entries all 5 are measured; with none, widest_ stays 0.
    constexpr int Measured = 24;
    const QStringList& entries = model_.stringList();
    std::vector<int> longest(static_cast<size_t>(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        longest[static_cast<size_t>(i)] = i;
    const auto measured = std::min<std::ptrdiff_t>(Measured, entries.size());
    std::partial_sort(longest.begin(), longest.begin() + measured, longest.end(),
                      [&](int a, int b) { return entries[a].size() > entries[b].size(); });
    longest.resize(static_cast<size_t>(measured));
    const QFontMetrics metrics(font());
    widest_ = 0;
    for (int i : longest)
        widest_ = std::max(widest_,
                           metrics.horizontalAdvance(entries[i]) + 2 * metrics.averageCharWidth());
}

int LineList::ShownColumns() const {
    return FittingColumns(columns_, widest_, viewport()->width());
}

void LineList::UpdateItemHeight() {
    itemHeight_ = QFontMetrics(font()).boundingRect(QString::fromUtf8("Äg")).height() + 1;
    // The height is at least the font's line height plus 1, even when the "Äg" box is smaller.
    itemHeight_ = std::max(itemHeight_, QFontMetrics(font()).height() + 1);
    MeasureWidest();
    UpdateGrid();
}

void LineList::UpdateGrid() {
    // Example: a viewport 900 pixels wide with 3 shown columns gives cells 300 wide; cells are
    // never narrower than 40 pixels.
    const int width = std::max(40, viewport()->width() / ShownColumns());
    setGridSize(QSize(width, itemHeight_));
}

void LineList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // Runs after the base resize so that the viewport width is already the new one.
    UpdateGrid();
}

void LineList::paintEvent(QPaintEvent* event) {
    coverage_.Refresh();
    QListView::paintEvent(event);
}
