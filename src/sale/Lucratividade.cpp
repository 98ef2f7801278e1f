#include "sale/Lucratividade.h"

#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace sale
{

namespace
{

using text::Money;

// n / d rounded to an integer, halves to even (d != 0).
int64_t dividirPar(__int128 n, __int128 d)
{
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    const __int128 dobro = 2 * r;
    if (dobro > d || (dobro == d && (q % 2 != 0)))
        q += 1;
    return int64_t(q);
}

// a / b as currency, four decimals, halves to even; nullopt for b = 0.
std::optional<Money> dividir(Money a, Money b)
{
    if (b.isZero())
        return std::nullopt;
    return Money::fromRaw(dividirPar(__int128(a.raw()) * Money::Scale, b.raw()));
}

const Money Cem = Money::fromUnits(100);

} // namespace

Money percentual(Money x, Money y)
{
    return Money::fromRaw(dividirPar(__int128(x.raw()) * y.raw(), __int128(100) * Money::Scale));
}

CustoProduto CustoProduto::ler(db::Database &db, int codigo)
{
    CustoProduto p;
    const auto r = db.lookupRow(
        QStringLiteral("select CUSTOFIXO, IMPOSTOOUTROS, FINANCEIRO, MARGEM, PIS, COFINS, CUSTOMEDIO, PCUSTO, "
                       "CUSTOCONTAB, DESCONTO, IPI, SUBSTITUICAO, FRETE, DIF_ICMS from PRODUTO where CODIGO = :C"),
        {{"C", codigo}});
    if (!r)
        return p;
    p.encontrado = true;
    p.CUSTOFIXO = r->money(QStringLiteral("CUSTOFIXO"));
    p.IMPOSTOOUTROS = r->money(QStringLiteral("IMPOSTOOUTROS"));
    p.FINANCEIRO = r->money(QStringLiteral("FINANCEIRO"));
    p.MARGEM = r->money(QStringLiteral("MARGEM"));
    p.PIS = r->money(QStringLiteral("PIS"));
    p.COFINS = r->money(QStringLiteral("COFINS"));
    p.CUSTOMEDIO = r->money(QStringLiteral("CUSTOMEDIO"));
    p.Pcusto = r->money(QStringLiteral("PCUSTO"));
    p.CUSTOCONTAB = r->money(QStringLiteral("CUSTOCONTAB"));
    p.Desconto = r->money(QStringLiteral("DESCONTO"));
    p.IPI = r->money(QStringLiteral("IPI"));
    p.SUBSTITUICAO = r->money(QStringLiteral("SUBSTITUICAO"));
    p.Frete = r->money(QStringLiteral("FRETE"));
    p.DIF_ICMS = r->money(QStringLiteral("DIF_ICMS"));
    return p;
}

Lucratividade::Lucratividade(SaleSwitches switches, QString vFormacaoPreco)
    : switches_(std::move(switches)), formacao_(std::move(vFormacaoPreco))
{
}

CustoBase Lucratividade::custoBase(const CustoProduto &p) const
{
    if (p.CUSTOMEDIO > Money())
        return {p.CUSTOMEDIO, false};
    if (switches_.isSim(QStringLiteral("ZUK_LUC_PCONT")))
        return {p.CUSTOCONTAB, true};
    return {p.Pcusto, false};
}

TVRetornoLucrativ Lucratividade::CalcularMargem(const CustoProduto &p, Money Q, Money P, Money D) const
{
    const Money C = custoBase(p).valor;
    Money F = C - percentual(p.Desconto, C) + percentual(p.IPI, C) + percentual(p.SUBSTITUICAO, C) +
              percentual(p.Frete, C) + percentual(p.DIF_ICMS, C);
    if (switches_.isSim(QStringLiteral("CALC_LUCRATIV")))
        F = C;
    const Money T = F + percentual(p.CUSTOFIXO, P) + percentual(p.IMPOSTOOUTROS, P) + percentual(p.FINANCEIRO, P);

    const bool sebrae = formacao_ == QLatin1String("SEBRAE") || formacao_ == QLatin1String("SEBRAE_2");
    const bool comum = formacao_ == QLatin1String("COMUM");
    const Money N = (sebrae || comum) ? P - percentual(D, P) : P;

    TVRetornoLucrativ r;
    Money m;
    if (sebrae) {
        m = percentual(p.MARGEM, P);
        if (const auto R = dividir(T, N))
            r.Lucro_Perc = (Money::fromUnits(1) - *R).times(Cem);
    } else if (comum) {
        const Money V = N - T;
        if (!T.isZero())
            r.Lucro_Perc = Money::fromRaw(dividirPar(__int128(V.raw()) * 100 * Money::Scale, T.raw()));
        m = V;
    }
    r.Lucro_VR = m.times(Q);
    r.Total_VR = Q.times(N);
    return r;
}

TVRetornoLucrativ Lucratividade::CalcularMargem(db::Database &db, int codigo, Money Q, Money P, Money D) const
{
    return CalcularMargem(CustoProduto::ler(db, codigo), Q, P, D);
}

TTotalLucrativ BuscaTotal_Lucrativ(const std::vector<std::pair<QString, QString>> &linhas)
{
    TTotalLucrativ t;
    for (const auto &[total, lucro] : linhas) {
        QString v = total;
        v.remove(QLatin1Char('.'));
        if (v.trimmed().isEmpty())
            continue;
        t.Total_venda += text::toAmount(v);
        t.Total_Lucro += text::toAmount(lucro, text::EmptyText::IsZero);
    }
    return t;
}

CustoSebrae CalcCusto_Sebrae(const CustoProduto &p)
{
    CustoSebrae s;
    s.custo = p.CUSTOMEDIO > Money() ? p.CUSTOMEDIO : p.Pcusto;
    s.desconto = -percentual(p.Desconto, s.custo);
    s.ipi = percentual(p.IPI, s.custo);
    s.substituicao = percentual(p.SUBSTITUICAO, s.custo);
    s.frete = percentual(p.Frete, s.custo);
    s.custoAposFrete = s.custo + s.desconto + s.ipi + s.substituicao + s.frete;
    s.difIcms = percentual(p.DIF_ICMS, s.custo);
    s.custoFinal = s.custoAposFrete + s.difIcms;
    return s;
}

PVendaSebrae CalcPVenda_Sebrae(const CustoProduto &p, Money V, Money custoFinal)
{
    PVendaSebrae s;
    s.fixo = percentual(p.CUSTOFIXO, V);
    s.impostos = percentual(p.IMPOSTOOUTROS, V);
    s.financeiro = percentual(p.FINANCEIRO, V);
    s.pis = percentual(p.PIS, V);
    s.cofins = percentual(p.COFINS, V);
    s.custoTotal = custoFinal + s.fixo + s.impostos + s.financeiro + s.pis + s.cofins;
    return s;
}

CustoDaVenda CalcPorcentagemVenda(db::Database &db, const std::vector<LinhaCusto> &linhas, const QString &metodo)
{
    CustoDaVenda c;
    if (metodo != QLatin1String("SEBRAE") && metodo != QLatin1String("SEBRAE_2"))
        return c;
    c.calculado = true;
    for (const LinhaCusto &l : linhas) {
        if (l.codigo <= 0)
            continue;
        const CustoProduto p = CustoProduto::ler(db, l.codigo);
        const CustoSebrae custo = CalcCusto_Sebrae(p);
        const PVendaSebrae venda = CalcPVenda_Sebrae(p, l.valorUnitario, custo.custoFinal);
        ++c.itens;
        c.valorVenda += (l.valorUnitario * l.quantidade).rounded(4);
        c.custoFinal += (custo.custoFinal * l.quantidade).rounded(4);
        c.custoTotal += (venda.custoTotal * l.quantidade).rounded(4);
    }
    if (c.valorVenda > Money())
        c.percentual = c.custoTotal.toDouble() / c.valorVenda.toDouble() * 100.0;
    return c;
}

} // namespace sale
