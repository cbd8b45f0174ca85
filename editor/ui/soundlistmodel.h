#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace vox {

// The rows of one of the main window's lists, as texts. The list is rebuilt whole after every
// change (setRows), which stays fast for the 510 rows the library can hold.
class SoundListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SoundListModel(QStringList columns, QObject *parent = nullptr);

    void setRows(std::vector<QStringList> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_columns;
    std::vector<QStringList> m_rows;
};

} // namespace vox
