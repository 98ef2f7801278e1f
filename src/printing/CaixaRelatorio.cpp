#include "printing/CaixaRelatorio.h"
#include "common/cps.h"
#include "platform/print/MatrixReport.h"
#include "platform/text/Format.h"

namespace printing
{

namespace
{

const QString Igual42 = QString(42, QLatin1Char('='));

QString rotuloCondicao(const QString &descricao)
{
    return (descricao + QStringLiteral("...............")).left(15);
}

QString historico(const MovimentoCaixa &m)
{
    return QStringLiteral("-") + m.historico.left(30);
}

// Header lines 1 to 8 of both text layouts.
void cabecalhoTexto(QStringList &l, const QString &tipo, const CabecalhoCaixa &c)
{
    l << QStringLiteral("Data da impressão:") + text::formatDate(c.impressao.date()) + QStringLiteral("  ") +
             text::formatTime(c.impressao.time());
    l << QStringLiteral("Data do Movimento:  ") + text::formatDateDots(c.movimento);
    l << c.nomeFantasia;
    l << c.endereco + QStringLiteral(",Tel:") + c.telefone;
    l << (tipo == QLatin1String("Z") ? QStringLiteral("                FECHAMENTO DE CAIXA")
                                     : QStringLiteral("                      RESUMO"));
    l << Igual42;
    l << QStringLiteral("Caixa...: ") + c.nCaixa;
    l << QStringLiteral("Funcion.: ") + c.codFunc + QStringLiteral(" - ") + c.nomeFunc;
}

void supriSangTexto(QStringList &l, const QString &tipo, Money sup, Money san,
                    const std::vector<MovimentoCaixa> &suprimentos, const std::vector<MovimentoCaixa> &sangrias,
                    QStringView mascara)
{
    const bool detalhe = tipo == QLatin1String("XD");
    l << QStringLiteral("Suprimento....:") + valorCaixa(sup, mascara);
    if (detalhe)
        for (const MovimentoCaixa &m : suprimentos)
            l << historico(m) << valorCaixa(m.valor, mascara);
    l << QStringLiteral("Sangria.......:") + valorCaixa(-san, mascara);
    if (detalhe)
        for (const MovimentoCaixa &m : sangrias)
            l << historico(m) << valorCaixa(-m.valor, mascara);
}

// The body of the matrix layout from the line V of "VENDAS".
void corpoMatricial(print::MatrixReport &r, int V, const FigurasCaixa &f)
{
    r.Imp(V, 20, QStringLiteral("VENDAS"));
    r.Imp(V + 2, 2, QStringLiteral("Dinheiro......:") + valorCaixa(f.A));
    r.Imp(V + 3, 2, QStringLiteral("Cheque........:") + valorCaixa(f.C));
    r.Imp(V + 4, 2, QStringLiteral("Prazo.........:") + valorCaixa(f.P));
    r.Imp(V + 5, 2, QStringLiteral("Cartão........:") + valorCaixa(f.K));
    r.Imp(V + 7, 2, QStringLiteral("TOTAL VENDAS..:") + valorCaixa(f.totalVendas()));
    r.Imp(V + 10, 20, QStringLiteral("DEVOLUCAO"));
    r.Imp(V + 12, 2, QStringLiteral("Dev. Dinheiro.:") + valorCaixa(f.DA));
    r.Imp(V + 13, 2, QStringLiteral("Dev.Cheque....:") + valorCaixa(f.DC));
    r.Imp(V + 14, 2, QStringLiteral("Dev Prazo.....:") + valorCaixa(f.DP));
    r.Imp(V + 18, 20, QStringLiteral("RECEBIMENTO"));
    r.Imp(V + 20, 2, QStringLiteral("Dinheiro......:") + valorCaixa(f.RA));
    r.Imp(V + 21, 2, QStringLiteral("Cheque........:") + valorCaixa(f.RC));
    r.Imp(V + 22, 2, QStringLiteral("Cartão........:") + valorCaixa(f.RK));
    r.Imp(V + 26, 20, QStringLiteral("VEND.LIQUIDA"));
    r.Imp(V + 28, 2, QStringLiteral("Dinheiro......:") + valorCaixa(f.liquidoDinheiro()));
    r.Imp(V + 29, 2, QStringLiteral("Cheque........:") + valorCaixa(f.liquidoCheque()));
    r.Imp(V + 30, 2, QStringLiteral("Prazo.........:") + valorCaixa(f.liquidoPrazo()));
    r.Imp(V + 31, 2, QStringLiteral("Cartão........:") + valorCaixa(f.K));
    r.Imp(V + 33, 2, QStringLiteral("TOTAL LIQUIDO.:") + valorCaixa(f.totalLiquido()));
    r.Imp(V + 34, 2, QStringLiteral("SALDO DINHEIRO:") + valorCaixa(f.saldoDinheiro()));
    r.Imp(V + 44, 1, QStringLiteral("."));
}

void paginaCaixa(print::MatrixReport &r, bool preview)
{
    r.UsaGerenciadorImpr = true;
    r.OpcoesPreview.Preview = preview;
    r.TamanhoQteLinhas = preview ? 60 : 1;
    r.TamanhoQteColunas = 40;
    r.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
    r.TitulodoRelatorio = QStringLiteral("Resumo de Caixa");
    r.Abrir();
}

} // namespace

QString valorCaixa(Money v, QStringView mascara)
{
    return common::AlinharDireita(text::formatFloat(mascara, v), 12, QLatin1Char(' '));
}

QStringList textoCaixaMemo(const QString &tipo, const CabecalhoCaixa &c, const DadosCaixa &d)
{
    const FigurasCaixa &f = d.f;
    QStringList l;
    cabecalhoTexto(l, tipo, c);
    supriSangTexto(l, tipo, f.Sup, f.San, d.suprimentos, d.sangrias, u"#,##0.00");
    l << QString() << QStringLiteral("          FORMA DE PAGAMENTOS") << QString();
    l << QStringLiteral("Dinheiro......:") + valorCaixa(f.A) << QStringLiteral("Cheque........:") + valorCaixa(f.C)
      << QStringLiteral("Prazo.........:") + valorCaixa(f.P) << QStringLiteral("Cartão........:") + valorCaixa(f.K);
    l << QString() << QStringLiteral("TOTAL VENDAS..:") + valorCaixa(f.totalVendas()) << QString();
    if (d.secaoCondicao) {
        l << QStringLiteral("          CONDIÇÃO DE PAGAMENTOS") << QString();
        for (const LinhaCondicao &c : d.condicoes)
            l << rotuloCondicao(c.descricao) + valorCaixa(c.valor);
        l << QString();
    }
    l << QStringLiteral("          DEVOLUCAO") << QString() << QStringLiteral("Dev. Dinheiro.:") + valorCaixa(f.DA)
      << QStringLiteral("Dev.Cheque....:") + valorCaixa(f.DC) << QStringLiteral("Dev Prazo.....:") + valorCaixa(f.DP)
      << QString();
    l << QString() << QStringLiteral("          RECEBIMENTO") << QString()
      << QStringLiteral("Dinheiro......:") + valorCaixa(f.RA) << QStringLiteral("Cheque........:") + valorCaixa(f.RC)
      << QStringLiteral("Cartão........:") + valorCaixa(f.RK);
    l << QString() << QStringLiteral("          VEND.LIQUIDA") << QString()
      << QStringLiteral("Dinheiro......:") + valorCaixa(f.liquidoDinheiro())
      << QStringLiteral("Cheque........:") + valorCaixa(f.liquidoCheque())
      << QStringLiteral("Prazo.........:") + valorCaixa(f.liquidoPrazo())
      << QStringLiteral("Cartão........:") + valorCaixa(f.K);
    l << QStringLiteral("TOTAL LIQUIDO.:") + valorCaixa(f.totalLiquido())
      << QStringLiteral("SALDO DINHEIRO:") + valorCaixa(f.saldoDinheiro()) << QString();
    l << QStringLiteral("  INFORMATIVO ( VALORES DO BALCAO )") << QString()
      << QStringLiteral("Dinheiro......:") + valorCaixa(f.BA) << QStringLiteral("Cheque........:") + valorCaixa(f.BC)
      << QStringLiteral("Prazo.........:") + valorCaixa(f.BP) << QStringLiteral("Cartão........:") + valorCaixa(f.BK)
      << QString();
    l << QStringLiteral("  INFORMATIVO ( VALORES DA ENTREGA )") << QString()
      << QStringLiteral("Dinheiro......:") + valorCaixa(f.EA) << QStringLiteral("Cheque........:") + valorCaixa(f.EC)
      << QStringLiteral("Prazo.........:") + valorCaixa(f.EP) << QStringLiteral("Cartão........:") + valorCaixa(f.EK);
    l << QString() << QString() << QString() << QString() << QStringLiteral("</abre_gaveta>")
      << QStringLiteral("</corte_total>");
    return l;
}

Money DadosCondicao::totalCondicao(const Condicao &c) const
{
    const auto it = totais.find(c.id);
    Money v = it == totais.end() ? Money() : it->second;
    if (c.id == 1)
        v = v + Sup - San;
    return v;
}

Money DadosCondicao::totalGeral() const
{
    Money t;
    for (const Condicao &c : condicoes)
        t = t + totalCondicao(c);
    return t;
}

QStringList textoCaixaMemoCondPgto(const QString &tipo, const CabecalhoCaixa &c, const DadosCondicao &d)
{
    static constexpr QStringView M = u"#,###,##0.00";
    const auto secao = [&](QStringList &l, const SomaPorCondicao &somas) {
        for (const Condicao &cond : d.condicoes) {
            const auto it = somas.find(cond.id);
            l << rotuloCondicao(cond.descricao) + valorCaixa(it == somas.end() ? Money() : it->second, M);
        }
    };
    QStringList l;
    cabecalhoTexto(l, tipo, c);
    supriSangTexto(l, tipo, d.Sup, d.San, d.suprimentos, d.sangrias, M);
    l << QString() << QStringLiteral("              VENDAS") << QString();
    secao(l, d.vendas);
    l << QString() << QString() << QStringLiteral("              DEVOLUCAO") << QString();
    secao(l, d.devolucoes);
    l << QString() << QString() << QStringLiteral("          RECEBIMENTO") << QString();
    if (d.comRecebimentos) {
        secao(l, d.recebimentos);
        l << QString();
    }
    l << QString() << QStringLiteral("          TOTAL GERAL ") << QString();
    for (const Condicao &cond : d.condicoes)
        l << rotuloCondicao(cond.descricao) + valorCaixa(d.totalCondicao(cond), M);
    l << QString() << QStringLiteral("Total Liquido..............").left(15) + valorCaixa(d.totalGeral(), M)
      << QString();
    l << QString() << QStringLiteral("INFORMATIVO ( BUSCA DAS VENDAS A ENTREGA )") << QString();
    secao(l, d.entregas);
    for (int i = 0; i < 5; ++i)
        l << QString();
    l << QStringLiteral("</abre_gaveta>") << QStringLiteral("</corte_total>");
    return l;
}

void comporCaixaMatricial(print::MatrixReport &r, const QString &tipo, const CabecalhoCaixa &c, const DadosCaixa &d,
                          bool preview)
{
    paginaCaixa(r, preview);
    r.Imp(1, 1, QStringLiteral("_"));
    if (tipo == QLatin1String("Z"))
        r.Imp(2, 15, QStringLiteral("FECHAMENTO DE CAIXA"));
    else
        r.Imp(2, 22, QStringLiteral("RESUMO"));
    r.Imp(4, 2,
          QStringLiteral("Data da impressão:") + text::formatDate(c.impressao.date()) + QStringLiteral("  ") +
              text::formatTime(c.impressao.time()));
    r.ImpF(5, 2, QStringLiteral("Data do Movimento:  ") + text::formatDate(c.movimento), print::negrito);
    r.Imp(6, 2, c.nomeFantasia);
    r.Imp(7, 2, c.endereco + QLatin1Char(',') + c.endNumero + QLatin1Char(',') + c.bairro);
    r.Imp(8, 2, c.cidade + QLatin1Char('-') + c.estado + QLatin1Char(',') + c.cep);
    r.Imp(9, 1, Igual42);
    r.Imp(10, 2, QStringLiteral("Caixa...:") + c.nCaixa);
    r.Imp(11, 2, QStringLiteral("Funcion.:") + c.codFunc + QLatin1Char('-') + c.nomeFunc);
    r.Imp(13, 2, QStringLiteral("Suprimento....:") + valorCaixa(d.f.Sup));
    r.Imp(14, 2, QStringLiteral("Sangria.......:") + valorCaixa(-d.f.San));
    int V = 16;
    if (tipo == QLatin1String("XD")) {
        int linha = 15;
        for (const MovimentoCaixa &m : d.sangrias) {
            r.Imp(linha, 4, historico(m));
            r.Imp(linha, 31, valorCaixa(-m.valor));
            ++linha;
        }
        V = 17 + int(d.sangrias.size());
    }
    corpoMatricial(r, V, d.f);
    r.TamanhoQteLinhas = V + 45;
}

void comporSaldoGeral(print::MatrixReport &r, const CabecalhoCaixa &c, const DadosCaixa &d, bool preview)
{
    paginaCaixa(r, preview);
    r.TamanhoQteLinhas = 1;
    r.TitulodoRelatorio = QStringLiteral("Saldo Geral");
    r.Imp(1, 1, QStringLiteral("_"));
    r.Imp(2, 22, QStringLiteral("RESUMO GERAL"));
    r.Imp(4, 10,
          QStringLiteral("  ") + text::formatDate(c.impressao.date()) + QStringLiteral("  ") +
              text::formatTime(c.impressao.time()));
    r.Imp(5, 7, QStringLiteral("  ") + c.nomeFantasia);
    r.Imp(6, 7, c.endereco);
    r.Imp(7, 1, Igual42);
    r.Imp(9, 2, QStringLiteral("Suprimento....:") + valorCaixa(d.f.Sup));
    r.Imp(10, 2, QStringLiteral("Sangria.......:") + valorCaixa(-d.f.San));
    int linha = 11;
    for (const MovimentoCaixa &m : d.sangrias) {
        r.Imp(linha, 4, historico(m));
        r.Imp(linha, 31, valorCaixa(-m.valor));
        ++linha;
    }
    const int V = 13 + int(d.sangrias.size());
    corpoMatricial(r, V, d.f);
    r.TamanhoQteLinhas = V + 45;
}

} // namespace printing
