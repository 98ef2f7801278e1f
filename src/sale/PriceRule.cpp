#include "sale/PriceRule.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "sale/ItemTotals.h"
#include "sale/ProductLookups.h"
#include <QLocale>
#include <stdexcept>

namespace sale
{

namespace
{

const QString kSim = QStringLiteral("SIM");

QString dateText(const QDate &d)
{
    return d.isValid() ? text::formatDate(d) : QString();
}

QString valueText(const db::Value &v)
{
    struct Visitor {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(const QString &s) const { return s; }
        QString operator()(int32_t i) const { return QString::number(i); }
        QString operator()(int64_t i) const { return QString::number(i); }
        QString operator()(text::Money m) const { return text::formatGeneral(m.toDouble()); }
        QString operator()(double d) const { return text::formatGeneral(d); }
        QString operator()(const QDate &d) const { return text::formatDate(d); }
        QString operator()(const QTime &t) const { return text::formatTime(t); }
        QString operator()(const QDateTime &t) const { return text::formatDateTime(t); }
    };
    return std::visit(Visitor{}, v);
}

} // namespace

qint64 PriceRule::codigoProduto(const QString &codigo)
{
    return text::toInteger(codigo.trimmed());
}

bool PriceRule::promocaoVigente(const QDate &ini, const QDate &fim, const QDate &hoje)
{
    if (!ini.isValid())
        return true;
    const QDate ate = fim.isValid() ? fim : hoje.addDays(1);
    return hoje >= ini && hoje <= ate;
}

std::optional<ProductRow> PriceRule::produto(qint64 codigo)
{
    static const QString sql = lookup::porCodigo(true);
    const auto row = db_.lookupOne(sql, {{"CODIGO", db::Value(int64_t(codigo))}});
    if (!row)
        return std::nullopt;
    return ProductRow::fromLookupRow(*row);
}

std::optional<text::Money> PriceRule::precoAuxiliar(const QString &codigo)
{
    // A failure here (a code too long for the column, say) only means "not an auxiliary code".
    try {
        static const QString sql = lookup::precoAuxiliar();
        const auto row = db_.lookupRow(sql, {{"COD", codigo.trimmed().toUpper()}});
        if (row)
            return row->money(QStringLiteral("PREC_VENDA"));
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

PriceResult PriceRule::BuscarPV(const QString &vcodigo, const QString &vqtde, const SaleSettings &s)
{
    PriceResult r;
    if (vcodigo.trimmed().isEmpty())
        return r;
    // A product code written as the product's number: its row brings the auxiliary price of that code along.
    const QString codigo = vcodigo.trimmed();
    std::optional<ProductRow> p;
    bool lido = false;
    if (const auto n = text::parseInteger(codigo); n && QString::number(*n) == codigo) {
        p = produto(*n);
        lido = true;
        if (p)
            return BuscarPV(*p, vqtde, s);
    }
    if (s.switches.isSim(QStringLiteral("HABIL_TABELA_PRECO"))) {
        if (const auto aux = precoAuxiliar(vcodigo)) {
            r.preco = *aux;
            r.origem = PriceSource::Auxiliary;
            return r;
        }
    }
    if (!lido)
        p = produto(codigoProduto(vcodigo));
    return precoDoProduto(p ? &*p : nullptr, vqtde, s);
}

PriceResult PriceRule::BuscarPV(const ProductRow &produto, const QString &vqtde, const SaleSettings &s)
{
    if (s.switches.isSim(QStringLiteral("HABIL_TABELA_PRECO"))) {
        // The product's own code may also be an auxiliary price code: that price comes first.
        const auto aux = produto.extras ? produto.precoAuxiliarCodigo : precoAuxiliar(QString::number(produto.codigo));
        if (aux) {
            PriceResult r;
            r.preco = *aux;
            r.origem = PriceSource::Auxiliary;
            return r;
        }
    }
    return precoDoProduto(&produto, vqtde, s);
}

PriceResult PriceRule::precoDoProduto(const ProductRow *found, const QString &vqtde, const SaleSettings &s)
{
    PriceResult r;
    const SaleSwitches &sw = s.switches;
    static const ProductRow nenhum;
    const ProductRow &p = found ? *found : nenhum;
    r.produtoPesado = p.produtoPesado;

    const QString &tipo = s.tipoVenda;
    const bool aVista = tipo == QLatin1String("A Vista");
    const bool calcVista = sw.isSim(QStringLiteral("CALC_PVISTA_DEC"));
    // The price of the sale type when no promotion applies.
    const bool cash = aVista && calcVista;
    const text::Money precoTipo = cash ? p.precoAVista() : p.pvenda;
    const PriceSource origemTipo = cash ? PriceSource::CashPrice : PriceSource::List;
    if (aVista)
        r.precoUnit = precoTipo.toDouble();
    r.promocaoAplicada = QStringLiteral("N");

    text::Money preco;
    PriceSource origem = PriceSource::List;
    const bool comPromocao =
        aVista || tipo.isEmpty() || tipo == QStringLiteral("Cartão") || tipo == QLatin1String("Atacado");
    if (!comPromocao) {
        preco = p.pvenda;
    } else {
        r.dataPromoIni = dateText(p.dataPromoIni);
        r.dataPromoFim = dateText(p.dataPromoFim);
        if (tipo == QLatin1String("Atacado") && p.pNF > text::Money()) {
            preco = p.pNF;
            origem = PriceSource::Wholesale;
        } else {
            const QDate hoje = s.today();
            if (!p.dataPromoFim.isValid())
                r.dataPromoFim = text::formatDate(hoje.addDays(1));
            preco = precoTipo;
            origem = origemTipo;
            if (p.precoPromocao > text::Money() && promocaoVigente(p.dataPromoIni, p.dataPromoFim, hoje)) {
                const double q = vqtde.trimmed().isEmpty() ? 0 : lerDigitadoOuErro(vqtde);
                bool aplica = true;
                if (p.qtdePromo)
                    aplica = sw.isNao(QStringLiteral("PV_PROMO_QTDE")) ? q >= *p.qtdePromo : q <= *p.qtdePromo;
                if (aplica) {
                    preco = p.precoPromocao;
                    origem = PriceSource::Promotion;
                    r.limparDesconto = true;
                    r.promocaoAplicada = QStringLiteral("S");
                } else {
                    r.precoUnit = precoTipo.toDouble();
                    preco = text::Money::fromDouble(*r.precoUnit, text::Rounding::HalfEven);
                    r.promocaoRecusadaPelaQtde = true;
                }
            }
        }
    }

    if (s.transPCusto == kSim && tipo == QStringLiteral("Transferência")) {
        preco = s.transPCustoTipo == QLatin1String("PCUSTO") ? p.pcusto : p.custocontab;
        origem = PriceSource::TransferCost;
    }
    r.preco = preco;
    r.origem = found ? origem : PriceSource::NotFound;
    return r;
}

QString PriceRule::Buscar_PVENDA(const QString &codigo)
{
    text::Money pv;
    if (!codigo.trimmed().isEmpty()) {
        const auto row = db_.lookupRow(QStringLiteral("select PVENDA from PRODUTO where CODIGO = :CODIGO"),
                                       {{"CODIGO", db::Value(int64_t(codigoProduto(codigo)))}});
        if (row)
            pv = row->money(QStringLiteral("PVENDA"));
    }
    return text::formatFloat(u"####0.00", pv);
}

const QStringList &PriceRule::resultColumns()
{
    static const QStringList cols = {
        QStringLiteral("DESCRICAO"),
        QStringLiteral("REF"),
        QStringLiteral("REFERENCIA"),
        QStringLiteral("ESTMEDIO"),
        QStringLiteral("EST1"),
        QStringLiteral("PVENDA"),
        QStringLiteral("PCUSTO"),
        QStringLiteral("CUSTOCONTAB"),
        QStringLiteral("P_NF"),
        QStringLiteral("DESCMAXPERMITIDO"),
        QStringLiteral("PRECOPROMOCAO_ZUK"),
        QStringLiteral("DATAPROMO_INI_ZUK"),
        QStringLiteral("DATAPROMOCAO_ZUK"),
        QStringLiteral("QTDE_PROMO"),
        QStringLiteral("CODIGOBARRA"),
        QStringLiteral("PRODUTO_PESADO_BAL"),
        QStringLiteral("DESATIVA"),
        QStringLiteral("ALTDESC"),
        QStringLiteral("VENDER_NEGATIVO"),
        QStringLiteral("GRUPO"),
        QStringLiteral("NFABRICA"),
    };
    return cols;
}

QString PriceRule::Buscar_Result_Parametro(const QString &coluna, const QString &codigo)
{
    // The column name becomes part of the statement: only names of this fixed list are taken.
    const QString col = coluna.trimmed().toUpper();
    if (!resultColumns().contains(col))
        throw std::invalid_argument("Buscar_Result_Parametro: column not allowed");
    if (codigo.trimmed().isEmpty())
        return {};
    const auto row = db_.lookupRow(QStringLiteral("select %1 from PRODUTO where CODIGO = :CODIGO").arg(col),
                                   {{"CODIGO", db::Value(int64_t(codigoProduto(codigo)))}});
    return row ? valueText(row->valueAt(0)) : QString();
}

DescontoPermitido PriceRule::Buscar_DescPermit(const QString &codigo, const QString &codCliente, const SaleSettings &s)
{
    if (s.switches.isSim(QStringLiteral("HB_TAB_DESC")))
        return {BuscarDescontocliente(codCliente, codigo), true};
    if (codigo.trimmed().isEmpty())
        return {};
    const auto row = db_.lookupRow(QStringLiteral("select DESCMAXPERMITIDO from PRODUTO where CODIGO = :CODIGO"),
                                   {{"CODIGO", db::Value(int64_t(codigoProduto(codigo)))}});
    return {row ? row->money(QStringLiteral("DESCMAXPERMITIDO")) : text::Money(), false};
}

text::Money PriceRule::BuscarDescontocliente(const QString &cod_cliente, const QString &cod_produto)
{
    if (cod_cliente.trimmed().isEmpty() || cod_produto.trimmed().isEmpty())
        return {};
    try {
        const auto row = db_.lookupRow(
            QStringLiteral("select first 1 t.perc_desc from TABELA_PRECO t join GRUPO g on g.codigo = t.id_grupo "
                           "join PRODUTO p on p.GRUPO = t.id_grupo where t.id_cliente = :CLI and p.CODIGO = :PROD"),
            {{"CLI", db::Value(int64_t(text::toInteger(cod_cliente.trimmed())))},
             {"PROD", db::Value(int64_t(codigoProduto(cod_produto)))}});
        return row ? row->money(QStringLiteral("PERC_DESC")) : text::Money();
    } catch (const std::exception &) {
        return {};
    }
}

bool PriceRule::Verificar_Desconto_Grupo(const QString &codigo, const QString &desconto)
{
    QString d = desconto.trimmed();
    if (d.isEmpty())
        return true;
    d.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double perc = QLocale::c().toDouble(d, &ok);
    if (!ok)
        return false;
    try {
        const auto row = db_.lookupRow(
            QStringLiteral("select first 1 1 as ACHOU from GRUPO_TABELA gt join PRODUTO p on p.GRUPO = gt.cod_grupo "
                           "where p.CODIGO = :COD and gt.perc_desconto = :PERC"),
            {{"COD", db::Value(int64_t(codigoProduto(codigo)))}, {"PERC", db::Value(text::Money::fromDouble(perc))}});
        return row.has_value();
    } catch (const std::exception &) {
        return false;
    }
}

text::Money PriceRule::Buscar_EstMedio(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    const auto row = db_.lookupRow(QStringLiteral("select EST1 as EstMedio from PRODUTO where CODIGO = :CODIGO"),
                                   {{"CODIGO", db::Value(int64_t(codigoProduto(codigo)))}});
    return row ? row->money(QStringLiteral("ESTMEDIO")) : text::Money();
}

QString PriceRule::Bloque_pelo_Produto(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    const auto row = db_.lookupRow(QStringLiteral("select VENDER_NEGATIVO from PRODUTO where CODIGO = :CODIGO"),
                                   {{"CODIGO", db::Value(int64_t(codigoProduto(codigo)))}});
    return row ? row->text(QStringLiteral("VENDER_NEGATIVO")) : QString();
}

QString PriceRule::Verificar_se_temComp(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("N");
    static const QString sql = lookup::kit();
    const auto row = db_.lookupRow(sql, {{"COD", db::Value(int64_t(codigoProduto(codigo)))}});
    return row ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace sale
