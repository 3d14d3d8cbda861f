#pragma once
// The template table as a Qt model for the panel's grid: one column per field, booleans as
// check boxes, every cell editable. Changes of the table's state go through here so that the
// grid and the navigator follow them.
#include "FormatTemplates.h"

#include <QAbstractTableModel>

class FormatTemplateModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit FormatTemplateModel(FormatTemplates& table, QObject* parent = nullptr);

    FormatTemplates& Table() { return table_; }
    const FormatTemplates& Table() const { return table_; }

    void Replace(std::vector<FormatTemplate> records);
    bool MoveTo(int row);
    bool Edit();
    bool Insert();
    void Delete();
    bool Post();
    void Cancel();
    // Redraws every cell (after the table was changed directly, e.g. by "Einlesen").
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  signals:
    // Current record or edit state changed.
    void StateChanged();

  private:
    void RowChanged(int row);

    FormatTemplates& table_;
};
