#include "sale/ProductRow.h"
#include "platform/db/Cursor.h"

namespace sale
{

text::Money ProductRow::precoAVista() const
{
    const double pv = pvenda.toDouble();
    return text::Money::fromDouble(pv - pv * descMaxPermitido.toDouble() / 100.0, text::Rounding::HalfEven);
}

QString ProductRow::columns()
{
    return QStringLiteral(
        "CODIGO, DESCRICAO, REF, ESTMEDIO, EST1, PVENDA, PCUSTO, CUSTOCONTAB, FABRICANTE, NFABRICA, LOCAL, "
        "DATAULTIMACOMPRA, DATAULTIMAVENDA, CODFOR, PVENDA30Dias, CODPECA, DESATIVA, NPECA, OBS1, OBS2, OBS3, "
        "OBS4, OBS5, OBS6, DESCMAXPERMITIDO, ALTDESC, PRECOPROMOCAO_ZUK, DATAPROMO_INI_ZUK, DATAPROMOCAO_ZUK, "
        "P_NF, CODIGOBARRA, PRODUTO_PESADO_BAL, QTDE_PROMO, MARGEMLETRA, TAMANHO, REFERENCIA, IMG_ECOMMERCE, "
        "VENDER_NEGATIVO, GRUPO");
}

ProductRow ProductRow::fromRow(const db::Row &r)
{
    ProductRow p;
    p.codigo = r.int64(QStringLiteral("CODIGO"));
    p.descricao = r.text(QStringLiteral("DESCRICAO"));
    p.ref = r.text(QStringLiteral("REF"));
    p.referencia = r.text(QStringLiteral("REFERENCIA"));
    p.nfabrica = r.text(QStringLiteral("NFABRICA"));
    p.estmedio = r.money(QStringLiteral("ESTMEDIO"));
    p.est1 = r.money(QStringLiteral("EST1"));
    p.pvenda = r.money(QStringLiteral("PVENDA"));
    p.pcusto = r.money(QStringLiteral("PCUSTO"));
    p.custocontab = r.money(QStringLiteral("CUSTOCONTAB"));
    p.pNF = r.money(QStringLiteral("P_NF"));
    p.descMaxPermitido = r.money(QStringLiteral("DESCMAXPERMITIDO"));
    p.precoPromocao = r.money(QStringLiteral("PRECOPROMOCAO_ZUK"));
    p.dataPromoIni = r.date(QStringLiteral("DATAPROMO_INI_ZUK"));
    p.dataPromoFim = r.date(QStringLiteral("DATAPROMOCAO_ZUK"));
    if (!r.isNull(QStringLiteral("QTDE_PROMO")))
        p.qtdePromo = r.number(QStringLiteral("QTDE_PROMO"));
    p.codigoBarra = r.text(QStringLiteral("CODIGOBARRA"));
    p.produtoPesado = r.text(QStringLiteral("PRODUTO_PESADO_BAL"));
    p.desativa = r.text(QStringLiteral("DESATIVA"));
    p.altDesc = r.text(QStringLiteral("ALTDESC"));
    p.venderNegativo = r.text(QStringLiteral("VENDER_NEGATIVO"));
    p.grupo = r.int64(QStringLiteral("GRUPO"));
    p.fabricante = r.text(QStringLiteral("FABRICANTE"));
    p.local = r.text(QStringLiteral("LOCAL"));
    p.codpeca = r.text(QStringLiteral("CODPECA"));
    p.npeca = r.text(QStringLiteral("NPECA"));
    static const QString obs[4] = {QStringLiteral("OBS1"), QStringLiteral("OBS2"), QStringLiteral("OBS3"),
                                   QStringLiteral("OBS4")};
    for (int i = 0; i < 4; ++i)
        p.obs[i] = r.text(obs[i]);
    p.imgEcommerce = r.text(QStringLiteral("IMG_ECOMMERCE"));
    p.pvenda30Dias = r.money(QStringLiteral("PVENDA30Dias"));
    p.dataUltimaCompra = r.date(QStringLiteral("DATAULTIMACOMPRA"));
    p.dataUltimaVenda = r.date(QStringLiteral("DATAULTIMAVENDA"));
    return p;
}

ProductRow ProductRow::fromLookupRow(const db::Row &r)
{
    ProductRow p = fromRow(r);
    p.extras = true;
    if (!r.isNull(QStringLiteral("PRECO_AUX_CODIGO")))
        p.precoAuxiliarCodigo = r.money(QStringLiteral("PRECO_AUX_CODIGO"));
    p.kit = !r.isNull(QStringLiteral("TEM_KIT"));
    p.temSerie = !r.isNull(QStringLiteral("TEM_SERIE"));
    return p;
}

} // namespace sale
