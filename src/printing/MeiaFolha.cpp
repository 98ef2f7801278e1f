#include "printing/MeiaFolha.h"
#include "common/cps.h"
#include "platform/print/MatrixReport.h"
#include "printing/FormatoCupom.h"
#include "printing/PaginaEstreita.h"

namespace printing
{

using print::comp17;
using print::expandido;
using print::negrito;

namespace
{

QString nMeia(int v)
{
    return QString::number(v);
}

const QString kTracos135 = QString(135, QLatin1Char('-'));

} // namespace

int Cabecalho(const DocumentoCupom &doc, print::MatrixReport &r)
{
    const EmpresaImpressao &e = doc.empresa;
    const ClienteImpressao &c = doc.cliente;
    const QString tracos51 = QString(51, QLatin1Char('-'));
    r.Imp(1, 2, QStringLiteral("."));
    r.Imp(2, 2, tracos51);
    r.ImpF(2, 54, QStringLiteral("ORCAMENTO"), negrito);
    r.Imp(2, 80, tracos51);
    r.Imp(3, 1, common::Centralizar(doc.nomeEmpresa(), 80, QLatin1Char(' ')));
    r.Imp(5, 2, QStringLiteral("Cliente(a)...: ") + nMeia(doc.codC) + QStringLiteral(" - ") + c.nome);
    r.Imp(5, 85, QStringLiteral("|  "));
    r.Imp(5, 86, QStringLiteral(" Data da Compra: ") + textoData(doc.dataMov) + QLatin1Char(' ') + textoHora(doc.hora));
    r.Imp(5, 120,
          doc.condPgtp == QLatin1String("PREVENDA") ? QStringLiteral("Número.: 0000001")
                                                    : QStringLiteral("Número.:") + numeroSeteDigitos(doc.numero));
    r.Imp(6, 2, QStringLiteral("CPF/CNPJ.....: ") + c.cpf);
    r.Imp(6, 85, QStringLiteral("| ") + e.endereco + QStringLiteral(", ") + e.endNumero);
    r.Imp(6, 120, QStringLiteral("  Vend.: ") + nMeia(doc.codFunc));
    r.Imp(7, 2, QStringLiteral("Telefone.....: ") + c.telefone);
    r.Imp(7, 85, QStringLiteral("| ") + e.telefone1);
    r.Imp(8, 2, QStringLiteral("Endereco.....: ") + c.endereco.trimmed());
    r.Imp(8, 85, QStringLiteral("| ") + e.bairro + QStringLiteral(", ") + e.cidade + QStringLiteral(", ") + e.estado);
    r.Imp(9, 2, QStringLiteral("Bairro.......: ") + c.localidade);
    r.Imp(9, 40, QStringLiteral("Cidade:") + c.localCidade);
    r.Imp(9, 60, QStringLiteral("UF:") + c.localEstado);
    r.Imp(9, 85, QStringLiteral("| "));
    r.ImpF(10, 2, QStringLiteral("Obs.........: ") + doc.obs, negrito);
    r.Imp(10, 85, QStringLiteral("| "));
    r.ImpF(11, 1, QStringLiteral("          NAO E DOCUMENTO FISCAL"), negrito | expandido);
    r.ImpF(12, 1, QStringLiteral("NAO E VALIDO COMO GARANTIA DE MERCADORIA"), negrito | expandido);
    int L = 13;
    if (doc.condPgtp == QLatin1String("DEVOLUCAO")) {
        r.Imp(13, 2, QStringLiteral("                                     D  E   V   O   L   U   C   A   O"));
        L = 15;
    }
    r.Imp(L, 2,
          QStringLiteral("CODIGO   DESCRICAO DO PRODUTO                                         QTDE            "
                         "V.UNIT                V.Total     "));
    r.Imp(L + 1, 2, kTracos135);
    return L + 1;
}

int comporRelCupom(const DocumentoCupom &doc, print::MatrixReport &r)
{
    const TotaisCupom t = calcularTotais(doc, RegraCupom::Indice);
    configuracaoPadrao(r);
    r.TitulodoRelatorio.clear();
    r.TamanhoQteLinhas = 32;
    r.UsaGerenciadorImpr = true;
    r.OpcoesPreview.Preview = false;
    modeloDaEmpresa(r, doc.empresa.tipoDeImpressora, true);
    r.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    r.Abrir();
    int L = Cabecalho(doc, r);
    const bool cortar = doc.chaveTexto(QStringLiteral("T_ZUK_COPY_DESC")) == QLatin1String("SIM");
    text::Money soma;
    for (const ItemImpressao &i : doc.itens) {
        ++L;
        r.Imp(L, 2, QString::number(i.codp).rightJustified(5, QLatin1Char('0')));
        r.Imp(L, 11,
              (cortar ? i.descricao.left(43) : i.descricao) +
                  (i.acimaDoEstoqueMedio() ? QStringLiteral("..") : QString()));
        r.ImpD(L, 66, 10, fmtValor(u"#,##0.000", i.qtdemov));
        r.ImpD(L, 86, 10, fmtValor(u"#,##0.00", i.valorUnit));
        r.ImpD(L, 109, 12, fmtValor(u"#,##0.00", i.totalLinha()));
        soma += i.totalLinha();
    }
    r.Imp(++L, 2, kTracos135);
    r.Imp(++L, 80, QStringLiteral("TOTAL....: "));
    r.ImpD(L, 109, 12, fmtValor(u"#,##0.00", soma));
    ++L;
    r.Imp(L, 2, QStringLiteral("Vr a Pagar: ") + alinharNumero(fmtValor(u"#,##0.00", t.S), 10));
    r.Imp(L, 35, t.rotulo + alinharNumero(fmtValor(u"#,##0.00", t.D), 10));
    r.Imp(L, 75, QStringLiteral("Deu por Conta: ") + alinharNumero(fmtValor(u"#,##0.00", t.E), 10));
    r.Imp(L, 110, QStringLiteral("Restante: ") + alinharNumero(fmtValor(u"#,##0.00", t.T), 10));
    L += 3;
    r.Imp(L, 48, QString(45, QLatin1Char('_')));
    return L;
}

int comporCupomPARCELAS(const DocumentoCupom &doc, print::MatrixReport &r)
{
    const EmpresaImpressao &e = doc.empresa;
    const ClienteImpressao &c = doc.cliente;
    configuracaoPadrao(r);
    r.TitulodoRelatorio.clear();
    r.TamanhoQteLinhas = 45;
    r.UsaGerenciadorImpr = true;
    modeloDaEmpresa(r, e.tipoDeImpressora);
    if (e.tipoCupom == QLatin1String("3- Dos Estreito Larg. 7,5 cm")) {
        r.FonteTamanhoPadrao = print::FonteTamanho::S12cpp;
        r.TamanhoQteLPP = print::LinhasPorPolegada::Seis;
    }
    r.Abrir();
    const QString iguais = QString(39, QLatin1Char('='));
    const QString tracos = QString(39, QLatin1Char('-'));
    int L = 1;
    int k = 0;
    for (const ParcelaImpressao &p : doc.parcelas) {
        ++k;
        const int B = k == 1 ? 3 : L + 2;
        r.Imp(B, 1, common::Centralizar(doc.nomeEmpresa(), 40, QLatin1Char(' ')));
        r.Imp(B + 1, 1, common::Centralizar(e.cpfCgc, 40, QLatin1Char(' ')));
        r.Imp(B + 2, 1, iguais);
        r.ImpF(B + 3, 1, e.endereco, comp17);
        r.ImpF(B + 4, 1,
               e.bairro + QStringLiteral(", ") + e.cidade + QStringLiteral(", ") + e.estado + QStringLiteral(", ") +
                   e.telefone1,
               comp17);
        r.Imp(B + 5, 1, QStringLiteral("Func...: ") + nMeia(doc.codFunc));
        r.Imp(B + 6, 1, tracos);
        r.Imp(B + 7, 3, QStringLiteral("NºZUK: ") + nMeia(doc.numero));
        // "[n/total]": the total is the count of instalments printed, the number of instalments the sale
        // recorded (documents stored by older versions may hold another number in MOV.QTDEPGTO).
        r.Imp(B + 7, 16,
              QLatin1Char('[') + nMeia(k) + QLatin1Char('/') + nMeia(int(doc.parcelas.size())) + QLatin1Char(']'));
        r.Imp(B + 7, 23, QStringLiteral("Data: ") + textoData(doc.dataMov));
        r.Imp(B + 8, 3,
              QStringLiteral("Cliente: ") + (c.existe ? nMeia(c.codigo) : QString()) + QLatin1Char('-') + c.nome);
        r.Imp(B + 9, 3, QStringLiteral("CPF....: ") + c.cpf);
        r.Imp(B + 10, 1, tracos);
        r.ImpF(B + 11, 1,
               QStringLiteral("Aos ") + common::DataExtenso(p.data) + QStringLiteral(", pagarei  por  esta única"),
               comp17);
        r.ImpF(B + 12, 1, QStringLiteral("via de NOTA PROMISSRORIA ao ") + doc.nomeEmpresa(), comp17);
        r.ImpF(B + 13, 1,
               QStringLiteral("CGC:") + e.cpfCgc + QStringLiteral(" ou a sua ordem a quantia de ") +
                   fmtValor(u"#,##0.00", p.valor),
               comp17);
        r.ImpF(B + 14, 1, common::ValorExtenso(p.valor), comp17);
        r.Imp(B + 17, 1, tracos);
        r.Imp(B + 18, 1, QStringLiteral("      Obrigado pela Preferencia!"));
        r.Imp(B + 19, 1, QStringLiteral("            Volte Sempre!"));
        L = B + 24;
    }
    L += e.qtdeLinhaCupomParcela;
    r.Imp(L, 1, QStringLiteral("-"));
    return L;
}

} // namespace printing
