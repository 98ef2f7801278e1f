#pragma once
// The fixed statements of the data module's named datasets that other windows open as they are. Callers
// append their own "where" and "order by" to the selects and bind every value.
#include <QString>

namespace data::sql
{

// Product search. PCAVISTA, the cash price, is PVENDA less the permitted discount, not rounded.
inline QString IBQueryPesqProdutos()
{
    return QStringLiteral(
        "select CODIGO, DESCRICAO, REF, ESTMEDIO, EST1, PVENDA, PCUSTO, FABRICANTE, NFABRICA, LOCAL, "
        "DATAULTIMACOMPRA, DATAULTIMAVENDA, CODFOR, DESATIVA, NPECA, OBS1, OBS2, OBS3, OBS4, OBS5, OBS6, "
        "DESCMAXPERMITIDO, PVENDA30Dias, ALTDESC, PRECOPROMOCAO_ZUK, DATAPROMO_INI_ZUK, DATAPROMOCAO_ZUK, P_NF, "
        "CODPECA, CODIGOBARRA, PRODUTO_PESADO_BAL, QTDE_PROMO, MARGEMLETRA, TAMANHO, REFERENCIA, IMG_ECOMMERCE, "
        "cast(PVENDA as double precision) - cast(PVENDA as double precision) * "
        "cast(coalesce(DESCMAXPERMITIDO, 0) as double precision) / 100 as PCAVISTA "
        "from PRODUTO");
}

// The same cash price for a row already in hand.
inline double PCAVISTA(double pvenda, double descMaxPermitido)
{
    return pvenda - pvenda * descMaxPermitido / 100.0;
}

// Customer search.
inline QString IBQueryPesqCli()
{
    return QStringLiteral("select CODIGO, NOME, PERFIL, TELEFONE, ENDERECO, CPF, BLOQUEAR, CODLOCAL, OBS, OBS1, OBS2, "
                          "OBS3, OBSBLOQ, RAZSOCIAL from CLIENTES");
}

// Sale operations of the closing.
inline QString IBQueryPesqOpe()
{
    return QStringLiteral("select NREG, OP, DESCRICAO, STATUS, STATUS_NOV_ZUK from FORPGTO_ZUK");
}

inline QString IBQueryVERCAMPOS()
{
    return QStringLiteral("select * from CONTREC");
}
inline QString TBMov()
{
    return QStringLiteral("select * from MOV");
}
inline QString TBForm_Codicao()
{
    return QStringLiteral("select * from FORM_CODICAO");
}
inline QString QNserie()
{
    return QStringLiteral("select * from PROD_SERIE");
}
inline QString TBHistorico()
{
    return QStringLiteral("select * from HISTORIC");
}
inline QString TBFaltas()
{
    return QStringLiteral("select * from FALTAS");
}

// Lines of one open order ticket (bind :COMANDA).
inline QString QItensComanda()
{
    return QStringLiteral("select CODPROD, DESCRICAO, OBS_OPCIONAL, QTDE, VALOR, TOTAL from COMANDA "
                          "where COMANDA = :COMANDA and STATUS = 'ABERTO'");
}

// Generators that the posting of these datasets draws from.
inline constexpr const char *kHistoricGenerator = "HISTORIC_NREG_GEN";
inline constexpr const char *kFaltasGenerator = "FALTAS_NREG_GEN";

} // namespace data::sql
