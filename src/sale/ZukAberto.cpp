#include "sale/ZukAberto.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "sale/ItemGridCells.h"
#include "sale/ItemTotals.h"
#include "sale/SaleSession.h"
#include <QRegularExpression>

namespace sale
{

namespace
{
// A function, not a namespace-scope string: the condition is also built while other files' statics are
// being initialised (a program may record a sale before main), when such a string may still be empty.
QString cancelaVazio()
{
    return QStringLiteral("(CANCELA is null or CANCELA = '')");
}

QString selectMov(const QString &where, const QString &order)
{
    return QStringLiteral("select NUMERO, CODC, NOMECLI, DATAMOV, CONDPGTP, STATUS, CODFUNC, VALORVENDA, OBS, "
                          "NZUK_FVENDA from MOV where %1 order by %2")
        .arg(where, order);
}

bool numeroComecaComDigito(const QString &t)
{
    return !t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

// The masked date field with nothing typed ("  /  /    " trimmed is "/  /").
bool dataVazia(const QString &mascara)
{
    QString t = mascara;
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    return t.isEmpty() || t == QLatin1String("//");
}
} // namespace

QString condicaoAberto()
{
    return cancelaVazio() + QStringLiteral(" and (CONDPGTP in ('CONDIC.', 'ROMANEIO', 'ORCAMENTO') or "
                                           "STATUS = 'ABERTO' or STATUS is null or STATUS = '')");
}

ConsultaZuk montarBuscaZuk(const BuscaZuk &b)
{
    ConsultaZuk c;
    const QString aberto = condicaoAberto();
    const QString data = QStringLiteral("DATAMOV = :DATA");
    const db::Param pData{"DATA", b.dataBusca};
    const QString texto = b.texto.trimmed();
    const QString desc = QStringLiteral("NUMERO desc");

    // The searches without a criterion: by date (Retro), over all dates (Todas), or nothing.
    auto semCriterio = [&](const QString &base, const QString &ordemTodas) {
        c.semCriterio = true;
        if (b.retroativa) {
            c.sql = selectMov(base + QStringLiteral(" and ") + data, desc);
            c.params = {pData};
        } else if (b.todas) {
            c.sql = selectMov(base, ordemTodas);
        } else {
            c.vazia = true;
        }
    };

    switch (b.criterio) {
    case CriterioZuk::Numero:
        if (texto.isEmpty()) {
            semCriterio(QStringLiteral("STATUS = 'ABERTO' and ") + cancelaVazio(), QStringLiteral("DATAFECHAMENTO"));
        } else {
            c.trataErro = true;
            const auto n = text::parseInteger(texto);
            if (!n || *n < INT32_MIN || *n > INT32_MAX) {
                c.erro = QStringLiteral("Erro na busca, VERIFIQUE!");
                return c;
            }
            c.sql = selectMov(QStringLiteral("NUMERO = :NUMERO and ") + aberto, desc);
            c.params = {{"NUMERO", int32_t(*n)}};
        }
        break;
    case CriterioZuk::Cliente:
        if (texto.isEmpty()) {
            semCriterio(aberto, desc);
        } else if (numeroComecaComDigito(texto)) {
            const auto n = text::parseInteger(texto);
            if (!n || *n < INT32_MIN || *n > INT32_MAX) {
                // A code with letters matches no customer.
                c.vazia = true;
                return c;
            }
            c.sql = selectMov(QStringLiteral("CODC = :CODC and ") + aberto, desc);
            c.params = {{"CODC", int32_t(*n)}};
        } else {
            const db::Param nome{"NOME", QStringLiteral("%") + texto + QStringLiteral("%")};
            if (b.retroativa) {
                c.sql = selectMov(QStringLiteral("NOMECLI like :NOME and ") + aberto + QStringLiteral(" and ") + data,
                                  desc);
                c.params = {nome, pData};
            } else if (b.todas) {
                c.sql = selectMov(QStringLiteral("NOMECLI like :NOME and ") + aberto, desc);
                c.params = {nome};
            } else {
                c.vazia = true;
            }
        }
        break;
    case CriterioZuk::Funcionario:
        if (texto.isEmpty()) {
            semCriterio(aberto, QStringLiteral("NUMERO"));
        } else {
            c.trataErro = true;
            const auto n = text::parseInteger(texto);
            if (!n || *n < INT32_MIN || *n > INT32_MAX) {
                c.erro = QStringLiteral("Erro na busca, VERIFIQUE!");
                return c;
            }
            c.sql =
                selectMov(QStringLiteral("CODFUNC = :CODFUNC and ") + aberto, QStringLiteral("CODFUNC, NUMERO desc"));
            c.params = {{"CODFUNC", int32_t(*n)}};
        }
        break;
    case CriterioZuk::Data:
        if (dataVazia(b.dataDigitada)) {
            semCriterio(aberto, desc);
        } else {
            c.trataErro = true;
            const auto d = text::parseDate(b.dataDigitada.trimmed());
            if (!d || !d->isValid()) {
                c.erro = QStringLiteral("Erro na busca, VERIFIQUE!");
                return c;
            }
            c.sql = selectMov(QStringLiteral("DATAMOV = :DIGITADA and ") + aberto, desc);
            c.params = {{"DIGITADA", *d}};
        }
        break;
    }
    return c;
}

QDate dataDeBusca(QString &vData, QDate hoje)
{
    if (vData.trimmed().isEmpty()) {
        vData = hoje.toString(QStringLiteral("MM/dd/yyyy"));
        return hoje;
    }
    const QString t = vData.trimmed();
    if (t.contains(QLatin1Char('.'))) {
        if (auto d = text::parseDateDots(t))
            return *d;
    }
    const QDate d = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    if (d.isValid())
        return d;
    if (auto dd = text::parseDate(t))
        return *dd;
    return hoje;
}

std::vector<ZukListado> buscarZuk(db::Database &db, const ConsultaZuk &c)
{
    std::vector<ZukListado> out;
    if (c.vazia || !c.erro.isEmpty() || c.sql.isEmpty())
        return out;
    db::Transaction tx = db.begin(db::TxKind::ReadCommittedReadOnly);
    db::Cursor cur = tx.query(c.sql, c.params);
    while (cur.next()) {
        ZukListado z;
        z.numero = cur.integer(QStringLiteral("NUMERO"));
        z.codc = cur.isNull(QStringLiteral("CODC")) ? QString() : QString::number(cur.integer(QStringLiteral("CODC")));
        z.nomecli = cur.text(QStringLiteral("NOMECLI"));
        z.datamov = cur.date(QStringLiteral("DATAMOV"));
        z.condpgtp = cur.text(QStringLiteral("CONDPGTP"));
        z.status = cur.text(QStringLiteral("STATUS"));
        z.codfunc =
            cur.isNull(QStringLiteral("CODFUNC")) ? QString() : QString::number(cur.integer(QStringLiteral("CODFUNC")));
        z.valorvenda = cur.money(QStringLiteral("VALORVENDA"));
        z.obs = cur.text(QStringLiteral("OBS"));
        z.nzukFvenda = cur.isNull(QStringLiteral("NZUK_FVENDA"))
                           ? QString()
                           : QString::number(cur.integer(QStringLiteral("NZUK_FVENDA")));
        out.push_back(std::move(z));
    }
    tx.commit();
    return out;
}

SaleLine LinhaReaberta::saleLine(int item) const
{
    SaleLine l;
    l.item = item;
    l.codigo = codp;
    l.descricao = descricao;
    l.quantidade = qtde < 0 ? -qtde : qtde;
    l.valorUnitario = valorUnit < text::Money() ? -valorUnit : valorUnit;
    l.valorTotal = valorTotal < text::Money() ? -valorTotal : valorTotal;
    l.temDesconto = descMax > text::Money();
    l.desconto = l.temDesconto ? descMax : text::Money();
    l.numeroSerie = nserie;
    return l;
}

std::optional<Reabertura> lerDocumentoAberto(db::Database &db, int numero)
{
    // A fresh snapshot: the header and its lines as last committed, consistent with each other.
    db::Transaction tx = db.begin(db::TxKind::SnapshotNoWait);
    auto h = tx.queryRow(QStringLiteral("select NUMERO, CODC, NOMECLI, CODFUNC, OBS, OBS1, LOTE, ACRECDESCONT, "
                                        "PORC_DESC, DESCONTO, TIPO_ZUK, NZUK_FVENDA, FV_PEDIDO from MOV where NUMERO = "
                                        ":NUMERO and ") +
                             condicaoAberto(),
                         {{"NUMERO", numero}});
    if (!h) {
        tx.commit();
        return std::nullopt;
    }
    Reabertura r;
    auto inteiro = [&](const char *f) {
        const QString n = QString::fromLatin1(f);
        return h->isNull(n) ? QString() : QString::number(h->integer(n));
    };
    r.doc.numero = h->integer(QStringLiteral("NUMERO"));
    r.doc.codc = inteiro("CODC");
    r.doc.nomecli = h->text(QStringLiteral("NOMECLI"));
    r.doc.codfunc = inteiro("CODFUNC");
    r.doc.obs = h->text(QStringLiteral("OBS"));
    r.doc.obs1 = h->text(QStringLiteral("OBS1"));
    r.doc.lote = h->text(QStringLiteral("LOTE"));
    r.doc.acrecdescont = h->text(QStringLiteral("ACRECDESCONT"));
    r.doc.porcDesc = h->money(QStringLiteral("PORC_DESC"));
    r.doc.desconto = h->money(QStringLiteral("DESCONTO"));
    r.doc.tipoZuk = h->text(QStringLiteral("TIPO_ZUK"));
    r.doc.nzukFvenda = h->integer(QStringLiteral("NZUK_FVENDA"));
    r.doc.pedidoImportado = !h->isNull(QStringLiteral("FV_PEDIDO"));

    // A line whose product was deleted since stays on the document (cost 0); the operator is told.
    db::Cursor c = tx.query(QStringLiteral("select M.CODP, M.DESCRICAO, M.QTDEMOV, M.VALORUNIT, M.DESCMAX, M.VAL_DESC, "
                                           "M.VALORTOTAL, M.NSERIE_PROD, P.CODIGO, P.PCUSTO, P.CUSTOMEDIO "
                                           "from MOVPROD M left join PRODUTO P on P.CODIGO = M.CODP "
                                           "where M.NUMERO = :NUMERO order by M.CODLANC"),
                            {{"NUMERO", numero}});
    while (c.next()) {
        LinhaReaberta l;
        l.codp = c.isNull(QStringLiteral("CODP")) ? QString() : QString::number(c.integer(QStringLiteral("CODP")));
        l.descricao = c.text(QStringLiteral("DESCRICAO"));
        l.qtde = c.number(QStringLiteral("QTDEMOV"));
        l.valorUnit = c.money(QStringLiteral("VALORUNIT"));
        l.descMax = c.money(QStringLiteral("DESCMAX"));
        l.valDesc = c.money(QStringLiteral("VAL_DESC"));
        l.valorTotal = c.money(QStringLiteral("VALORTOTAL"));
        l.nserie = c.text(QStringLiteral("NSERIE_PROD"));
        l.produtoExiste = !c.isNull(QStringLiteral("CODIGO"));
        l.pcusto = c.money(QStringLiteral("PCUSTO"));
        l.custoMedio = c.money(QStringLiteral("CUSTOMEDIO"));
        if (!l.produtoExiste)
            ++r.semProduto;
        r.linhas.push_back(std::move(l));
    }
    tx.commit();
    return r;
}

void preencherGradePedido(ItemGridCells &grid, const std::vector<LinhaReaberta> &linhas)
{
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.clearRow(r);
    grid.setRowCount(1);
    int row = 0;
    for (const LinhaReaberta &l : linhas) {
        if (row >= grid.rowCount())
            grid.setRowCount(row + 1);
        grid.clearRow(row);
        grid.setCells(col::Codigo, row, l.codp);
        grid.setCells(col::Descricao, row, l.descricao);
        grid.setCells(col::Qtde, row, text::formatFloat(u"###0.000", l.qtde));
        grid.setCells(col::Unit, row,
                      text::formatFloat(u"###0.00", l.valorUnit < text::Money() ? -l.valorUnit : l.valorUnit));
        grid.setCells(col::Desconto, row,
                      l.descMax > text::Money() ? text::formatFloat(u"###0.00", l.descMax) : QString());
        grid.setCells(col::Total, row,
                      text::formatFloat(u"###0.00", l.valorTotal < text::Money() ? -l.valorTotal : l.valorTotal));
        grid.setCells(col::Serie, row, l.nserie);
        ++row;
    }
    // A row after the last item, as each item adds one.
    if (!linhas.empty()) {
        grid.setRowCount(row + 1);
        grid.clearRow(row);
    }
}

std::vector<SaleLine> linhasCaixaReabertas(const std::vector<LinhaReaberta> &linhas, int &vContadorItens)
{
    std::vector<SaleLine> out;
    out.reserve(linhas.size());
    for (const LinhaReaberta &l : linhas) {
        SaleLine s;
        s.item = vContadorItens++;
        s.codigo = l.codp.trimmed();
        s.descricao = l.descricao;
        s.quantidade = quantidadeMostrada(l.qtde);
        s.valorUnitario = valorMostrado(l.valorUnit);
        s.valorTotal = valorMostrado(l.valorTotal);
        out.push_back(std::move(s));
    }
    return out;
}

void assumirNaSessao(SaleSession &s, const Reabertura &r)
{
    // The document replaces the sale on screen: its payment lines, instalments, cheques, coupon, release and
    // a ticket imported before (the recording must not close it) go with it.
    s.novaVenda();
    s.numeroReaberto = r.doc.numero;
    s.vStatusZuk = QStringLiteral("Aberto");
    s.vNumZukVendas = r.doc.nzukFvenda;
    for (const LinhaReaberta &l : r.linhas)
        if (l.descMax > text::Money())
            s.descontosReabertos.push_back({l.codp.trimmed(), l.descMax});
}

std::optional<QString> vendedorHerdado(const DocumentoAberto &d, bool herdaVendedor)
{
    if (!herdaVendedor || d.codfunc.trimmed() == QLatin1String("0"))
        return std::nullopt;
    return d.codfunc;
}

bool gradeTemLinhas(const ItemGridCells &grid)
{
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Code and description sit in columns 0-1 of the item grid and 1-2 of the checkout grid.
        for (int c = 0; c < 3; ++c) {
            const QString t = grid.cells(c, r).trimmed();
            if (!t.isEmpty() && t != QLatin1String("0") &&
                !(c == 0 && grid.cells(1, r).trimmed().isEmpty() && grid.cells(2, r).trimmed().isEmpty()))
                return true;
        }
    }
    return false;
}

ResultadoCancelamento cancelarZuk(db::Database &db, int numero, const QString &historico, QDate hoje,
                                  const CancelamentoView &view)
{
    if (historico.trimmed().isEmpty()) {
        view.informar(QStringLiteral("Histórico obrigatório, VERIFIQUE!"));
        return ResultadoCancelamento::SemHistorico;
    }
    if (numero <= 0)
        return ResultadoCancelamento::Desistiu;
    if (!view.perguntar(QStringLiteral("Confirma o cancelamento?")))
        return ResultadoCancelamento::Desistiu;
    try {
        bool feito = false;
        {
            db::Transaction tx = db.begin();
            const int n = tx.exec(QStringLiteral("update MOV set CANCELA = 'CANCELADO', HISTORICO = :HISTORICO, "
                                                 "DATA_CANCELAMENTO = :DATA where NUMERO = :NUMERO and ") +
                                      condicaoAberto(),
                                  {{"HISTORICO", historico.left(100)}, {"DATA", hoje}, {"NUMERO", numero}});
            if (n == 1) {
                tx.exec(QStringLiteral("update MOVPROD set CANCELADO = 'CANC' where NUMERO = :NUMERO"),
                        {{"NUMERO", numero}});
                tx.commit();
                feito = true;
            } else {
                tx.rollback();
            }
        }
        if (!feito) {
            view.informar(QStringLiteral("O ZUK %1 não está mais em aberto: outra estação já o gravou ou cancelou. "
                                         "Nada foi alterado; busque de novo.")
                              .arg(numero));
            return ResultadoCancelamento::NaoEstaAberto;
        }
        return ResultadoCancelamento::Cancelado;
    } catch (const db::Error &e) {
        if (view.log)
            view.log(QStringLiteral("Cancelamento do ZUK %1: %2").arg(numero).arg(e.message()));
        if (e.isUpdateConflict()) {
            view.informar(QStringLiteral("O ZUK %1 está sendo gravado em outra estação. Nada foi alterado; busque "
                                         "de novo.")
                              .arg(numero));
            return ResultadoCancelamento::NaoEstaAberto;
        }
        view.informar(QStringLiteral("Não foi possível cancelar o ZUK %1: o banco de dados recusou. Nada foi "
                                     "alterado; tente de novo.")
                          .arg(numero));
        return ResultadoCancelamento::Falhou;
    }
}

} // namespace sale
