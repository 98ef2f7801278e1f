#include "sale/ProductSearch.h"
#include "platform/db/Database.h"
#include "platform/ini/Windows1252.h"
#include "sale/ProductIndexService.h"
#include <algorithm>

namespace sale
{

namespace
{

// Widths of the columns a typed text is compared with: a longer text cannot be in them, and binding it
// would fail the statement.
constexpr int kTamDescricaoBusca = 60;
constexpr int kTamFabricante = 40;
constexpr int kTamPeca = 20;
constexpr int kTamBarraBusca = 20;

const QString kProdutoAtivo = QStringLiteral("(DESATIVA is null or DESATIVA <> 'SIM')");
// Case and accents do not count; the index IX_PRODUTO_DESCRICAO_CI is on the same expression, so a
// search that starts with the text still reads it by the index.
const QString kDescricaoCI = QStringLiteral("DESCRICAO collate WIN_PTBR");

bool soDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// The typed code as a number padded with zeros to 13 digits (more digits stay as typed, less their
// leading zeros).
QString barra13(const QString &t)
{
    QString s = t;
    while (s.size() > 1 && s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    return s.size() < 13 ? s.rightJustified(13, QLatin1Char('0')) : s;
}

ProductQuery porCodigoOuBarra(const QString &t, ProductQuery q)
{
    if (t.size() < 8) {
        q.por = BuscaPor::Codigo;
        q.where = QStringLiteral("CODIGO = :CODIGO and ") + kProdutoAtivo;
        q.params = {db::Param("CODIGO", db::Value(int32_t(t.toInt())))};
    } else {
        const QString b = barra13(t);
        if (b.size() > kTamBarraBusca)
            return {};
        q.por = BuscaPor::Barra;
        q.where = QStringLiteral("CODIGO in (select codpro from BARRA where codBarra = :BARRA) and ") + kProdutoAtivo;
        q.params = {db::Param("BARRA", db::Value(b))};
    }
    q.orderBy = QStringLiteral("DESCRICAO");
    return q;
}

ProductQuery porDescricao(const QString &t, bool contem)
{
    ProductQuery q;
    if (t.size() > kTamDescricaoBusca)
        return q;
    q.por = BuscaPor::Descricao;
    q.where = kDescricaoCI +
              (contem ? QStringLiteral(" containing :T and ") : QStringLiteral(" starting with :T and ")) +
              kProdutoAtivo;
    q.params = {db::Param("T", db::Value(t.toUpper()))};
    q.contem = contem;
    q.texto = t.toUpper();
    // Starting with: read in the order of the same index, so the first page comes without reading the rest.
    q.orderBy = contem ? QStringLiteral("DESCRICAO") : kDescricaoCI;
    return q;
}

} // namespace

QString verif_codigo_descricao(const QString &texto)
{
    const bool codigo = !texto.isEmpty() && texto.at(0).isDigit() && (texto.size() == 1 || texto.at(1).isDigit());
    return codigo ? QStringLiteral("Codigo") : QStringLiteral("Descricao");
}

QString ProductQuery::sql(int first, int count) const
{
    return QStringLiteral("select %1 from PRODUTO where %2 order by %3 rows %4 to %5")
        .arg(ProductRow::columns(), where, orderBy)
        .arg(first + 1)
        .arg(first + count);
}

ProductQuery pesquisaProduto(const QString &texto, OpcaoPesquisa opcao)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    switch (opcao) {
    case OpcaoPesquisa::Descricao:
        // A code must be wholly digits: "10W40" or "12V" are descriptions.
        if (verif_codigo_descricao(t) == QLatin1String("Codigo") && soDigitos(t))
            return porCodigoOuBarra(t, {});
        return porDescricao(t, true);
    case OpcaoPesquisa::NFabricante: {
        ProductQuery q;
        if (t.size() > kTamFabricante)
            return q;
        q.por = BuscaPor::Fabricante;
        q.where = QStringLiteral("FABRICANTE collate WIN_PTBR containing :T");
        q.contem = true;
        q.params = {db::Param("T", db::Value(t.toUpper()))};
        q.orderBy = QStringLiteral("DESCRICAO");
        return q;
    }
    case OpcaoPesquisa::CodBarra: {
        ProductQuery q;
        if (t.size() > kTamPeca)
            return q;
        q.por = BuscaPor::Peca;
        q.where = QStringLiteral("(NFABRICA containing :T1 or CODPECA containing :T2)");
        q.contem = true;
        q.params = {db::Param("T1", db::Value(t.toUpper())), db::Param("T2", db::Value(t.toUpper()))};
        q.orderBy = QStringLiteral("NFABRICA");
        return q;
    }
    }
    return {};
}

ProductQuery pesquisaProdutoPDV(const QString &texto, const SaleSwitches &switches)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    if (verif_codigo_descricao(t) == QLatin1String("Codigo") && soDigitos(t))
        return porCodigoOuBarra(t, {});
    const bool contem = t.startsWith(QLatin1Char('%')) || switches.isSim(QStringLiteral("ZUK_BUSCA_POS"));
    while (t.startsWith(QLatin1Char('%')))
        t.remove(0, 1);
    t = t.trimmed();
    if (t.isEmpty())
        return {};
    return porDescricao(t, contem);
}

