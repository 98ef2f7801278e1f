#include "app/ClienteLista.h"
#include <QColor>

namespace app
{

void ClienteListModel::setRows(std::vector<sale::ClienteRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

const sale::ClienteRow *ClienteListModel::cliente(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

int ClienteListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ClienteListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 6;
}

QVariant ClienteListModel::data(const QModelIndex &index, int role) const
{
    const sale::ClienteRow *c = cliente(index.row());
    if (!c)
        return {};
    if (role == Qt::ForegroundRole)
        return c->bloqueado() ? QVariant(QColor(Qt::red)) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return c->codigo;
    case 1:
        return c->nome;
    case 2:
        return c->razsocial;
    case 3:
        return c->telefone;
    case 4:
        return c->cpf;
    case 5:
        return c->endereco;
    default:
        return {};
    }
}

QVariant ClienteListModel::headerData(int section, Qt::Orientation o, int role) const
{
    static const char *const titulos[] = {"Código",  "Nome / Nome Fantasia", "Raz. Social/Apelido", "Telefone", "CPF",
                                          "Endereço"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
        return QString::fromUtf8(titulos[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

} // namespace app
