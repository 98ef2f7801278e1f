#pragma once
// The floating customer list (DBGridCliente) with the highlighted customer's notes below it; customers
// blocked ("BLOQUEADO") are drawn in red.
#include "sale/CustomerSearch.h"
#include <QAbstractTableModel>

class QPlainTextEdit;
class QTableView;

namespace app
{

class ClienteListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<sale::ClienteRow> rows);
    const sale::ClienteRow *cliente(int row) const;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    std::vector<sale::ClienteRow> rows_;
};

} // namespace app
