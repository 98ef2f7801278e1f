#include "sale/ProductIndexService.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"
#include <QDateTime>
#include <QElapsedTimer>

namespace sale
{

namespace
{

// Times a page is found again after the rows read by key corrected the index, before the statement answers.
constexpr int kVoltasIndice = 3;

void logIndice(const QString &texto)
{
    data::appendLog(data::logLine(QStringLiteral("PesqProd"), texto, QDateTime::currentDateTime()));
}

} // namespace

ProductIndexService::~ProductIndexService()
{
    parar_ = true;
    std::lock_guard lock(leituraM_);
    if (leitura_.joinable())
        leitura_.join();
}

void ProductIndexService::construir(AbrirBanco abrir)
{
    if (!abrir)
        return;
    {
        std::lock_guard lock(m_);
        abrir_ = std::move(abrir);
    }
    ler();
}

void ProductIndexService::ler()
{
    if (lendo_.exchange(true))
        return;
    std::lock_guard lock(leituraM_);
    if (leitura_.joinable())
        leitura_.join(); // the previous read, over
    leitura_ = std::thread([this, abrir = abrir_] {
        try {
            std::unique_ptr<db::Database> db = abrir();
            const auto inicio = std::chrono::steady_clock::now();
            std::unique_ptr<ProductIndex> indice = ProductIndex::carregar(*db, &parar_);
            if (indice) {
                std::lock_guard lock(m_);
                indice_ = std::move(indice);
                caminho_ = db->path();
                lidoEm_ = inicio;
                pronto_ = true;
            }
        } catch (const std::exception &e) {
            logIndice(QStringLiteral("índice da pesquisa de produtos não lido (a pesquisa lê a tabela): ") +
                      QString::fromUtf8(e.what()));
        }
        lendo_ = false;
    });
}

void ProductIndexService::construirAgora(db::Database &db)
{
    std::unique_ptr<ProductIndex> indice = ProductIndex::carregar(db);
    std::lock_guard lock(m_);
    indice_ = std::move(indice);
    caminho_ = db.path();
    lidoEm_ = std::chrono::steady_clock::now();
    pronto_ = indice_ != nullptr;
}

bool ProductIndexService::aguardar(int ms)
{
    QElapsedTimer t;
    t.start();
    while (lendo_ && !pronto() && t.elapsed() < ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return pronto();
}

size_t ProductIndexService::memoria() const
{
    std::lock_guard lock(m_);
    return indice_ ? indice_->memoria() : 0;
}

size_t ProductIndexService::tamanho() const
{
    std::lock_guard lock(m_);
    return indice_ ? indice_->tamanho() : 0;
}

std::optional<std::vector<ProductRow>> ProductIndexService::pagina(db::Database &db, const ProductQuery &q, int first,
                                                                   int count)
{
    if (!q.contem || q.por != BuscaPor::Descricao || count <= 0 || first < 0)
        return std::nullopt;
    const std::optional<QByteArray> texto = textoDobrado(q.texto);
    if (!texto || texto->isEmpty())
        return std::nullopt;
    std::lock_guard lock(m_);
    if (!indice_ || db.path() != caminho_)
        return std::nullopt;
    if (abrir_ && std::chrono::steady_clock::now() - lidoEm_ > std::chrono::minutes(kMinutosRenovar))
        ler();
    indice_->atualizar(db);
    return conferida(db, *texto, first, count);
}

std::optional<std::vector<ProductRow>> ProductIndexService::conferida(db::Database &db, const QByteArray &texto,
                                                                      int first, int count)
{
    for (int volta = 0; volta < kVoltasIndice; ++volta) {
        const std::vector<int64_t> codigos = indice_->buscar(texto, first, count);
        std::vector<ProductRow> rows;
        if (codigos.empty())
            return rows;
        std::vector<ProductRow> lidas = produtosPorCodigo(db, codigos);
        // Each product as the index has it, or the index corrected and the page found again.
        bool certa = true;
        for (int64_t c : codigos) {
            auto it = std::find_if(lidas.begin(), lidas.end(), [c](const ProductRow &p) { return p.codigo == c; });
            if (it == lidas.end()) {
                indice_->remover(c);
                certa = false;
            } else if (!indice_->confere(c, it->descricao, it->desativa)) {
                indice_->corrigir(c, it->descricao, it->desativa);
                certa = false;
            } else {
                rows.push_back(std::move(*it));
            }
        }
        if (certa)
            return rows;
    }
    return std::nullopt;
}

} // namespace sale
