#include "printing/Zuk1.h"
#include "common/cps.h"
#include "platform/db/Database.h"
#include "platform/print/MatrixReport.h"
#include "platform/text/Format.h"
#include "printing/PrintUnit.h"

#include <vector>

namespace printing
{

using print::expandido;
using print::negrito;
using text::Money;

namespace
{

const QString Regra = QString(135, QLatin1Char('-'));
const QString FmtValor = QStringLiteral("#,##0.00");
const QString FmtQtde = QStringLiteral("#,##0.000");

QString dir(const QString &s, int w)
{
    return common::AlinharDireita(s, w, QLatin1Char(' '));
}
QString valor(Money v, int w)
{
    return dir(text::formatFloat(FmtValor, v), w);
}
QString qtde(Money v, int w)
{
    return dir(text::formatFloat(FmtQtde, v), w);
}

struct Item {
    int codP = 0;
    QString descricao;
    Money qtdeMov, valorUnit, valorTotal, descMax;
    Money estMedio, pcusto, custoContab;
    QString ref;
};

struct Pagamento {
    QString descricao;
    Money valor;
};

struct Parcela {
    QDate data;
    Money valor;
};

// Everything the document prints, read in one transaction.
struct Dados {
    std::optional<db::Row> mov, cliente, empresa;
    QString cargo, vendedor, autorizador, localidade;
    std::vector<Item> itens;
    int itensComProduto = 0;
    std::vector<Pagamento> pagamentos;
    std::vector<Parcela> parcelas;
    bool tCabNome = false, tCondImp = false, impConj = false, dataOrc = false;
};

bool chaveLigada(db::Transaction &tx, const char *sigla)
{
    const auto r = tx.queryRow(QStringLiteral("select first 1 STATUS from CONFTELA where SIGLA = :S"), {{"S", sigla}});
    return r && r->text(QStringLiteral("STATUS")) == QLatin1String("SIM");
}

QString usuario(db::Transaction &tx, int codFunc)
{
    const auto r =
        tx.queryRow(QStringLiteral("select first 1 USUARIO from CONSPW where CODFUNC = :C"), {{"C", codFunc}});
    return r ? r->text(QStringLiteral("USUARIO")) : QString();
}

Dados ler(db::Database &db, int numero)
{
    Dados d;
    const db::Params n{{"N", numero}};
    db.unitOfWork(
        [&](db::Transaction &tx) {
            d.mov = tx.queryRow(QStringLiteral("select * from MOV where NUMERO = :N"), n);
            if (!d.mov)
                return;
            const db::Row &mov = *d.mov;
            d.empresa = tx.queryRow(QStringLiteral("select first 1 * from EMPRESA"));
            d.cliente = tx.queryRow(QStringLiteral("select * from CLIENTES where CODIGO = :C"),
                                    {{"C", mov.integer(QStringLiteral("CODC"))}});
            const int codFunc = mov.integer(QStringLiteral("CODFUNC"));
            if (const auto f =
                    tx.queryRow(QStringLiteral("select CARGO from FUNCION where CODIGO = :C"), {{"C", codFunc}}))
                d.cargo = f->text(QStringLiteral("CARGO"));
            d.vendedor = usuario(tx, codFunc);
            const QString lib = mov.text(QStringLiteral("COD_F_LIB")).trimmed();
            if (!lib.isEmpty() && lib != QLatin1String("0"))
                d.autorizador = usuario(tx, mov.integer(QStringLiteral("COD_F_LIB")));
            if (d.cliente && !d.cliente->text(QStringLiteral("CODLOCAL")).trimmed().isEmpty()) {
                if (const auto l = tx.queryRow(QStringLiteral("select LOCALIDADE from LOCAL where CODIGO = :C"),
                                               {{"C", d.cliente->integer(QStringLiteral("CODLOCAL"))}}))
                    d.localidade = l->text(QStringLiteral("LOCALIDADE"));
            }
            auto itens = tx.query(QStringLiteral("select m.CODP, m.DESCRICAO, m.QTDEMOV, m.VALORUNIT, m.VALORTOTAL, "
                                                 "m.DESCMAX, p.ESTMEDIO, p.REF, p.PCUSTO, p.CUSTOCONTAB "
                                                 "from MOVPROD m left join PRODUTO p on p.CODIGO = m.CODP "
                                                 "where m.NUMERO = :N order by m.CODLANC"),
                                  n);
            while (itens.next()) {
                Item i;
                i.codP = itens.integer(QStringLiteral("CODP"));
                if (!itens.isNull(QStringLiteral("CODP")))
                    ++d.itensComProduto;
                i.descricao = itens.text(QStringLiteral("DESCRICAO"));
                i.qtdeMov = itens.money(QStringLiteral("QTDEMOV"));
                i.valorUnit = itens.money(QStringLiteral("VALORUNIT"));
                i.valorTotal = itens.money(QStringLiteral("VALORTOTAL"));
                i.descMax = itens.money(QStringLiteral("DESCMAX"));
                i.estMedio = itens.money(QStringLiteral("ESTMEDIO"));
                i.ref = itens.text(QStringLiteral("REF"));
                i.pcusto = itens.money(QStringLiteral("PCUSTO"));
                i.custoContab = itens.money(QStringLiteral("CUSTOCONTAB"));
                d.itens.push_back(i);
            }
            auto pg = tx.query(
                QStringLiteral("select DESCRICAO_CONTROLE, VALOR from FORPGTO where ZUK = :N order by NREG"), n);
            while (pg.next())
                d.pagamentos.push_back(
                    {pg.text(QStringLiteral("DESCRICAO_CONTROLE")), pg.money(QStringLiteral("VALOR"))});
            auto pa = tx.query(QStringLiteral("select DATA, VALOR from PARCELAS where NZUK = :N order by NREG"), n);
            while (pa.next())
                d.parcelas.push_back({pa.date(QStringLiteral("DATA")), pa.money(QStringLiteral("VALOR"))});
            d.tCabNome = chaveLigada(tx, "T_CAB_ZUK_NOME");
            d.tCondImp = chaveLigada(tx, "T_ZUK_COND_IMP");
            d.impConj = chaveLigada(tx, "ZUK_IMP_CONJ");
            d.dataOrc = chaveLigada(tx, "DATAORC_ZUK");
        },
        db::TxKind::ReadCommittedReadOnly);
    return d;
}

print::ImpressoraMatricial impressora(const QString &tipo, print::ImpressoraMatricial atual)
{
    if (tipo == QLatin1String("Grafico"))
        return print::ImpressoraMatricial::Grafico;
    if (tipo == QLatin1String("Epson"))
        return print::ImpressoraMatricial::Epson;
    if (tipo == QLatin1String("Rima"))
        return print::ImpressoraMatricial::Rima;
    if (tipo == QLatin1String("HP"))
        return print::ImpressoraMatricial::HP;
    return atual;
}

// Payment code of the customer line, from the first payment line.
QString codigoPagamento(const std::vector<Pagamento> &p)
{
    if (p.empty())
        return QString();
    const QString &d = p.front().descricao;
    if (d == QLatin1String("Dinheiro"))
        return QStringLiteral("1");
    if (d == QLatin1String("Prazo"))
        return QStringLiteral("2");
    if (d == QLatin1String("Cartao"))
        return QStringLiteral("4");
    return QString();
}

} // namespace

QString numeroZuk(int numero)
{
    return QStringLiteral("ZUK") + QString(31, QLatin1Char(' ')) + QStringLiteral("N: ") +
           common::FormatarZeros(7, 0, numero);
}

bool comporZUK1(print::MatrixReport &R, db::Database &db, const DocumentoImpressao &doc)
{
    auto &u = unidade();
    Totais &t = u.totais;
    // 1. Quantities of the totals rule.
    t.S = Money();
    u.vItensImpressos = 0;
    const Dados d = ler(db, doc.numero);
    if (!d.mov)
        return false;
    const db::Row &mov = *d.mov;
    auto emp = [&](const char *c) { return d.empresa ? d.empresa->text(QString::fromLatin1(c)) : QString(); };
    auto cli = [&](const char *c) { return d.cliente ? d.cliente->text(QString::fromLatin1(c)) : QString(); };
    for (const Item &i : d.itens) {
        ++u.vItensImpressos;
        t.S += i.valorTotal;
    }
    t.D = mov.money(QStringLiteral("DESCONTO"));
    t.E = mov.money(QStringLiteral("DEUPOCONTA"));
    t.K = mov.text(QStringLiteral("ACRECDESCONT"));
    t.rotulo = rotuloDesconto(t.K);
    const QString cond = mov.text(QStringLiteral("CONDPGTP"));
    const int numero = mov.integer(QStringLiteral("NUMERO"));
    const QString n = common::FormatarZeros(7, 0, numero);
    const QString codC = mov.text(QStringLiteral("CODC"));
    const QString codFunc = mov.text(QStringLiteral("CODFUNC"));
    const QString nome = cli("NOME");
    const int qtdeLinhas = d.empresa ? d.empresa->integer(QStringLiteral("QTDELINHACUPOMPRINCIPAL")) : 0;

    // 2. Page set-up.
    R.TamanhoQteLinhas = d.itensComProduto < 12 ? qtdeLinhas : 65;
    R.Impressora = impressora(emp("TIPODEIMPRESSORA"), R.Impressora);
    R.FonteTamanhoPadrao = print::FonteTamanho::S17cpp;
    R.UsaGerenciadorImpr = true;
    R.TitulodoRelatorio = QStringLiteral("REL. ZUK - N: ") + n;
    R.NumerodeCopias = doc.copias;
    R.Abrir();
    int &v = u.vLinha;
    v = 1;
    t.L = Money();
    v = 2;

    // 3. Company line.
    if (d.tCabNome)
        R.ImpF(2, 2, emp("NOMEFANTASIA") + QStringLiteral(" - Fone: ") + emp("TELEFONE1"), negrito | expandido);
    if (d.tCondImp)
        R.ImpF(2, 70, cond, negrito);

    // 4. Number line. A pre-sale always shows the fixed number 0000003.
    const QString numeroTexto = numeroZuk(numero);
    if (cond == QLatin1String("PREVENDA"))
        R.ImpF(3, 2, QStringLiteral("ZUK") + QString(31, QLatin1Char(' ')) + QStringLiteral("N: 0000003"), negrito);
    else
        R.ImpF(3, 2, numeroTexto + (u.vItensImpressos > 11 ? QStringLiteral("/01") : QString()), negrito);
    R.ImpF(3, 90, QStringLiteral("PEDIDO"), expandido);

    // 5. Notices.
    R.Imp(4, 2, Regra);
    R.ImpF(5, 1, QStringLiteral("          NAO E DOCUMENTO FISCAL"), negrito);
    R.ImpF(6, 1, QStringLiteral("NAO E VALIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA "), negrito);

    // 6. Customer line.
    const QString pre = QStringLiteral("Cliente(a).: ") + codC + QStringLiteral(" - ");
    const bool corvello = emp("TIPOCAIXA").trimmed() == QLatin1String("CORVELLO");
    const bool orcamentoEmBranco = cond == QLatin1String("ORCAMENTO") && corvello;
    if (cond == QLatin1String("VENDA") || cond == QLatin1String("A VISTA"))
        R.Imp(7, 2, pre + codigoPagamento(d.pagamentos) + QLatin1Char(' ') + nome.left(40));
    else if (cond == QLatin1String("A PRAZO") || cond == QLatin1String("CARTAO"))
        R.Imp(7, 2, pre + codigoPagamento(d.pagamentos) + QLatin1Char(' ') + nome);
    else if (cond == QLatin1String("DEVOLUCAO"))
        R.Imp(7, 2, pre + QStringLiteral("3 ") + nome);
    else if (cond == QLatin1String("CONDIC."))
        R.Imp(7, 2, pre + QStringLiteral("8 ") + nome);
    else if (cond == QLatin1String("PREVENDA"))
        R.Imp(7, 2, pre + QStringLiteral("P ") + nome);
    else if (cond == QLatin1String("TRANSF"))
        R.Imp(7, 2, pre + QStringLiteral("6 ") + nome);
    else if (cond == QLatin1String("CHEQUE_PRE"))
        R.Imp(7, 2, pre + QStringLiteral("5 ") + nome);
    else if (cond == QLatin1String("ROMANEIO"))
        R.Imp(7, 2, pre + QStringLiteral("R ") + nome);
    else if (orcamentoEmBranco)
        R.ImpF(7, 2, QStringLiteral("Cliente(a).: _____ - ___________________________________________"), negrito);
    else if (cond == QLatin1String("ORCAMENTO"))
        R.Imp(7, 2, pre + nome);

    // 7. Customer and seller block.
    if (orcamentoEmBranco) {
        R.Imp(7, 62, QStringLiteral("CPF/CNPJ: ________________"));
        R.Imp(7, 93, QStringLiteral("Telefone: ________________"));
        R.Imp(7, 118, QStringLiteral("Vend.: ") + codFunc + QLatin1Char('-') + d.vendedor);
        R.Imp(8, 2, QStringLiteral("Apelido/Fan:___________________________________________"));
        R.Imp(9, 2, QStringLiteral("Endereco...: __ORCAMENTO________________________________"));
        R.Imp(9, 58, QStringLiteral("Bairro..: ____________________"));
        R.Imp(9, 91, QStringLiteral("Cidade..: ____________________"));
        R.Imp(9, 118, QStringLiteral("UF...: ____"));
        R.Imp(10, 118, QStringLiteral("CEP:_________________"));
        v = 10;
    } else {
        R.Imp(7, 62, QStringLiteral("CPF/CNPJ: ") + cli("CPF"));
        R.Imp(7, 93, QStringLiteral("Telefone: ") + cli("TELEFONE"));
        R.Imp(7, 118, d.cargo.left(4) + QStringLiteral(".: ") + codFunc + QLatin1Char('-') + d.vendedor);
        const QString apelido = cli("APELIDO");
        R.Imp(8, 2, QStringLiteral("Apelido/Fan: ") + (apelido.isEmpty() ? cli("RAZSOCIAL") : apelido));
        const QString lib = mov.text(QStringLiteral("COD_F_LIB")).trimmed();
        if (!lib.isEmpty() && lib != QLatin1String("0"))
            R.Imp(8, 118, QStringLiteral("Aut.: ") + d.autorizador);
        QString endereco = QStringLiteral("Endereco...: ") + cli("ENDERECO").trimmed();
        if (!cli("NUM_END").trimmed().isEmpty())
            endereco += QStringLiteral(", N.") + cli("NUM_END");
        R.Imp(9, 2, endereco);
        R.Imp(9, 58, QStringLiteral("Bairro..: ") + cli("BAIRRO").trimmed());
        R.Imp(9, 91, QStringLiteral("Cidade..: ") + cli("CIDADE"));
        R.Imp(9, 118, QStringLiteral("UF...: ") + cli("ESTADO"));
        R.Imp(10, 118, QStringLiteral("CEP:") + cli("CEP"));
        if (!cli("CODLOCAL").trimmed().isEmpty())
            R.Imp(10, 2, QStringLiteral("Localidade.: ") + d.localidade);
        else
            R.Imp(10, 2, QStringLiteral("Localidade.: '"));
        R.Imp(10, 40, QStringLiteral("Matricula.: ") + cli("MATRICULA"));
        R.Imp(10, 80, QStringLiteral("Linha: ") + cli("LINHA"));
        v = 10;
        if (d.impConj) {
            R.Imp(11, 2, QStringLiteral("Conjuge....: ") + cli("CONJUGE"));
            R.Imp(11, 58, QStringLiteral("Ref.Resid: ") + cli("REFRESID"));
            v = 11;
        }
    }

    // 8. Column heads.
    const bool comDesconto = emp("IMP_DESC_ZUK") == QLatin1String("SIM");
    v += 2;
    R.Imp(v, 1, dir(QStringLiteral("CODIGO"), 7));
    R.Imp(v, 9, dir(QStringLiteral("DESCRICAO DO PRODUTO"), 22));
    R.Imp(v, 71, dir(QStringLiteral("Ref"), 5));
    if (comDesconto) {
        R.Imp(v, 79, dir(QStringLiteral("QTDE"), 5));
        R.Imp(v, 93, dir(QStringLiteral("V.UNIT"), 7));
        R.Imp(v, 107, dir(QStringLiteral("Desc Max."), 10));
        R.Imp(v, 127, dir(QStringLiteral("V.Total"), 8));
    } else {
        R.Imp(v, 88, dir(QStringLiteral("QTDE"), 5));
        R.Imp(v, 106, dir(QStringLiteral("V.UNIT"), 7));
        R.Imp(v, 127, dir(QStringLiteral("V.Total"), 8));
    }
    ++v;
    R.Imp(v, 2, Regra);
    ++v;

    // 9. Item lines.
    const bool transfCusto = cond == QLatin1String("TRANSF") && emp("ZUK_TRANS_PCUSTO") == QLatin1String("SIM");
    const bool custoPcusto = emp("ZUK_TRANS_PCUSTO_TIPO") == QLatin1String("PCUSTO");
    const QString cabecalho2 = QStringLiteral("ZUK - ") + numeroTexto + QStringLiteral("/02");
    bool cabecalho2Impresso = false;
    int r = 0;
    for (const Item &i : d.itens) {
        R.Imp(v, 1, common::FormatarZeros(8, 0, i.codP));
        R.Imp(v, 11, i.descricao.left(60) + (i.qtdeMov > i.estMedio ? QStringLiteral("..") : QString()));
        R.Imp(v, 72, i.ref);
        R.Imp(v, comDesconto ? 74 : 83, qtde(i.qtdeMov, 10));
        Money a = i.valorTotal;
        if (transfCusto) {
            const Money c = custoPcusto ? i.pcusto : i.custoContab;
            R.Imp(v, 90, qtde(c, 10));
            a = c.times(i.qtdeMov);
        } else if (comDesconto) {
            R.Imp(v, 90, qtde(i.valorUnit, 10));
            R.Imp(v, 104, dir(text::formatFloat(FmtValor, i.descMax), 10) + QStringLiteral(" %"));
        } else if (i.qtdeMov.isZero()) {
            // No quantity to divide by: the unit value as recorded.
            R.Imp(v, 103, qtde(i.valorUnit, 10));
        } else {
            R.Imp(v, 103, dir(text::formatFloat(FmtQtde, i.valorTotal.toDouble() / i.qtdeMov.toDouble()), 10));
        }
        R.Imp(v, 123, valor(a, 12));
        t.L += a;
        ++r;
        ++v;
        if (r > 17 && !cabecalho2Impresso) {
            v += 1 + (qtdeLinhas == 33 ? 2 : qtdeLinhas == 36 ? 6 : 0);
            R.ImpF(v, 2, cabecalho2, negrito);
            ++v;
            R.Imp(v, 2, Regra);
            ++v;
            cabecalho2Impresso = true;
        }
    }

    // 10. Second header of a document of 12 to 17 items, then the rule.
    if (r >= 12 && r <= 17) {
        v = 33;
        R.ImpF(v, 2, cabecalho2, negrito);
        ++v;
    }
    R.Imp(v, 2, Regra);

    // 11. Conditional delivery notice.
    if (cond == QLatin1String("CONDIC.")) {
        ++v;
        R.ImpF(v, 2,
               QString(15, QLatin1Char(' ')) +
                   QStringLiteral("A devolução de condicional deverá ser em 24hs, após o prazo a mesma será "
                                  "transformada em venda"),
               negrito);
        ++v;
    }
    ++v;

    // 12. Totals line: first payment line (an empty one when there is none), validity, discount, total.
    std::size_t pg = 0;
    auto pagamento = [&](bool mesmoSemLinha) {
        if (pg < d.pagamentos.size()) {
            R.ImpF(v, 50, d.pagamentos[pg].descricao, negrito);
            R.ImpF(v, 60, valor(d.pagamentos[pg].valor, 12), negrito);
            ++pg;
        } else if (mesmoSemLinha) {
            R.ImpF(v, 60, valor(Money(), 12), negrito);
        }
    };
    pagamento(true);
    if (d.dataOrc)
        R.Imp(v, 2,
              QStringLiteral("Data Orcamento: ") + text::formatDate(mov.date(QStringLiteral("DATAMOV"))) +
                  QStringLiteral(" - ") + text::formatTime(mov.time(QStringLiteral("HORA"))) + QStringLiteral(" - "));
    if (cond == QLatin1String("A PRAZO"))
        R.Imp(v, 42,
              QStringLiteral("Val. Orc.: ") +
                  (d.parcelas.empty() ? QString() : text::formatDate(d.parcelas.front().data)));
    R.Imp(v, 78, t.rotulo + valor(t.D, 10));
    R.Imp(v, 107, QStringLiteral("TOTAL.......: "));
    R.Imp(v, 123, valor(t.L, 12));

    // 13. Down payment and amount due. An unknown kind prints as none.
    ++v;
    pagamento(false);
    if (cond != QLatin1String("A VISTA") && t.E > Money())
        R.Imp(v, 78, QStringLiteral("ENTRADA....:") + valor(t.E, 10));
    R.Imp(v, 107, QStringLiteral("VALOR TOTAL.: "));
    const TipoAcrescimo k = tipoAcrescimo(t.K);
    const bool aVista = cond == QLatin1String("A VISTA");
    Money total;
    if (k == TipoAcrescimo::Desconto)
        total = t.L - t.D - (aVista || cond == QLatin1String("CARTAO") ? Money() : t.E);
    else if (k == TipoAcrescimo::Acrescimo)
        total = t.L + t.D - (aVista ? Money() : t.E);
    else
        total = t.L - (aVista ? Money() : t.E);
    t.T = total;
    R.Imp(v, 123, valor(total, 12));

    // 14. Remaining payment lines, remarks and signature.
    ++v;
    pagamento(false);
    while (pg < d.pagamentos.size()) {
        ++v;
        pagamento(false);
    }
    R.Imp(v, 2, QStringLiteral("OBS.: ") + mov.text(QStringLiteral("OBS")));
    if (!mov.text(QStringLiteral("OBS1")).trimmed().isEmpty()) {
        ++v;
        R.Imp(v, 2, QString(6, QLatin1Char(' ')) + mov.text(QStringLiteral("OBS1")));
    }
    R.Imp(v, 73, QStringLiteral("Ass:________________________________________________________"));

    // 15. Instalments, five slots a line, as many lines as they need.
    ++v;
    R.Imp(v, 2, QStringLiteral("CONDICAO:"));
    if (d.tCondImp)
        R.Imp(v, 12, cond);
    static const int slotData[] = {11, 35, 60, 86, 114};
    static const int slotValor[] = {22, 48, 74, 102, 126};
    for (std::size_t p = 0; p < d.parcelas.size(); ++p) {
        if (p > 0 && p % 5 == 0)
            ++v;
        const int s = int(p % 5);
        R.Imp(v, slotData[s], QStringLiteral("[") + text::formatDate(d.parcelas[p].data));
        R.Imp(v, slotValor[s], valor(d.parcelas[p].valor, 10) + QStringLiteral("]"));
    }

    // 16. Authentication notice.
    ++v;
    R.ImpF(v, 2, QStringLiteral("É VEDADA A AUTENTICACAO DESTE DOCUMENTO"), negrito);

    // 17. Delivery receipt and stub.
    if (mov.text(QStringLiteral("ENTREGAR")) == QLatin1String("S")) {
        v += 2;
        R.Imp(v, 2, Regra);
        v += 2;
        R.ImpF(v, 2,
               QStringLiteral("            Liberado Por:__________________________________________________________"
                              "________________ Data:___/___/______"),
               negrito);
        v += 2;
        R.ImpF(v, 2,
               QStringLiteral("            Entregue Por: ____________________________________________________________"
                              "_  Data de Entrega:___/___/______"),
               negrito);
        v += 2;
        R.Imp(v, 2, Regra);
        v += 2;
        R.ImpF(v, 2,
               QStringLiteral("            DECLARO QUE RECEBI AS MERCADORIAS RELACIONADAS ACIMA, EM PERFEITO ESTADO"),
               negrito);
        v += 2;
        R.ImpF(
            v, 2,
            QStringLiteral("            Assinatura do Cliente ( receber):___________________________________________ "
                           "Documento:____________________"),
            negrito);
        v += 2;
        R.Imp(
            v, 2,
            QStringLiteral("-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-xx-x-x-x-x-x-x-x--x-"
                           "-x-x-x-x-x-x-x-x-x-x-xx-x-x-x-x-x-x-x--x--x-"));
        v += 2;
        R.Imp(v, 2, QStringLiteral("ZUK : ") + n);
        R.Imp(v, 25,
              QStringLiteral("Data Emiss: ") + text::formatDate(mov.date(QStringLiteral("DATAMOV"))) +
                  QLatin1Char(' ') + text::formatTime(mov.time(QStringLiteral("HORA"))));
        R.Imp(v, 60, QStringLiteral("Vend.: ") + codFunc + QLatin1Char('-') + d.vendedor);
        v += 2;
    }
    return true;
}

} // namespace printing
