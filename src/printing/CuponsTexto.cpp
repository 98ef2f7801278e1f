#include "printing/CuponsTexto.h"
#include "common/cps.h"
#include "data/TerminalContext.h"
#include "printing/FormatoCupom.h"
#include "sale/SaleSession.h"

namespace printing
{

namespace
{

QString nTexto(int v)
{
    return QString::number(v);
}

QString centro(const QString &s, int w)
{
    return common::Centralizar(s, w, QLatin1Char(' '));
}

// A text centred in `w` columns; one longer than the line goes on as many centred lines as it needs, broken
// between words, instead of losing its end.
QStringList centroEmLinhas(const QString &s, int w)
{
    if (s.size() <= w)
        return {centro(s, w)};
    QStringList linhas;
    QString atual;
    for (const QString &palavra : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        for (int i = 0; i < palavra.size(); i += w) {
            const QString parte = palavra.mid(i, w);
            if (!atual.isEmpty() && atual.size() + 1 + parte.size() > w) {
                linhas << centro(atual, w);
                atual.clear();
            }
            atual += (atual.isEmpty() ? QString() : QStringLiteral(" ")) + parte;
        }
    }
    if (!atual.isEmpty())
        linhas << centro(atual, w);
    return linhas;
}

const QString kDevolucao = QString::fromUtf8("DEVOLUÇÃO");

QString condicaoPrimeiroItem(const DocumentoCupom &doc)
{
    return doc.itens.isEmpty() ? QString() : doc.itens.first().condpgto;
}

QString valorRecibo(text::Money v)
{
    return fmtValor(u"###,###,##0.00", v);
}

} // namespace

std::optional<DadosComanda> comandaDoDocumento(int numero, const QString &vComandaAtiva)
{
    const data::TerminalContext &c = data::ctx();
    if (vComandaAtiva != QLatin1String("SIM"))
        return std::nullopt;
    DadosComanda d{sale::session().vComandaNome, sale::session().vComandaMesaEndereco, sale::session().vComandaTelefone,
                   sale::session().vComandaTipo, sale::session().vComandaObs};
    const bool temDados =
        !(d.nome.isEmpty() && d.mesaEndereco.isEmpty() && d.telefone.isEmpty() && d.tipo.isEmpty() && d.obs.isEmpty());
    if (!temDados || c.vNumZukTexto.trimmed() != QString::number(numero))
        return std::nullopt;
    return d;
}

QStringList textoCupomAutenticMemo(const DocumentoCupom &doc, const QDateTime &agora,
                                   const std::optional<DadosComanda> &comanda)
{
    const EmpresaImpressao &e = doc.empresa;
    const ClienteImpressao &c = doc.cliente;
    QStringList l;
    l << centro(e.nomeFantasia, 40) << centro(e.cpfCgc, 40) << centro(e.cidade + QLatin1Char('-') + e.estado, 40)
      << centro(e.endereco + QStringLiteral(",Tel:") + e.telefone1, 40)
      << centro(QStringLiteral("Data Imp.: ") + textoData(agora.date()) + QStringLiteral("  ") +
                    textoHora(agora.time()),
                40)
      << centro(QStringLiteral("Data ZUK: ") + textoData(doc.dataMov) + QLatin1Char(' ') + textoHora(doc.hora), 40);
    const QString cond = condicaoPrimeiroItem(doc);
    if (cond == kDevolucao)
        l << QStringLiteral("Nº ORC: ") + nTexto(doc.numero) + QString(22, QLatin1Char(' ')) + cond;
    else
        l << QStringLiteral("Nº : ") + nTexto(doc.numero);
    l << QString(48, QLatin1Char('-'));

    const bool oferta = doc.chave(QStringLiteral("ZUK_OFERTA"));
    const bool impCod = doc.chave(QStringLiteral("ZUK_IMPCOD"));
    text::Money subtotal;
    int itens = 0;
    for (const ItemImpressao &i : doc.itens) {
        const QString base = impCod ? nTexto(i.codp) + QLatin1Char(' ') + i.descricao : i.descricao;
        if (oferta) {
            l << (i.valorUnit < i.pvenda ? (QStringLiteral("[OFERTA] ") + base).left(35) : base.left(45));
        } else if (!i.nserie.isEmpty()) {
            l << i.descricao << QStringLiteral(" - NSERIE =") + i.nserie;
        } else if (!i.tamanho.isEmpty()) {
            l << base.left(45) + QStringLiteral(" -") + i.referencia + QStringLiteral("- TAM:") + i.tamanho;
        } else if (!i.referencia.isEmpty()) {
            l << base.left(45) + QStringLiteral(" - ") + i.referencia;
        } else {
            l << base;
        }
        if (!comanda || itens == 0 || i.valorTotal > text::Money())
            l << alinharNumero(fmtValor(u"###0.000", i.qtdemov), 8) + QStringLiteral("   X    ") +
                     alinharNumero(valorRecibo(i.valorUnit), 12) + alinharNumero(valorRecibo(i.valorTotal), 15);
        subtotal += i.valorTotal;
        ++itens;
    }
    if (itens > 0)
        l << QString(30, QLatin1Char(' ')) + QString(13, QLatin1Char('-'));
    l << linhaRotulo(QStringLiteral("Qtde de Itens: ") +
                         alinharNumero(fmtValor(u"###0", text::Money::fromUnits(itens)), 6),
                     valorRecibo(subtotal));

    text::Money total = subtotal;
    if (doc.acrecDescont == QLatin1String("D")) {
        l << linhaRotulo(QStringLiteral("Desconto......."), valorRecibo(doc.desconto));
        total = subtotal - doc.desconto;
    } else if (doc.acrecDescont == QLatin1String("A")) {
        l << linhaRotulo(QStringLiteral("Acrescimo......"), valorRecibo(doc.desconto));
        total = subtotal + doc.desconto;
    }
    for (const PagamentoImpressao &p : doc.pagamentos)
        l << linhaRotulo((p.descricaoCondicao.isEmpty() ? p.descricaoControle : p.descricaoCondicao) +
                             QStringLiteral("......."),
                         valorRecibo(p.valor));
    l << linhaRotulo(QStringLiteral("VALOR TOTAL...."), valorRecibo(total)) << QString(48, QLatin1Char('-'));
    if (doc.vrTroco > text::Money())
        l << linhaRotulo(QStringLiteral("Vr Recebido...."), valorRecibo(doc.vrPago))
          << linhaRotulo(QStringLiteral("TROCO.........."), valorRecibo(doc.vrTroco));
    l << QStringLiteral("Func.:") + nTexto(doc.codFunc) + QLatin1Char('-') +
             (doc.funcApelido.isEmpty() ? doc.funcNome : doc.funcApelido);

    auto linhasCliente = [&](bool ticket) {
        if (!c.nome.isEmpty())
            l << QStringLiteral("Cliente.: ") + nTexto(c.codigo) + QStringLiteral(" - ") + c.nome;
        else if (!doc.nomeCli.isEmpty())
            l << QStringLiteral("Cliente.: ") + doc.nomeCli +
                     (ticket ? QStringLiteral(" - AVULSO") : QStringLiteral(" - (AVULSO)"));
        else
            l << QStringLiteral("Cliente.: CLIENTE BALCAO");
        if (!c.cpf.isEmpty())
            l << QStringLiteral("CPF.....: ") + c.cpf;
        if (!c.telefone.isEmpty())
            l << QStringLiteral("Telefone: ") + c.telefone;
        if (!c.endereco.trimmed().isEmpty()) {
            l << QStringLiteral("Endereco: ") + (ticket ? c.endereco : c.endereco.trimmed()) + QStringLiteral(",N:") +
                     c.numEnd;
            l << QStringLiteral("Bairro..: ") + (ticket ? c.bairro : c.bairro.trimmed());
        }
    };
    if (!comanda) {
        linhasCliente(false);
    } else {
        l << QStringLiteral("Cliente.: ") + comanda->nome << QStringLiteral("CPF.....: ")
          << QStringLiteral("Telefone: ") + comanda->telefone;
        if (comanda->tipo == QLatin1String("E") || comanda->tipo.isEmpty())
            l << QStringLiteral("Endereco: ") + comanda->mesaEndereco;
        else if (comanda->tipo == QLatin1String("M"))
            l << QStringLiteral("N. Mesa.: ") + comanda->mesaEndereco;
        l << QString() << QStringLiteral("OBS: ") + comanda->obs;
        if (doc.codC > 0)
            linhasCliente(true);
    }

    if (e.imprimirCupomParcelas == QLatin1String("NAO")) {
        l << QString();
        if (!doc.parcelas.isEmpty())
            l << QStringLiteral("         Data_Venc    Valor");
        for (const ParcelaImpressao &p : doc.parcelas)
            l << QString(9, QLatin1Char(' ')) + textoData(p.data) + QString(4, QLatin1Char(' ')) +
                     fmtValor(u"#,##0.00", p.valor);
    }
    l << QString() << centro(QString(36, QLatin1Char('_')), 45)
      << centro(QString::fromUtf8("Assinatura do Cliente Responsável"), 45)
      << centro(QStringLiteral("SEM VALOR FISCAL"), 45) << QString() << centroEmLinhas(e.obsRodape, 45) << QString()
      << QStringLiteral("OBS: ") + doc.obs << QString(5, QLatin1Char(' ')) + doc.obs1 << QString() << QString()
      << QStringLiteral("</abre_gaveta>") << QStringLiteral("</corte_total>");
    return l;
}

QStringList textoComandaMemo(const DocumentoCupom &doc)
{
    QStringList l;
    l << QString() << QString() << QStringLiteral(" Nº comanda:    ") + nTexto(doc.numero)
      << QString(48, QLatin1Char('-')) << QStringLiteral(" Qtde comanda:    ") + nTexto(doc.numero) << QString();
    for (const ItemImpressao &i : doc.itens)
        l << QLatin1Char(' ') + quantidadeCurta(i.qtdemov) + QStringLiteral("   ") + i.descricao.left(45) << QString()
          << QString();
    const QString nome = doc.itens.isEmpty() ? QString() : doc.itens.last().nomecli;
    l << QString() << QString() << QString() << QStringLiteral(" Obs:__________________________________") << QString()
      << QString()
      << (nome.isEmpty() ? QStringLiteral(" Nome:_______________________") : QStringLiteral(" Nome: ") + nome);
    for (int k = 0; k < 5; ++k)
        l << QString();
    l << QStringLiteral("</corte_total>");
    return l;
}

QStringList textoPromissoriaMemo(const DocumentoCupom &doc)
{
    const EmpresaImpressao &e = doc.empresa;
    const ClienteImpressao &c = doc.cliente;
    QStringList l;
    if (doc.parcelas.isEmpty())
        return l;
    const QString cond = condicaoPrimeiroItem(doc);
    int k = 0;
    for (const ParcelaImpressao &p : doc.parcelas) {
        ++k;
        l << centro(e.nomeFantasia, 40) << QString(45, QLatin1Char('='))
          << centro(e.endereco + QStringLiteral(", N: ") + e.endNumero, 40)
          << centro(e.bairro + QStringLiteral(", ") + e.cidade, 40) << centro(QStringLiteral("Tel:") + e.telefone1, 40);
        l << QStringLiteral("Nº ZUK: ") + nTexto(doc.numero) +
                 (cond == kDevolucao ? QString(22, QLatin1Char(' ')) + cond : QString());
        l << QStringLiteral("Func...: ") + nTexto(doc.codFunc) << QString(45, QLatin1Char('-'))
          << QStringLiteral("Data: ") + textoData(doc.dataMov) + QLatin1Char(' ') + textoHora(doc.hora);
        // "[n/total]" counts the instalments printed, the number of instalments the sale recorded (documents
        // stored by older versions may hold another number in MOV.QTDEPGTO).
        l << QStringLiteral("Valor..: ") + quantidadeCurta(p.valor) + QLatin1Char(']') + QString(6, QLatin1Char(' ')) +
                 QLatin1Char('[') + nTexto(k) + QLatin1Char('/') + nTexto(int(doc.parcelas.size())) + QLatin1Char(']');
        l << QString()
          << QStringLiteral("Cliente: ") + (c.existe ? nTexto(c.codigo) : QString()) + QLatin1Char('-') + c.nome
          << QStringLiteral("CPF....: ") + c.cpf << QString(45, QLatin1Char('-'));
        l << QStringLiteral("Aos ") + common::DataExtenso(p.data) + QStringLiteral(", pagarei  por  ")
          << QStringLiteral("esta unica via de NOTA PROMISSRORIA ao ")
          << doc.nomeEmpresa() + QStringLiteral(" CNPJ:") + e.cpfCgc +
                 QStringLiteral(" ou a  sua ordem a quantia de ") + fmtValor(u"#,##0.00", p.valor)
          << common::ValorExtenso(p.valor);
        l << QString() << QString() << QString() << QString(45, QLatin1Char('-')) << centro(doc.nomeCli, 40);
        for (int b = 0; b < 6; ++b)
            l << QString();
    }
    l << QString() << QStringLiteral("</abre_gaveta>") << QStringLiteral("</corte_total>");
    return l;
}

QStringList textoCupomAutenticMemoParcelas(const DocumentoCupom &doc)
{
    const EmpresaImpressao &e = doc.empresa;
    const ClienteImpressao &c = doc.cliente;
    QStringList l;
    l << centro(e.nomeFantasia, 45) << centro(e.cpfCgc, 45)
      << centro(e.endereco + QStringLiteral(",Tel:") + e.telefone1, 43) << QString()
      << centro(QString::fromUtf8("COMPROVANTE DE DÉBITO"), 45)
      << QStringLiteral("Cliente: ") + (c.existe ? nTexto(c.codigo) : QString()) << QStringLiteral("Nome.: ") + c.nome
      << QStringLiteral("CPF:.: ") + c.cpf << QStringLiteral("Tel..: ") + c.telefone << QString()
      << QString::fromUtf8("Funcionário: ") + nTexto(doc.codFunc)
      << QStringLiteral("Num. ZUK...: ") + nTexto(doc.numero) << QString(44, QLatin1Char('-'))
      << QStringLiteral("  Parcela    Vencimento          Valor");
    text::Money soma;
    int k = 0;
    for (const ParcelaImpressao &p : doc.parcelasPorData()) {
        ++k;
        l << QStringLiteral("  ") + QString::number(k).rightJustified(2, QLatin1Char('0')) +
                 QString(9, QLatin1Char(' ')) + alinharNumero(textoData(p.data), 10) +
                 alinharNumero(fmtValor(u"##,##0.00", p.valor), 15);
        soma += p.valor;
    }
    if (k > 0)
        l << QString(44, QLatin1Char('-'));
    l << QString();
    for (const QString &t :
         {QString::fromUtf8("Reconheço como certa a divida representada no"),
          QStringLiteral("valor ") + fmtValor(u"##,##0.00", soma) + QStringLiteral(" cujo o valor pagarei no"),
          QString::fromUtf8("vencimento e nas condições acima descritas."),
          QStringLiteral("Em eventual atraso, pagarei juros e multa e"),
          QString::fromUtf8("autorizo medidas de cobrança e"), QStringLiteral("inclusão de meu nome no"),
          QString::fromUtf8("serviço de proteção ao credito-SPC."),
          QStringLiteral("vale o mesmo como titulo executivo.")})
        l << centro(t, 45);
    l << QString() << centro(QString(36, QLatin1Char('_')), 45) << centro(c.nome, 45);
    for (int b = 0; b < 6; ++b)
        l << QString();
    l << QStringLiteral("</abre_gaveta>") << QStringLiteral("</corte_total>");
    return l;
}

} // namespace printing
