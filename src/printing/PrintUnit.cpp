#include "printing/PrintUnit.h"
#include "platform/db/Database.h"

#include <QStringList>

namespace printing
{

using text::Money;

TipoAcrescimo tipoAcrescimo(const QString &K)
{
    const QString k = K.trimmed();
    if (k == QLatin1String("A"))
        return TipoAcrescimo::Acrescimo;
    if (k == QLatin1String("D"))
        return TipoAcrescimo::Desconto;
    return TipoAcrescimo::Nenhum;
}

QString rotuloDesconto(const QString &K)
{
    return tipoAcrescimo(K) == TipoAcrescimo::Desconto ? QStringLiteral("DESCONTO...:")
                                                       : QStringLiteral("ACRESCIMO..:");
}

Money juroIndice(Money S, std::optional<Money> indice)
{
    if (!indice)
        return Money();
    // The factor goes through its 15-digit text, as the stored rule did, so that 1.025 is 1.025.
    const double bruto = indice->toDouble() / 100.0 + 1.0;
    const double f = QString::number(bruto, 'g', 15).toDouble();
    return S.times(f, text::Rounding::HalfEven) - S;
}

Money valorAVista(const Totais &t)
{
    if (t.usarIndice && t.condPgtp == QLatin1String("A VISTA"))
        return t.S;
    return t.S - t.E;
}

Money totalDevido(RegraTotal regra, const Totais &t)
{
    const TipoAcrescimo k = tipoAcrescimo(t.K);
    const bool acrescimo = k == TipoAcrescimo::Acrescimo;
    const bool desconto = k == TipoAcrescimo::Desconto;
    switch (regra) {
    case RegraTotal::Entrada:
        return acrescimo ? t.S - t.E + t.D : desconto ? t.S - t.E - t.D : t.S - t.E;
    case RegraTotal::Indice:
        return desconto ? t.S - t.E - t.D : t.S - t.E + t.D + t.J;
    case RegraTotal::PrecoAVista: {
        const Money N = valorAVista(t);
        if (acrescimo)
            return N + t.D;
        if (desconto)
            return N - t.D;
        return t.condPgtp == QLatin1String("A VISTA") ? t.S : t.S - t.E;
    }
    case RegraTotal::Linha:
        return acrescimo ? t.L + t.D : desconto ? t.L - t.D : t.L;
    }
    return Money();
}

Totais lerTotais(db::Database &db, int numero)
{
    Totais t;
    const db::Params p{{"N", numero}};
    db.unitOfWork(
        [&](db::Transaction &tx) {
            if (const auto mov = tx.queryRow(QStringLiteral("select CONDPGTP, QTDEPGTO, DESCONTO, DEUPOCONTA, "
                                                            "ACRECDESCONT from MOV where NUMERO = :N"),
                                             p)) {
                t.condPgtp = mov->text(QStringLiteral("CONDPGTP"));
                t.qtdePgto = mov->integer(QStringLiteral("QTDEPGTO"));
                t.D = mov->money(QStringLiteral("DESCONTO"));
                t.E = mov->money(QStringLiteral("DEUPOCONTA"));
                t.K = mov->text(QStringLiteral("ACRECDESCONT"));
            }
            auto itens = tx.query(QStringLiteral("select VALORTOTAL from MOVPROD where NUMERO = :N"), p);
            while (itens.next()) {
                t.S += itens.money(QStringLiteral("VALORTOTAL"));
                ++t.itens;
            }
            const auto emp = tx.queryRow(QStringLiteral("select first 1 USARINDICEFINANCEIRO from EMPRESA"));
            t.usarIndice = emp && emp->text(QStringLiteral("USARINDICEFINANCEIRO")) == QLatin1String("SIM");
            if (t.usarIndice) {
                const auto ind =
                    tx.queryRow(QStringLiteral("select INDICE from INDICE where NPARCELA = :P"), {{"P", t.qtdePgto}});
                t.J = juroIndice(t.S, ind ? std::optional<Money>(ind->money(QStringLiteral("INDICE")))
                                          : std::optional<Money>());
            }
        },
        db::TxKind::ReadCommittedReadOnly);
    t.rotulo = rotuloDesconto(t.K);
    return t;
}

void PrintUnit::fimDespacho()
{
    vItensImpressos = 0;
    totais.S = Money();
    totais.J = Money();
}

PrintUnit &unidade()
{
    static PrintUnit u;
    return u;
}

} // namespace printing
