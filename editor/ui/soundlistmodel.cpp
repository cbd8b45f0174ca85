/*
 * Serves texts to a Qt view as a read-only table; setRows swaps all rows inside a model reset,
 * after which the view asks for everything anew.
 */
#include "editor/ui/soundlistmodel.h"

namespace vox {

SoundListModel::SoundListModel(QStringList columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
}

void SoundListModel::setRows(std::vector<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int SoundListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SoundListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant SoundListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // A row shorter than the columns gives empty texts, but the row number itself must be in
    // range.
    return m_rows[static_cast<std::size_t>(index.row())].value(index.column());
}

QVariant SoundListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return m_columns.value(section);
}

} // namespace vox
