#include "sale/ProductListModel.h"
#include "platform/db/Database.h"
#include "sale/ProductIndexService.h"
#include <QColor>
#include <QFont>
#include <QPointer>

namespace sale
{

ProductListModel::ProductListModel(QObject *parent) : QAbstractTableModel(parent) {}

ProductListModel::~ProductListModel()
{
    if (worker_) {
        thread_.quit();
        thread_.wait();
    }
}

void ProductListModel::setColunas(std::vector<Coluna> colunas)
{
    beginResetModel();
    colunas_ = std::move(colunas);
    endResetModel();
}

void ProductListModel::setRows(std::vector<ProductRow> rows)
{
    ++gen_;
    *ultima_ = gen_;
    beginResetModel();
    rows_ = std::move(rows);
    query_ = {};
    fim_ = true;
    pendente_ = false;
    primeiraPendente_ = false;
    endResetModel();
}

void ProductListModel::clear()
{
    setRows({});
}

const ProductRow *ProductListModel::produto(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

void ProductListModel::setWorker(std::function<std::unique_ptr<db::Database>()> abrirBanco)
{
    if (worker_ || !abrirBanco)
        return;
    worker_ = new ProductSearchWorker(std::move(abrirBanco), ultima_);
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

void ProductListModel::buscar(const ProductQuery &q)
{
    ++gen_;
    *ultima_ = gen_;
    query_ = q;
    if (q.vazia()) {
        beginResetModel();
        rows_.clear();
        fim_ = true;
        pendente_ = false;
        primeiraPendente_ = false;
        endResetModel();
        emit respondeu(gen_);
        return;
    }
    fim_ = false;
    pedir(0);
}

void ProductListModel::pedir(int first)
{
    pendente_ = true;
    primeiraPendente_ = first == 0;
    const int gen = gen_;
    if (!worker_) {
        std::vector<ProductRow> rows;
        QString erro;
        try {
            rows = buscarPagina(banco_(), query_, first, kPagina, indice_.get());
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
        receber(gen, first, std::move(rows), erro);
        return;
    }
    QPointer<ProductListModel> self(this);
    auto resposta = [self](int g, int f, std::vector<ProductRow> rows, QString erro) {
        // Back on the window thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, g, f, rows = std::move(rows), erro]() mutable {
                if (self)
                    self->receber(g, f, std::move(rows), erro);
            },
            Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        worker_,
        [w = worker_, gen, q = query_, first, indice = indice_, resposta] {
            w->pagina(gen, q, first, kPagina, indice, resposta);
        },
        Qt::QueuedConnection);
}

void ProductListModel::receber(int gen, int first, std::vector<ProductRow> rows, const QString &erro)
{
    if (gen != gen_)
        return; // an older search: a newer one replaces it
    pendente_ = false;
    primeiraPendente_ = false;
    if (!erro.isEmpty()) {
        fim_ = true;
        if (first == 0) {
            beginResetModel();
            rows_.clear();
            endResetModel();
        }
        emit falhou(erro);
        return;
    }
    fim_ = int(rows.size()) < kPagina;
    if (first == 0) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        emit respondeu(gen);
        return;
    }
    if (rows.empty())
        return;
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size()) - 1);
    for (ProductRow &r : rows)
        rows_.push_back(std::move(r));
    endInsertRows();
}

int ProductListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int ProductListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(colunas_.size());
}

QVariant ProductListModel::data(const QModelIndex &index, int role) const
{
    const ProductRow *p = produto(index.row());
    if (!p || index.column() < 0 || index.column() >= int(colunas_.size()))
        return {};
    const Coluna &c = colunas_[size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return c.valor ? c.valor(*p) : QVariant();
    case Qt::ForegroundRole:
        if (vermelho_ && p->est1.toDouble() <= 0)
            return QColor(Qt::red);
        return {};
    case Qt::FontRole:
        if (c.negrito) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant ProductListModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(colunas_.size()))
        return colunas_[size_t(section)].titulo;
    return QAbstractTableModel::headerData(section, o, role);
}

bool ProductListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !fim_ && !pendente_ && !query_.vazia();
}

void ProductListModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        pedir(int(rows_.size()));
}

ProductSearchWorker::ProductSearchWorker(std::function<std::unique_ptr<db::Database>()> abrir,
                                         std::shared_ptr<std::atomic<int>> ultima)
    : abrir_(std::move(abrir)), ultima_(std::move(ultima))
{
}

ProductSearchWorker::~ProductSearchWorker() = default;

void ProductSearchWorker::pagina(int gen, const ProductQuery &q, int first, int count,
                                 std::shared_ptr<ProductIndexService> indice,
                                 std::function<void(int, int, std::vector<ProductRow>, QString)> resposta)
{
    if (gen != ultima_->load())
        return; // typed over: a newer search is queued behind this one
    std::vector<ProductRow> rows;
    QString erro;
    try {
        if (!db_)
            db_ = abrir_();
        rows = buscarPagina(*db_, q, first, count, indice.get());
    } catch (const std::exception &e) {
        erro = QString::fromUtf8(e.what());
        db_.reset(); // a lost attachment is opened again by the next search
    }
    resposta(gen, first, std::move(rows), erro);
}

} // namespace sale