std::vector<ProductRow> buscarPagina(db::Database &db, const ProductQuery &q, int first, int count,
                                     ProductIndexService *indice)
{
    std::vector<ProductRow> rows;
    if (q.vazia() || count <= 0)
        return rows;
    if (indice)
        if (auto r = indice->pagina(db, q, first, count))
            return std::move(*r);
    if (q.contem) {
        // Walking the index to find a rare text reads every row out of table order (most of a second at
        // 100,000 products). Reading the keys in table order finds out, at most in one pass, whether the
        // text is rare; then the page is sorted here and its rows read by their keys. A common text is read
        // in the order of the index, where its matches come soon.
        const int limite = std::max(20 * count, first + count) + 1;
        struct Chave {
            int64_t codigo;
            QByteArray ordem;
            bool nulo;
        };
        std::vector<Chave> chaves;
        auto sonda = db.lookup(QStringLiteral("select first %1 CODIGO, %2 as ORDEM from PRODUTO where %3")
                                   .arg(limite)
                                   .arg(q.orderBy, q.where),
                               q.params);
        while (sonda.next()) {
            const bool nulo = sonda.row().isNull(QStringLiteral("ORDEM"));
            chaves.push_back({sonda.int64(QStringLiteral("CODIGO")),
                              ini::encodeWindows1252(sonda.text(QStringLiteral("ORDEM"))).value_or(QByteArray()),
                              nulo});
        }
        if (int(chaves.size()) < limite) {
            // Firebird's order: nulls first, then the column's Windows-1252 bytes.
            std::stable_sort(chaves.begin(), chaves.end(), [](const Chave &a, const Chave &b) {
                return a.nulo != b.nulo ? a.nulo : a.ordem < b.ordem;
            });
            if (first >= int(chaves.size()))
                return rows;
            const int ate = std::min<int>(int(chaves.size()), first + count);
            std::vector<int64_t> ordem;
            for (int i = first; i < ate; ++i)
                ordem.push_back(chaves[size_t(i)].codigo);
            std::vector<ProductRow> lidas = produtosPorCodigo(db, ordem);
            for (int64_t c : ordem)
                for (ProductRow &p : lidas)
                    if (p.codigo == c) {
                        rows.push_back(std::move(p));
                        break;
                    }
            return rows;
        }
    }
    auto cur = db.lookup(q.sql(first, count), q.params);
    while (cur.next())
        rows.push_back(ProductRow::fromRow(cur.row()));
    return rows;
}

std::vector<ProductRow> produtosPorCodigo(db::Database &db, const std::vector<int64_t> &codigos)
{
    std::vector<ProductRow> lidas;
    if (codigos.empty())
        return lidas;
    QStringList marcas;
    db::Params params;
    for (size_t i = 0; i < codigos.size(); ++i) {
        marcas << QStringLiteral(":K%1").arg(i);
        params.push_back(db::Param(QStringLiteral("K%1").arg(i), db::Value(codigos[i])));
    }
    auto cur = db.lookup(QStringLiteral("select %1 from PRODUTO where CODIGO in (%2)")
                             .arg(ProductRow::columns(), marcas.join(QLatin1Char(','))),
                         params);
    while (cur.next())
        lidas.push_back(ProductRow::fromRow(cur.row()));
    return lidas;
}

