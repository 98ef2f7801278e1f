#include "printing/DocumentoCupom.h"
#include "platform/db/Database.h"
#include <QStringList>
#include <algorithm>

namespace printing
{

namespace
{

QString txt(const db::Row &r, const char *campo)
{
    return r.text(QString::fromLatin1(campo)).trimmed();
}

// The switches any receipt reads; a fixed list, never input.
const char *const kChaves[] = {"ZUK_NOME_FANTASIA", "ZUK_IMPCOD",      "ZUK_OFERTA",   "IMP_COMANDA_CHAP",
                               "IMP_PARC_MEMO",     "T_ZUK_COPY_DESC", "HABIL_COMANDA"};

} // namespace

DocumentoNaoEncontrado::DocumentoNaoEncontrado(int numero)
    : std::runtime_error(QStringLiteral("ZUK %1 não encontrado").arg(numero).toStdString())
{
}

text::Money DocumentoCupom::subtotal() const
{
    text::Money s;
    for (const ItemImpressao &i : itens)
        s += i.valorTotal;
    return s;
}

QString DocumentoCupom::condicaoDosBlocos() const
{
    if (condPgtp != QLatin1String("VENDA"))
        return condPgtp;
    bool prazo = !parcelas.isEmpty() || qtdePgto > 0;
    for (const PagamentoImpressao &p : pagamentos)
        prazo = prazo || p.descricaoControle.trimmed() == QLatin1String("Prazo");
    return prazo ? QStringLiteral("A PRAZO") : QStringLiteral("A VISTA");
}

QList<ParcelaImpressao> DocumentoCupom::parcelasPorData() const
{
    QList<ParcelaImpressao> p = parcelas;
    std::stable_sort(p.begin(), p.end(),
                     [](const ParcelaImpressao &a, const ParcelaImpressao &b) { return a.data < b.data; });
    return p;
}

DocumentoCupom lerDocumentoCupom(db::Database &db, int numero)
{
    return db.unitOfWork(
        [numero](db::Transaction &tx) {
            DocumentoCupom d;
            const db::Params pn{{"NUMERO", numero}};
            const auto mov = tx.queryRow(
                QStringLiteral("select NUMERO, DATAMOV, HORA, CODFUNC, CODC, NOMECLI, CONDPGTP, OBS, OBS1, DESCONTO, "
                               "DEUPOCONTA, ACRECDESCONT, QTDEPGTO, DIAS, VR_PAGO, VR_TROCO from MOV "
                               "where NUMERO = :NUMERO"),
                pn);
            if (!mov)
                throw DocumentoNaoEncontrado(numero);
            d.numero = mov->integer(QStringLiteral("NUMERO"));
            d.dataMov = mov->date(QStringLiteral("DATAMOV"));
            d.hora = mov->time(QStringLiteral("HORA"));
            d.codFunc = mov->integer(QStringLiteral("CODFUNC"));
            d.codC = mov->integer(QStringLiteral("CODC"));
            d.nomeCli = txt(*mov, "NOMECLI");
            d.condPgtp = txt(*mov, "CONDPGTP");
            d.obs = txt(*mov, "OBS");
            d.obs1 = txt(*mov, "OBS1");
            d.desconto = mov->money(QStringLiteral("DESCONTO"));
            d.deupoConta = mov->money(QStringLiteral("DEUPOCONTA"));
            d.acrecDescont = txt(*mov, "ACRECDESCONT");
            d.qtdePgto = mov->integer(QStringLiteral("QTDEPGTO"));
            d.dias = mov->integer(QStringLiteral("DIAS"));
            d.vrPago = mov->money(QStringLiteral("VR_PAGO"));
            d.vrTroco = mov->money(QStringLiteral("VR_TROCO"));

            // Items with their product; an item whose product row is gone still prints and counts.
            auto it = tx.query(
                QStringLiteral("select m.CODP, m.DESCRICAO, m.QTDEMOV, m.VALORUNIT, m.VALORTOTAL, m.NSERIE_PROD, "
                               "m.CONDPGTO, m.NOMECLI, p.CODIGO as PCODIGO, p.ESTMEDIO, p.PVENDA, p.PVENDA30DIAS, "
                               "p.REFERENCIA, p.TAMANHO from MOVPROD m left join PRODUTO p on p.CODIGO = m.CODP "
                               "where m.NUMERO = :NUMERO order by m.CODLANC"),
                pn);
            while (it.next()) {
                const db::Row &r = it.row();
                ItemImpressao i;
                i.codp = r.integer(QStringLiteral("CODP"));
                i.descricao = txt(r, "DESCRICAO");
                i.qtdemov = r.money(QStringLiteral("QTDEMOV"));
                i.valorUnit = r.money(QStringLiteral("VALORUNIT"));
                i.valorTotal = r.money(QStringLiteral("VALORTOTAL"));
                i.nserie = txt(r, "NSERIE_PROD");
                i.condpgto = txt(r, "CONDPGTO");
                i.nomecli = txt(r, "NOMECLI");
                i.temProduto = !r.isNull(QStringLiteral("PCODIGO"));
                i.estMedio = r.money(QStringLiteral("ESTMEDIO"));
                i.pvenda = r.money(QStringLiteral("PVENDA"));
                i.pvenda30Dias = r.money(QStringLiteral("PVENDA30DIAS"));
                i.referencia = txt(r, "REFERENCIA");
                i.tamanho = txt(r, "TAMANHO");
                d.itens << i;
            }

            // Payment lines with their condition; a line whose condition row is gone still prints.
            auto pg = tx.query(QStringLiteral("select f.DESCRICAO_CONTROLE, f.VALOR, c.DESCRICAO as DESCRICAO_CONDICAO "
                                              "from FORPGTO f left join FORM_CODICAO c on c.ID = f.ID_CONDPGTO "
                                              "where f.ZUK = :NUMERO order by f.NREG"),
                               pn);
            while (pg.next())
                d.pagamentos << PagamentoImpressao{txt(pg.row(), "DESCRICAO_CONTROLE"),
                                                   txt(pg.row(), "DESCRICAO_CONDICAO"),
                                                   pg.money(QStringLiteral("VALOR"))};

            auto pc =
                tx.query(QStringLiteral("select DATA, VALOR from PARCELAS where NZUK = :NUMERO order by NREG"), pn);
            while (pc.next())
                d.parcelas << ParcelaImpressao{pc.date(QStringLiteral("DATA")), pc.money(QStringLiteral("VALOR"))};

            if (const auto c = tx.queryRow(
                    QStringLiteral(
                        "select c.CODIGO, c.NOME, c.CPF, c.TELEFONE, c.ENDERECO, c.NUM_END, c.BAIRRO, c.CIDADE, "
                        "c.CODLOCAL, l.CODIGO as LCODIGO, l.LOCALIDADE, l.CIDADE as LCIDADE, "
                        "l.ESTADO as LESTADO from CLIENTES c left join LOCAL l on l.CODIGO = c.CODLOCAL "
                        "where c.CODIGO = :CODC"),
                    {{"CODC", d.codC}})) {
                ClienteImpressao &k = d.cliente;
                k.existe = true;
                k.codigo = c->integer(QStringLiteral("CODIGO"));
                k.nome = txt(*c, "NOME");
                k.cpf = txt(*c, "CPF");
                k.telefone = txt(*c, "TELEFONE");
                k.endereco = c->text(QStringLiteral("ENDERECO"));
                k.numEnd = txt(*c, "NUM_END");
                k.bairro = c->text(QStringLiteral("BAIRRO"));
                k.cidade = txt(*c, "CIDADE");
                k.codLocal = c->integer(QStringLiteral("CODLOCAL"));
                k.temLocal = !c->isNull(QStringLiteral("LCODIGO"));
                k.localidade = txt(*c, "LOCALIDADE");
                k.localCidade = txt(*c, "LCIDADE");
                k.localEstado = txt(*c, "LESTADO");
            }

            if (const auto f =
                    tx.queryRow(QStringLiteral("select NOME, VEN_APELIDO from FUNCION where CODIGO = :CODFUNC"),
                                {{"CODFUNC", d.codFunc}})) {
                d.funcNome = txt(*f, "NOME");
                d.funcApelido = txt(*f, "VEN_APELIDO");
            }

            if (const auto e = tx.queryRow(QStringLiteral("select first 1 * from EMPRESA"))) {
                EmpresaImpressao &m = d.empresa;
                m.tipoCupom = e->text(QStringLiteral("TIPOCUPOM"));
                m.tipoDeImpressora = txt(*e, "TIPODEIMPRESSORA");
                m.nome = txt(*e, "NOME");
                m.nomeFantasia = txt(*e, "NOMEFANTASIA");
                m.cpfCgc = txt(*e, "CPF_CGC");
                m.endereco = txt(*e, "ENDERECO");
                m.endNumero = txt(*e, "ENDNUMERO");
                m.bairro = txt(*e, "BAIRRO");
                m.cidade = txt(*e, "CIDADE");
                m.estado = txt(*e, "ESTADO");
                m.telefone1 = txt(*e, "TELEFONE1");
                m.rodapeCupom = txt(*e, "RODAPECUPOM");
                m.obsRodape = txt(*e, "ZUK_OBSRODAPE");
                m.imprimirCupomParcelas = txt(*e, "IMPRIMIRCUPOMPARCELAS");
                m.usarIndiceFinanceiro = txt(*e, "USARINDICEFINANCEIRO");
                for (int i = 0; i < 6; ++i)
                    m.cabecalhoCupom[i] = txt(*e, QStringLiteral("CABECALHOCUPOM%1").arg(i + 1).toLatin1().constData());
                m.qtdeLinhaCupomParcela = e->integer(QStringLiteral("QTDELINHACUPOMPARCELA"));
            }

            if (const auto ind =
                    tx.queryRow(QStringLiteral("select INDICE from INDICE where NPARCELA = :N"), {{"N", d.qtdePgto}}))
                d.indice = ind->number(QStringLiteral("INDICE"));

            QStringList siglas;
            for (const char *s : kChaves)
                siglas << QLatin1Char('\'') + QLatin1String(s) + QLatin1Char('\'');
            auto ch = tx.query(QStringLiteral("select SIGLA, STATUS from CONFTELA where SIGLA in (") +
                               siglas.join(QLatin1Char(',')) + QLatin1Char(')'));
            while (ch.next())
                d.chaves.insert(txt(ch.row(), "SIGLA"), txt(ch.row(), "STATUS"));
            return d;
        },
        db::TxKind::ReadCommittedReadOnly);
}

} // namespace printing
