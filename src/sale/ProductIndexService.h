#pragma once
// The product index of the "containing" description search, shared by the lists that search: read whole on
// a thread and an attachment of its own (the window never waits for it), then used and kept current by the
// searches. Until it is read, or when it cannot answer, the statement answers: the rows and their order
// are the same either way.
#include "sale/ProductIndex.h"
#include "sale/ProductSearch.h"
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace sale
{

class ProductIndexService
{
public:
    using AbrirBanco = std::function<std::unique_ptr<db::Database>()>;
    ProductIndexService() = default;
    // Ends a read still running and waits for it.
    ~ProductIndexService();
    ProductIndexService(const ProductIndexService &) = delete;
    ProductIndexService &operator=(const ProductIndexService &) = delete;

    // Starts reading the index on its own thread, with the attachment `abrir` makes there. It is read
    // again the same way every few minutes (the older one answering meanwhile), so a product the change
    // column does not show (added with a lower code and no DATAATUALIZACAO) is missing only until then.
    void construir(AbrirBanco abrir);
    // Reads it here, on `db`.
    void construirAgora(db::Database &db);
    // Never waits (a search holding the index does not stop the window).
    bool pronto() const { return pronto_; }
    // Waits for a read started by construir (at most `ms`); answers whether the index is ready.
    bool aguardar(int ms);

    // A page of `q` through the index: the products it finds, read by key and each checked against the
    // index (a product changed or deleted since corrects the index and the page is found again). Nothing
    // when the index cannot answer: not read yet, not a "containing" description search, a text without a
    // Windows-1252 form.
    std::optional<std::vector<ProductRow>> pagina(db::Database &db, const ProductQuery &q, int first, int count);

    // Bytes and products the index holds (0 before it is read).
    size_t memoria() const;
    size_t tamanho() const;

    // Minutes between those reads.
    static constexpr int kMinutosRenovar = 10;

private:
    void ler();
    std::optional<std::vector<ProductRow>> conferida(db::Database &db, const QByteArray &texto, int first, int count);
    mutable std::mutex m_;
    std::unique_ptr<ProductIndex> indice_;
    QString caminho_;     // the database it was read from: another one's searches read their table
    std::mutex leituraM_; // the thread object, started from the window's or a search's thread
    std::thread leitura_;
    AbrirBanco abrir_;
    std::chrono::steady_clock::time_point lidoEm_;
    std::atomic<bool> parar_{false};
    std::atomic<bool> lendo_{false};
    std::atomic<bool> pronto_{false};
};

} // namespace sale
