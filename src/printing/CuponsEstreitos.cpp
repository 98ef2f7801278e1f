#include "printing/CuponsEstreitos.h"
#include "common/cps.h"
#include "platform/print/MatrixReport.h"
#include "printing/FormatoCupom.h"
#include "printing/PaginaEstreita.h"

namespace printing
{

using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;
using print::negrito;
using print::normal;

namespace
{

const QString kTipo4 = QStringLiteral("4- Dos Estreito Larg.  10 cm");
const QString kTipo6 = QStringLiteral("6 - Dos 7,6 cm Simplificado");

QString n(int v)
{
    return QString::number(v);
}

QString traco(int largura, QChar c = QLatin1Char('-'))
{
    return QString(largura, c);
}

// The item count as the receipts print it: "(" + count right-aligned in 2 + " )".
QString contagem(int itens, int largura = 2)
{
    return QLatin1Char('(') + alinharNumero(n(itens), largura) + QStringLiteral(" )");
}

QString bairroCidadeEstado(const EmpresaImpressao &e)
{
    return e.bairro + QStringLiteral(", ") + e.cidade + QStringLiteral(", ") + e.estado;
}

// The 43-line pages: type 6 prints at 12 cpi, type 7 keeps the design's 10 cpi.
void paginaSimplificada(const DocumentoCupom &doc, print::MatrixReport &r)
{
    configuracaoPadrao(r);
    r.TitulodoRelatorio.clear();
    r.TamanhoQteLinhas = 43;
    r.UsaGerenciadorImpr = true;
    modeloDaEmpresa(r, doc.empresa.tipoDeImpressora);
    if (doc.empresa.tipoCupom == kTipo6) {
        r.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
        r.TamanhoQteLPP = print::LinhasPorPolegada::Seis;
    }
}

} // namespace

int comporCupomIMP(const DocumentoCupom &doc, print::MatrixReport &r)
{
    const bool tipo4 = doc.empresa.tipoCupom == kTipo4;
    const TotaisCupom t = calcularTotais(doc, RegraCupom::Entrada);
    const EmpresaImpressao &e = doc.empresa;
    const ClienteImpressao &c = doc.cliente;
    const QString &cond = doc.condPgtp;

    configuracaoPadrao(r);
    paginaEstreita(r);
    r.OpcoesPreview.Preview = false;
    r.TitulodoRelatorio = QStringLiteral("REL. N: ") + numeroSeteDigitos(doc.numero);
    if (tipo4)
        r.FonteTamanhoPadrao = print::FonteTamanho::S10cpp;
    r.Abrir();

    r.ImpC(2, 20, doc.nomeEmpresa());
    r.ImpC(3, 20, e.cpfCgc);
    r.ImpF(4, 1, e.endereco, comp17);
    r.ImpF(5, 1, bairroCidadeEstado(e), comp17);
    r.ImpF(6, 1, QStringLiteral("Tel.: ") + e.telefone1, comp17);
    r.ImpF(7, 1, QStringLiteral("Func...: ") + n(doc.codFunc) + QLatin1Char('-') + doc.funcNome, comp17);
    r.ImpF(7, 25, QStringLiteral("N.ZUK: ") + n(doc.numero), comp17);

    auto borda = [&r](int linha) {
        r.Imp(linha, 1, traco(36));
        r.Imp(linha, 1, QStringLiteral("+"));
        r.Imp(linha, 37, QStringLiteral("+"));
    };
    auto barras = [&r](int linha) {
        r.Imp(linha, 1, QStringLiteral("|"));
        r.Imp(linha, 37, QStringLiteral("|"));
    };
    borda(8);
    r.ImpF(9, 1, QStringLiteral("|Data: ") + textoData(doc.dataMov), comp17);
    r.ImpF(9, 22, QStringLiteral("Hora: ") + textoHora(doc.hora), comp17);
    const QString caixa[] = {QStringLiteral("|Cliente: ") + n(doc.codC) + QStringLiteral(" - ") + doc.nomeCli,
                             QStringLiteral("|CPF....: ") + c.cpf, QStringLiteral("|End.....: ") + c.endereco.trimmed(),
                             QStringLiteral("|Cidade..: ") + c.cidade, QStringLiteral("|OBS.....: ") + doc.obs};
    int L = 9;
    for (const QString &texto : caixa) {
        ++L;
        r.ImpF(L, 1, texto, comp17);
        r.Imp(L, 37, QStringLiteral("|"));
    }
    r.ImpF(11, 23, QStringLiteral("- ") + cond, comp17);
    if (cond == QLatin1String("DEVOLUCAO")) {
        ++L;
        barras(L);
        r.ImpF(L, 2, QStringLiteral("   D  E  V  O  L  U  C  A  O"), negrito);
    }
    if (cond == QLatin1String("CONDIC.")) {
        ++L;
        barras(L);
        r.ImpF(L, 2, QStringLiteral("     C O N D I C I O N A L"), negrito);
    }
    borda(++L);
    r.ImpF(++L, 1,
           tipo4 ? QStringLiteral("Cod.Descricao                              Qtde    VUnit  VTotal")
                 : QStringLiteral("Cod.Descricao                     Qtde  VUnit VTotal"),
           comp17);

    for (const ItemImpressao &i : doc.itens) {
        ++L;
        const int maximo = tipo4 ? 30 : 25;
        imprimirLinhaItem(r, L, comp17, n(i.codp), 7,
                          i.descricao.left(maximo) + (i.acimaDoEstoqueMedio() ? QStringLiteral("*") : QString()),
                          maximo + 1,
                          {{26, 0, quantidadeCurta(i.qtdemov)},
                           {27, 7, fmtValor(u"#,##0.00", i.valorUnit)},
                           {33, 6, fmtValor(u"#,##0.00", i.totalLinha())}});
    }
    L += 2;
    r.Imp(L, 1, QStringLiteral("Qtde de Itens:"));
    r.Imp(L, 17, contagem(int(doc.itens.size())));
    ++L;
    r.Imp(L, 1, QStringLiteral("   VALOR ..........:     "));
    r.ImpD(L, 23, 12, fmtValor(u"#,##0.00", t.S));

    ++L;
    const QString bloco = doc.condicaoDosBlocos();
    if (bloco == QLatin1String("A VISTA") || bloco == QLatin1String("A PRAZO") || bloco == QLatin1String("DEVOLUCAO") ||
        bloco == QLatin1String("ORCAMENTO")) {
        r.Imp(L, 1, QStringLiteral("   ") + t.rotulo);
        r.ImpD(L, 23, 12, fmtValor(u"#,##0.00", t.D));
        if (bloco != QLatin1String("A VISTA") && bloco != QLatin1String("ORCAMENTO")) {
            ++L;
            r.Imp(L, 1, QStringLiteral("   DEU POR CONTA...:     "));
            r.ImpD(L, 23, 12, fmtValor(u"#,##0.00", t.E));
        }
        ++L;
        r.ImpF(L, 1, QStringLiteral("   TOTAL...........:     "), normal);
        r.ImpD(L, 23, 12, fmtValor(u"#,##0.00", t.T));
    }
    r.Imp(++L, 1, traco(37));

    const bool prazo = bloco == QLatin1String("A PRAZO");
    if (prazo) {
        const int inicio = ++L;
        int ultima = inicio;
        const QDate vencimento = doc.dataMov.addDays(doc.dias);
        if (e.imprimirCupomParcelas == QLatin1String("SIM") && doc.qtdePgto == 1) {
            r.ImpF(inicio, 1,
                   QStringLiteral("Aos ") + common::DataExtenso(vencimento) +
                       QStringLiteral(", pagarei  por  esta única"),
                   comp17);
            r.ImpF(inicio + 1, 1, QStringLiteral("via de NOTA PROMISSRORIA ao ") + doc.nomeEmpresa(), comp17);
            r.ImpF(inicio + 2, 1,
                   QStringLiteral("CGC:") + e.cpfCgc + QStringLiteral(" ou a sua ordem a quantia de ") +
                       fmtValor(u"#,##0.00", t.T),
                   comp17);
            r.ImpF(inicio + 3, 1, common::ValorExtenso(t.T), comp17);
            ultima = inicio + 3;
        } else if (e.imprimirCupomParcelas == QLatin1String("NAO")) {
            r.ImpF(inicio, 13, QStringLiteral("1º Venc.: ") + textoData(vencimento), comp17);
        }
        L = ultima + 2;
        r.Imp(L, 1, traco(37));
        r.Imp(++L, 1, QStringLiteral("    ASSINATURA DO RESPONSAVEL"));
    }
    const int aviso = ++L;
    r.ImpF(aviso, 4, QStringLiteral("* NAO ACEITAMOS DEVOLUCAO APOS A DATA DA COMPRA *"), negrito | comp20);
    if (prazo)
        r.ImpF(++L, 4, QStringLiteral("APOS VENCIMENTO E COBRADO JUROS DE MORA *"), negrito | comp20);
    r.Imp(aviso + 20, 1, QStringLiteral("-"));
    return aviso + 20;
}

int comporCupomAutenticado(const DocumentoCupom &doc, print::MatrixReport &r, bool cabecalho)
{
    const TotaisCupom t = calcularTotais(doc, RegraCupom::Entrada);
    const EmpresaImpressao &e = doc.empresa;
    configuracaoPadrao(r);
    paginaEstreita(r);
    r.Abrir();
    const QString tracos = traco(45);
    int L = 1;
    if (cabecalho) {
        r.Imp(2, 1, e.cabecalhoCupom[0]);
        r.Imp(3, 1, e.cpfCgc);
        r.Imp(4, 1, e.endereco);
        r.Imp(5, 1, bairroCidadeEstado(e));
        r.Imp(6, 2, tracos);
        L = 7;
    }
    r.Imp(L, 2, QStringLiteral("Func...: ") + n(doc.codFunc));
    r.Imp(L, 28, QStringLiteral("NUM.: : ") + n(doc.numero));
    r.Imp(++L, 2, tracos);
    r.Imp(++L, 2, QStringLiteral("Data: ") + textoData(doc.dataMov));
    r.Imp(L, 30, QStringLiteral("Hora: ") + textoHora(doc.hora));
    r.Imp(++L, 2, QStringLiteral("Cliente: ") + n(doc.codC) + QStringLiteral(" - ") + doc.nomeCli.left(33));
    r.Imp(++L, 2, QStringLiteral("CPF....: ") + doc.cliente.cpf);
    r.Imp(L, 23, QStringLiteral("- ") + doc.condPgtp);
    r.Imp(++L, 2, QStringLiteral("End.....: ") + doc.cliente.endereco.trimmed());
    r.Imp(++L, 2, QStringLiteral("Cidade..: ") + doc.cliente.cidade);
    r.Imp(++L, 2, QStringLiteral("OBS.....: ") + doc.obs);
    r.Imp(++L, 2, tracos);
    r.Imp(++L, 1, QStringLiteral("Cod. Descricao               Qtde VUnit VTotal"));
    for (const ItemImpressao &i : doc.itens) {
        ++L;
        // The line total ends under "VTotal".
        imprimirLinhaItem(r, L, print::Padrao, n(i.codp), 6, i.descricao, 22,
                          {{32, 0, quantidadeCurta(i.qtdemov)},
                           {33, 7, fmtValor(u"###0.00", i.valorUnit)},
                           {40, 7, fmtValor(u"###0.00", i.totalLinha())}});
    }
    L += 2;
    r.Imp(L, 1, QStringLiteral("Qtde de Itens:"));
    r.Imp(L, 17, contagem(int(doc.itens.size())));
    r.Imp(++L, 1, QStringLiteral("   VALOR ..........:     "));
    r.ImpD(L, 23, 12, fmtValor(u"#,##0.00", t.S));
    r.Imp(++L, 1, QStringLiteral("   ") + t.rotulo);
    r.ImpD(L, 23, 12, fmtValor(u"#,##0.00", t.D));
    r.Imp(++L, 1, QStringLiteral("   TOTAL...........:     "));
    r.ImpD(L, 23, 12, fmtValor(u"#,##0.00", t.T));
    r.Imp(++L, 2, tracos);
    r.Imp(++L, 1, e.rodapeCupom);
    r.Imp(++L, 1, e.cabecalhoCupom[0]);
    r.Imp(++L, 1, common::Centralizar(doc.nomeEmpresa(), 40, QLatin1Char(' ')));
    r.Imp(++L, 1, common::Centralizar(e.cpfCgc, 40, QLatin1Char(' ')));
    r.Imp(++L, 1, e.endereco + QStringLiteral("  -  ") + QStringLiteral("Fone: ") + e.telefone1);
    r.Imp(++L, 1, bairroCidadeEstado(e));
    return L;
}

int comporCupomAutentic(const DocumentoCupom &doc, print::MatrixReport &r, text::Money valorAPrazo)
{
    const EmpresaImpressao &e = doc.empresa;
    const ClienteImpressao &c = doc.cliente;
    configuracaoPadrao(r);
    paginaEstreita(r);
    r.Abrir();
    const QString iguais = traco(42, QLatin1Char('='));
    r.Imp(1, 1, QStringLiteral("_"));
    r.ImpC(2, 20, e.nomeFantasia);
    r.ImpC(3, 20, e.cpfCgc);
    r.ImpC(4, 20, QStringLiteral("Data ZUK: ") + textoData(doc.dataMov) + QLatin1Char(' ') + textoHora(doc.hora));
    r.ImpC(5, 20, e.endereco + QStringLiteral(", N:") + e.endNumero);
    r.ImpC(6, 20, e.telefone1);
    r.Imp(7, 1, iguais);
    int L = 7;
    text::Money soma;
    const bool impCod = doc.chave(QStringLiteral("ZUK_IMPCOD"));
    for (const ItemImpressao &i : doc.itens) {
        r.Imp(++L, 1, (impCod ? n(i.codp) + QLatin1Char(' ') + i.descricao : i.descricao).left(40));
        if (!i.referencia.isEmpty() && !i.tamanho.isEmpty())
            r.Imp(++L, 1, QStringLiteral("Ref:") + i.referencia + QStringLiteral("   Tam:") + i.tamanho);
        else if (!i.tamanho.isEmpty())
            r.Imp(++L, 1, QStringLiteral("Tam:") + i.tamanho);
        else if (!i.referencia.isEmpty())
            r.Imp(++L, 1, QStringLiteral("Ref:") + i.referencia);
        ++L;
        r.ImpD(L, 2, 10, fmtValor(u"#####0.000", i.qtdemov));
        r.Imp(L, 14, QStringLiteral(" X"));
        r.ImpD(L, 16, 7, fmtValor(u"###,##0.00", i.valorUnit));
        r.ImpD(L, 28, 10, fmtValor(u"###,###0.00", i.valorTotal));
        soma += i.valorTotal;
    }
    ++L;
    if (!doc.itens.isEmpty()) {
        r.Imp(L, 1, traco(42));
        ++L;
    }
    const QString brancos = QStringLiteral("           ");
    auto valorLinha = [&](int linha, const QString &rotulo, text::Money v) {
        r.Imp(linha, 1, rotulo + brancos + alinharNumero(fmtValor(u"###,###,##0.00", v), 12));
    };
    r.Imp(L, 1, QStringLiteral("Qtde de Itens:(") + alinharNumero(n(int(doc.itens.size())), 3) + QLatin1Char(')'));
    valorLinha(++L, QStringLiteral("VALOR TOTAL...."), soma);
    ++L;
    const TotaisCupom t = calcularTotais(doc, RegraCupom::Linha, soma);
    if (doc.acrecDescont == QLatin1String("D") || doc.acrecDescont == QLatin1String("A")) {
        valorLinha(L,
                   doc.acrecDescont == QLatin1String("D") ? QStringLiteral("Desconto.......")
                                                          : QStringLiteral("Acrescimo......"),
                   doc.desconto);
        ++L;
    }
    for (const PagamentoImpressao &p : doc.pagamentos) {
        r.Imp(L, 1,
              p.descricaoControle.left(15) + QStringLiteral("................") +
                  alinharNumero(fmtValor(u"###,###,##0.00", p.valor), 12));
        ++L;
    }
    valorLinha(L, QStringLiteral("VALOR LIQUIDO.."), t.T);
    if (doc.vrTroco > text::Money()) {
        ++L;
        valorLinha(++L, QStringLiteral("Vr Recebido...."), doc.vrPago);
        valorLinha(++L, QStringLiteral("TROCO.........."), doc.vrTroco);
    }
    r.Imp(++L, 1, iguais);
    r.Imp(++L, 1, QStringLiteral("Func.:") + n(doc.codFunc) + QLatin1Char('-') + doc.funcNome);
    r.Imp(++L, 1,
          !c.nome.isEmpty() ? QStringLiteral("Cliente.: ") + n(c.codigo) + QStringLiteral(" - ") + c.nome
                            : QStringLiteral("Cliente.: CLIENTE BALCAO"));
    if (!c.cpf.isEmpty())
        r.Imp(++L, 1, QStringLiteral("CPF.....: ") + c.cpf);
    if (!c.telefone.isEmpty())
        r.Imp(++L, 1, QStringLiteral("Telefone: ") + c.telefone);
    if (!c.endereco.trimmed().isEmpty()) {
        r.Imp(++L, 1, QStringLiteral("Endereco: ") + c.endereco + QStringLiteral(",N:") + c.numEnd);
        r.Imp(++L, 1, QStringLiteral("Bairro..: ") + c.bairro);
    }
    if (!doc.obs.isEmpty()) {
        r.Imp(++L, 1, QStringLiteral("OBS: ") + doc.obs);
        r.Imp(++L, 1, doc.obs1);
    }
    L += 2;
    r.Imp(L, 25, QStringLiteral("Nº ORC: ") + n(doc.numero));
    r.Imp(++L, 1, traco(42));
    r.Imp(++L, 1, QStringLiteral("   Assinatura do Cliente Responsável"));
    r.Imp(++L, 2, QStringLiteral("     DOCUMENTO SEM VALOR FISCAL"));
    L += 4;
    r.ImpC(L, 20, e.obsRodape);
    if (valorAPrazo > text::Money()) {
        L += 3;
        r.Imp(L, 1, traco(48));
        return L + 3;
    }
    L += 5;
    r.ImpF(L, 1, QStringLiteral("."), comp17);
    return L + 1;
}

int comporCupomSimplificado(const DocumentoCupom &doc, print::MatrixReport &r)
{
    const bool tipo6 = doc.empresa.tipoCupom == kTipo6;
    const EmpresaImpressao &e = doc.empresa;
    const QString &cond = doc.condPgtp;
    const TotaisCupom t = calcularTotais(doc, RegraCupom::PrecoVista);
    paginaSimplificada(doc, r);
    r.Abrir();
    r.ImpF(3, 1, QStringLiteral("                    CUPOM SEM EFEITO FISCAL"), comp17);
    r.ImpF(4, 1, e.endereco, comp17);
    r.ImpF(5, 1, bairroCidadeEstado(e) + QStringLiteral(", ") + e.telefone1, comp17);
    r.ImpF(7, 1, QStringLiteral("DATA...: ") + textoData(doc.dataMov), comp17);
    r.ImpF(7, 20, QStringLiteral("HORA: ") + textoHora(doc.hora), comp17);
    r.ImpF(8, 1, QStringLiteral("Func...: ") + n(doc.codFunc), comp17);
    if (cond == QLatin1String("A VISTA"))
        r.ImpF(8, 30, QStringLiteral("NºCupom: ") + n(doc.numero), comp17);
    const QString bloco = doc.condicaoDosBlocos();
    const bool comCliente = bloco == QLatin1String("A PRAZO") || bloco == QLatin1String("DEVOLUCAO");
    int L = 9;
    if (comCliente) {
        r.Imp(9, 2, traco(36, QLatin1Char('_')));
        const QString linhas[] = {QStringLiteral("NºCupom: ") + n(doc.numero),
                                  QStringLiteral("Cliente: ") + n(doc.codC) + QStringLiteral(" - ") + doc.nomeCli,
                                  QStringLiteral("CPF....: ") + doc.cliente.cpf,
                                  QStringLiteral("End.....: ") + doc.cliente.endereco.trimmed(),
                                  QStringLiteral("OBS.....: ") + doc.obs};
        for (int k = 0; k < 5; ++k) {
            r.Imp(10 + k, 1, QStringLiteral("|"));
            r.ImpF(10 + k, 2, linhas[k], comp17);
            r.Imp(10 + k, 37, QStringLiteral("|"));
        }
        r.ImpF(10, 28, QStringLiteral(" - P"), comp17);
        r.ImpF(12, 22, QStringLiteral(" - Fone..: ") + doc.cliente.telefone, comp17);
        r.Imp(15, 1, traco(36, QLatin1Char('_')));
        L = 16;
    }
    r.ImpF(L, 1,
           tipo6 ? QStringLiteral("Cod.Descricao                        Qtde  VUnit  VTotal")
                 : QStringLiteral("Cod.     Descricao                          Qtde    VUnit  VTotal"),
           comp17);
    for (const ItemImpressao &i : doc.itens) {
        ++L;
        imprimirLinhaItem(r, L, comp17, n(i.codp), 6, i.descricao, 35,
                          {{23, 9, fmtValor(u"#,##0.###", i.qtdemov)},
                           {29, 9, fmtValor(u"#,##0.000", i.valorUnit)},
                           {35, 6, fmtValor(u"#,##0.00", i.totalLinha())}});
    }
    // The totals stay below the last item, however many there are.
    const int T = std::max(28, L + 2);
    r.ImpF(T, 5, QStringLiteral("Qtde de Itens:"), comp17);
    r.ImpF(T, 15, contagem(int(doc.itens.size())), comp17);
    r.ImpF(T, 25, QStringLiteral("Total R$:"), comp17);
    r.ImpD(T, 31, 12, fmtValor(u"#,##0.00", t.T), comp17);
    r.Imp(T + 2, 5, traco(31, QLatin1Char('_')));
    int R = T + 4;
    if (comCliente) {
        r.ImpF(T + 3, 5, doc.cliente.nome, comp17);
        R = T + 5;
    }
    r.ImpF(R, 1, e.rodapeCupom, comp17);
    r.ImpF(R + 4, 1, e.cabecalhoCupom[0], negrito | comp17);
    r.ImpF(R + 6, 1, e.cabecalhoCupom[3], expandido | comp17);
    return R + 6;
}

int comporCupomSimplificadoOrcamento(const DocumentoCupom &doc, print::MatrixReport &r)
{
    const EmpresaImpressao &e = doc.empresa;
    paginaSimplificada(doc, r);
    r.Abrir();
    r.ImpF(3, 1, QStringLiteral("                    CUPOM SEM EFEITO FISCAL"), comp17);
    r.ImpF(4, 1, QStringLiteral("Data...: ") + textoData(doc.dataMov) + QLatin1Char(' ') + textoHora(doc.hora), comp17);
    r.ImpF(4, 30, QStringLiteral("ZUK: ") + n(doc.numero), comp17);
    r.ImpF(6, 2, QStringLiteral("       O R C A M E N T O "), negrito | comp17);
    r.ImpF(7, 1, QStringLiteral("Cod.    Descricao                          Qtde    AVISTA APRAZO"), comp17);
    // The financing factor of the document's number of instalments; 1 without an index row.
    const double fator = doc.indice ? *doc.indice / 100.0 + 1.0 : 1.0;
    text::Money vista, prazo;
    int L = 8;
    for (const ItemImpressao &i : doc.itens) {
        ++L;
        const text::Money linha = i.totalLinha();
        const text::Money aPrazo = i.valorUnit.times(fator, text::Rounding::HalfEven).times(i.qtdemov);
        imprimirLinhaItem(r, L, comp17, n(i.codp), 5, i.descricao, 35,
                          {{23, 8, fmtValor(u"#,##0.###", i.qtdemov)},
                           {29, 8, fmtValor(u"#,##0.00", linha)},
                           {34, 8, fmtValor(u"#,##0.00", aPrazo)}});
        vista += linha;
        prazo += i.pvenda30Dias.times(i.qtdemov);
    }
    const int T = std::max(25, L + 2);
    r.ImpF(T, 5, QStringLiteral("Qtde de Itens:"), comp17);
    r.ImpF(T, 15, contagem(int(doc.itens.size())), comp17);
    r.ImpF(T, 20, QStringLiteral("Total R$:"), comp17);
    r.ImpD(T, 26, 12, fmtValor(u"#,##0.00", vista), comp17);
    r.ImpD(T, 32, 12, fmtValor(u"#,##0.00", prazo), comp17);
    r.Imp(T + 3, 5, traco(31, QLatin1Char('_')));
    r.ImpF(T + 6, 1, e.rodapeCupom, comp17);
    r.ImpF(T + 12, 1, e.cabecalhoCupom[0], negrito | comp17);
    r.ImpF(T + 13, 1, e.endereco, comp17);
    r.ImpF(T + 14, 1, bairroCidadeEstado(e), comp17);
    r.ImpF(T + 15, 1, e.cabecalhoCupom[1], negrito | comp12);
    r.ImpF(T + 16, 1, e.cabecalhoCupom[2], negrito | comp12);
    r.ImpF(T + 17, 1, e.cabecalhoCupom[3], expandido | comp17);
    r.ImpF(T + 18, 1, e.cabecalhoCupom[4], negrito | comp12);
    r.ImpF(T + 19, 1, e.cabecalhoCupom[5], negrito | comp12);
    return T + 19;
}

} // namespace printing