std::vector<Similar> BuscarSimilar(db::Database &db, qint64 codigo)
{
    std::vector<Similar> out;
    if (codigo == 0)
        return out;
    const auto grupo = db.lookupRow(QStringLiteral("select first 1 codigo_similar from PRODUTO_SIMILAR where codigo = "
                                                   ":C and codigo_similar is not null"),
                                    {db::Param("C", db::Value(int64_t(codigo)))});
    if (!grupo)
        return out;
    auto cur = db.lookup(
        QStringLiteral("select p.CODIGO, p.DESCRICAO, p.PVENDA, p.DESCMAXPERMITIDO, p.EST1, p.PRECOPROMOCAO_ZUK "
                       "from PRODUTO_SIMILAR s join PRODUTO p on p.CODIGO = s.codigo "
                       "where s.codigo_similar = :G and s.codigo <> :C order by p.DESCRICAO"),
        {db::Param("G", db::Value(int64_t(grupo->int64(QStringLiteral("codigo_similar"))))),
         db::Param("C", db::Value(int64_t(codigo)))});
    while (cur.next()) {
        const db::Row &r = cur.row();
        Similar s;
        s.codigo = r.int64(QStringLiteral("CODIGO"));
        s.descricao = r.text(QStringLiteral("DESCRICAO"));
        s.pvenda = r.money(QStringLiteral("PVENDA"));
        s.descMax = r.money(QStringLiteral("DESCMAXPERMITIDO"));
        const double pv = s.pvenda.toDouble();
        s.pavista = text::Money::fromDouble(pv - pv * s.descMax.toDouble() / 100.0, text::Rounding::HalfEven);
        s.est1 = r.money(QStringLiteral("EST1"));
        s.precoPromocao = r.money(QStringLiteral("PRECOPROMOCAO_ZUK"));
        out.push_back(s);
    }
    return out;
}

QString sqlComecandoCom(const QString &coluna, int max)
{
    // Each column is read in the order of its own index from the first row that starts with the text, so a
    // statement stops after `max` rows however many match (ordered by the description, a text that many
    // references start with would sort them all; an OR of the columns walks the whole description index).
    return QStringLiteral("select %1 from PRODUTO where %2 starting with :T and %3 order by %2 rows %4")
        .arg(ProductRow::columns(), coluna, kProdutoAtivo)
        .arg(max);
}

std::vector<ProductRow> produtosComecandoCom(db::Database &db, const QString &texto,
                                             const std::vector<ColunaPrefixo> &colunas, int max)
{
    std::vector<ProductRow> rows;
    if (texto.isEmpty() || max <= 0)
        return rows;
    for (const ColunaPrefixo &c : colunas) {
        if (texto.size() > c.tamanho || !ini::encodeWindows1252(texto))
            continue;
        auto cur = db.lookup(sqlComecandoCom(c.nome, max), {db::Param("T", db::Value(texto))});
        while (cur.next()) {
            ProductRow p = ProductRow::fromRow(cur.row());
            const bool repetido =
                std::any_of(rows.begin(), rows.end(), [&](const ProductRow &r) { return r.codigo == p.codigo; });
            if (!repetido)
                rows.push_back(std::move(p));
        }
    }
    // By description as the database orders it (its Windows-1252 bytes). A column with more than `max`
    // matches adds its first `max` by that column: the page holds what the typed text finds first.
    auto chave = [](const ProductRow &p) { return ini::encodeWindows1252(p.descricao).value_or(QByteArray()); };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const ProductRow &a, const ProductRow &b) { return chave(a) < chave(b); });
    if (int(rows.size()) > max)
        rows.resize(size_t(max));
    return rows;
}

QString codigoBarraEscolha(db::Database &db, const ProductRow &p)
{
    if (!p.codigoBarra.trimmed().isEmpty())
        return p.codigoBarra.trimmed();
    const auto r =
        db.lookupRow(QStringLiteral("select first 1 codBarra from BARRA where codpro = :C and codBarra is not null and "
                                    "codBarra <> '' order by codBarra"),
                     {db::Param("C", db::Value(int64_t(p.codigo)))});
    return r ? r->text(QStringLiteral("codBarra")).trimmed() : QString();
}

QString avisoCompra(db::Database &db, qint64 codigo)
{
    const auto r = db.lookupRow(QStringLiteral("select first 1 CodP from COMPRAS2 where CodP = :C and estconf is null"),
                                {db::Param("C", db::Value(int64_t(codigo)))});
    return r ? QStringLiteral("PRODUTO JÁ PEDIDO") : QString();
}

} // namespace sale
