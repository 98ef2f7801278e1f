#pragma once
// The rows of a product list as a table model: either a list handed over whole (the pop-up list of item
// entry, at most a page of the resolver) or a search read a page at a time as the view scrolls. Searches
// run on a worker thread with its own attachment, so the window never waits for one; each search gets a
// number and an answer for an older number is dropped, so a slow answer never replaces a newer one.
#include "sale/ProductSearch.h"
#include <QAbstractTableModel>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace sale
{

class ProductSearchWorker;
class ProductIndexService;

class ProductListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Coluna {
        QString titulo;
        std::function<QVariant(const ProductRow &)> valor;
        bool negrito = false;
    };
    static constexpr int kPagina = 100;

    explicit ProductListModel(QObject *parent = nullptr);
    ~ProductListModel() override;

    void setColunas(std::vector<Coluna> colunas);
    const std::vector<Coluna> &colunas() const { return colunas_; }
    // Rows drawn in red: stock (EST1) of 0 or less.
    void setVermelhoSemEstoque(bool on) { vermelho_ = on; }

    // A list handed over whole.
    void setRows(std::vector<ProductRow> rows);
    void clear();
    const ProductRow *produto(int row) const;

    // Searches: `banco` gives the window's attachment (searches run at once when no worker is set);
    // `abrirBanco` a new attachment for the worker thread.
    void setBanco(std::function<db::Database &()> banco) { banco_ = std::move(banco); }
    void setWorker(std::function<std::unique_ptr<db::Database>()> abrirBanco);
    // The index that answers the "containing" description searches once it is ready.
    void setIndice(std::shared_ptr<ProductIndexService> indice) { indice_ = std::move(indice); }
    // Replaces the rows with the first page of `q` once it is read; an empty query empties the list.
    void buscar(const ProductQuery &q);
    int geracao() const { return gen_; }
    bool buscando() const { return pendente_; }
    // The rows shown are those of an older search: the first page of the newest one is not in yet.
    bool desatualizada() const { return primeiraPendente_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // The first page of search `geracao` is in.
    void respondeu(int geracao);
    // A search failed: the message for the central handler.
    void falhou(const QString &erro);

private:
    void pedir(int first);
    void receber(int gen, int first, std::vector<ProductRow> rows, const QString &erro);

    std::vector<Coluna> colunas_;
    std::vector<ProductRow> rows_;
    bool vermelho_ = false;
    std::function<db::Database &()> banco_;
    ProductQuery query_;
    int gen_ = 0;
    bool pendente_ = false;
    bool primeiraPendente_ = false;
    bool fim_ = true;
    QThread thread_;
    ProductSearchWorker *worker_ = nullptr;
    std::shared_ptr<ProductIndexService> indice_;
    std::shared_ptr<std::atomic<int>> ultima_ = std::make_shared<std::atomic<int>>(0);
};

// The worker thread's side: its own attachment, one page per request; requests older than the newest
// search are skipped without touching the database.
class ProductSearchWorker : public QObject
{
    Q_OBJECT
public:
    ProductSearchWorker(std::function<std::unique_ptr<db::Database>()> abrir, std::shared_ptr<std::atomic<int>> ultima);
    ~ProductSearchWorker() override;
    void pagina(int gen, const ProductQuery &q, int first, int count, std::shared_ptr<ProductIndexService> indice,
                std::function<void(int, int, std::vector<ProductRow>, QString)> resposta);

private:
    std::function<std::unique_ptr<db::Database>()> abrir_;
    std::unique_ptr<db::Database> db_;
    std::shared_ptr<std::atomic<int>> ultima_;
};

} // namespace sale
