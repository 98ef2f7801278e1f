// Receivables (PARCELAS, CONTREC) and cheques (CHEQUE_PRE, PARCELAS_CHEQUE) of a recorded sale.
#include "closing/Postagens.h"
#include "common/Sequences.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace closing
{

namespace
{

const QString kSim = QStringLiteral("SIM");
constexpr int kTentativasChave = 8;

bool sim(db::Database &db, const char *sigla)
{
    const auto row = db.lookupRow(QStringLiteral("select STATUS from CONFTELA where SIGLA = :SIGLA"),
                                  {{"SIGLA", QString::fromLatin1(sigla)}});
    return row && row->text(QStringLiteral("STATUS")).trimmed() == kSim;
}

int inteiroOuZeroPostagem(const QString &texto)
{
    const auto v = text::parseInteger(texto.trimmed());
    return v && *v >= INT32_MIN && *v <= INT32_MAX ? int(*v) : 0;
}

text::Money somaForma(const sale::SaleDocument &doc, const QString &forma)
{
    text::Money t;
    for (const sale::PaymentLine &p : doc.payments) {
        if (p.empty())
            break;
        if (p.formaDescricao() == forma)
            t += p.valor().value_or(text::Money());
    }
    return t;
}

void status(const PostagemContexto &ctx, const QString &texto)
{
    if (ctx.status)
        ctx.status(texto);
}

int maior(db::Transaction &tx, const QString &sql)
{
    const auto row = tx.queryRow(sql);
    return row ? row->integer(QStringLiteral("MAIOR")) : 0;
}

// `count` keys of a table numbered by a TAB_AUXILIAR counter (drawn in its own short transaction, so
// every station gets its own): when the counter lags behind keys already stored (rows written by the
// ERP), it is moved past them and drawn again.
int blocoDeChaves(db::Transaction &tx, const QString &titulo, int count, const QString &maiorSql)
{
    db::Database &db = tx.database();
    int primeiro = common::drawCounterBlock(db, titulo, count);
    const int m = maior(tx, maiorSql);
    if (primeiro <= m) {
        common::raiseCounter(db, titulo, m);
        primeiro = common::drawCounterBlock(db, titulo, count);
    }
    return primeiro;
}

// Runs an insert whose key may already be taken by a writer that numbers by the table's maximum (the
// ERP): on a key conflict the key source is moved past the stored keys and the insert runs again. Any
// other failure, or conflicts that do not end, reach the caller (and fail the recording).
template <typename Realinhar, typename Inserir> void inserirComChave(Realinhar realinhar, Inserir inserir)
{
    for (int tentativa = 1;; ++tentativa) {
        realinhar();
        try {
            inserir();
            return;
        } catch (const db::Error &e) {
            if (!e.isUniqueViolation() || tentativa >= kTentativasChave)
                throw;
        }
    }
}

struct Titulo {
    int numero = 0;
    int codcli = 0;
    int linha = 0; // grid row of the instalment
    QDate vencimento;
    text::Money valor;
    int nregParcela = 0;
};

// One receivable title of the sale, then its instalment is marked as sent ("<").
void inserirContrec(db::Transaction &tx, const sale::SaleHeader &h, const Titulo &t, const PostagemContexto &ctx)
{
    status(ctx, QStringLiteral("Aguarde, gravando dados CONTREC: ") + QString::number(t.codcli));
    TituloReceber r;
    r.codCliente = t.codcli;
    r.codFunc = inteiroOuZeroPostagem(h.codigoVendedor);
    r.numero = t.numero;
    r.nomeCliente = h.nomeCliente;
    r.nomeFunc = h.nomeVendedor;
    r.ntitulo = QStringLiteral("%1/%2").arg(t.numero).arg(t.linha);
    r.historico = QStringLiteral("ZUK ") + QString::number(t.numero);
    r.origem = QStringLiteral("ZUK");
    r.lancamento = ctx.hoje;
    r.vencimento = t.vencimento;
    r.hora = ctx.hora;
    r.valor = t.valor;
    inserirTituloReceber(tx, r);
    tx.exec(QStringLiteral("update PARCELAS set CONF = :CONF where NREG = :NREG"),
            {{"CONF", "<"}, {"NREG", t.nregParcela}});
}

struct Parcela {
    int nreg = 0;
    int numero = 0;
    QDate data;
    text::Money valor;
    QString tipopar;
    int qtdedia = 0;
    QString conf;
};

void inserirParcela(db::Transaction &tx, const Parcela &p, const PostagemContexto &ctx)
{
    status(ctx, QStringLiteral("Aguarde, gravando dados PARCELAS"));
    tx.exec(QStringLiteral("insert into PARCELAS (NREG, NZUK, DATA, VALOR, TIPOPAR, QTDEDIA, DATALANC, CONF) "
                           "values (:NREG, :NZUK, :DATA, :VALOR, :TIPOPAR, :QTDEDIA, :DATALANC, :CONF)"),
            {{"NREG", p.nreg},
             {"NZUK", p.numero},
             {"DATA", p.data},
             {"VALOR", p.valor},
             {"TIPOPAR", p.tipopar},
             {"QTDEDIA", p.qtdedia},
             {"DATALANC", ctx.hoje},
             {"CONF", p.conf}});
}

} // namespace

void inserirTituloReceber(db::Transaction &tx, const TituloReceber &t)
{
    db::Database &db = tx.database();
    inserirComChave(
        [&] {
            db.raiseGenerator(QStringLiteral("CONTREC_CONTLANC_gen"),
                              maior(tx, QStringLiteral("select max(CONTLANC) as MAIOR from CONTREC")));
        },
        [&] {
            tx.exec(QStringLiteral(
                        "insert into CONTREC (ABATER, CIMENTO, COMISSAO, DESCONTO, JUROS, VALOR_JUROS, COD_EMPRESA, "
                        "CODCLI, CODFUNC, DATALANC, DATAVENC, HISTORICO, HORA, NNOTA, NZUK, NOME, NOMEFUNC, NTITULO, "
                        "OPERACAO, VALOR, VALORINICIAL, ORIGEM) values (0, 0, 0, 0, 0, 0, 0, :CODCLI, :CODFUNC, "
                        ":DATALANC, :DATAVENC, :HISTORICO, :HORA, :NNOTA, :NZUK, :NOME, :NOMEFUNC, :NTITULO, "
                        "'Prazo', :VALOR, :VALORINICIAL, :ORIGEM)"),
                    {{"CODCLI", t.codCliente},
                     {"CODFUNC", t.codFunc},
                     {"DATALANC", t.lancamento},
                     {"DATAVENC", t.vencimento},
                     {"HISTORICO", t.historico},
                     {"HORA", t.hora},
                     {"NNOTA", t.numero},
                     {"NZUK", t.numero},
                     {"NOME", t.nomeCliente.trimmed().left(40)},
                     {"NOMEFUNC", t.nomeFunc.left(35)},
                     {"NTITULO", t.ntitulo.left(20)},
                     {"VALOR", t.valor},
                     {"VALORINICIAL", t.valor},
                     {"ORIGEM", t.origem}});
        });
}

PostagensSettings PostagensSettings::load(db::Database &db)
{
    PostagensSettings s;
    s.envRecPerg = sim(db, "ENV_REC_PERG");
    s.supermercado = sim(db, "ZUK_SUPERMEC");
    s.envContrec = sim(db, "T_ZUK_ENV_CONTREC");
    return s;
}

text::Money totalAPrazo(const sale::SaleDocument &doc)
{
    return somaForma(doc, QStringLiteral("Prazo"));
}

text::Money totalCheque(const sale::SaleDocument &doc)
{
    return somaForma(doc, QStringLiteral("Cheque"));
}

bool enviaParcelas(const PostagensSettings &s, const sale::SaleHeader &h)
{
    if (s.envRecPerg && h.enviarContRec.trimmed() == kSim)
        return true;
    if (s.supermercado || h.modeloZuk == QLatin1String("PDV"))
        return true;
    return !s.envRecPerg;
}

bool VerificaContrec(db::Transaction &tx, int numero, int codcli, QDate datavenc, text::Money valor,
                     const PostagemContexto &ctx)
{
    const QString sql = QStringLiteral("select first 1 DATAVENC, VALOR from CONTREC where CODCLI = :CODCLI and "
                                       "DATAVENC = :DATAVENC and VALOR = :VALOR and NNOTA = :NNOTA");
    try {
        return tx.queryRow(sql, {{"CODCLI", codcli}, {"DATAVENC", datavenc}, {"VALOR", valor}, {"NNOTA", numero}})
            .has_value();
    } catch (const db::Error &e) {
        if (ctx.logError)
            ctx.logError(QStringLiteral("POS9959"), sql + QStringLiteral(" - ") + e.message());
        return false;
    }
}

void EnviaContasReceber(db::Transaction &tx, const sale::SaleDocument &doc, const RecordedDocument &rec,
                        const PostagensSettings &s, const PostagemContexto &ctx)
{
    const sale::SaleHeader &h = doc.header;
    const int codcli = inteiroOuZeroPostagem(h.codigoCliente);
    const bool fechado = rec.status == QLatin1String("FECHADO");

    // The rows that are posted: a due date and an amount. Their grid row number goes with them.
    std::vector<std::pair<int, const sale::Instalment *>> linhas;
    for (size_t i = 0; i < doc.instalments.size(); ++i) {
        const sale::Instalment &p = doc.instalments[i];
        if (p.vencimento.isValid() && !p.valorVazio)
            linhas.push_back({int(i) + 1, &p});
    }
    bool temData = false;
    for (const sale::Instalment &p : doc.instalments)
        temData = temData || p.vencimento.isValid();
    const QString nregMaior = QStringLiteral("select max(NREG) as MAIOR from PARCELAS");

    if (h.operacao == sale::op::Venda || h.operacao == sale::op::Devolucao || h.operacao == sale::op::Transferencia) {
        if (!enviaParcelas(s, h))
            return;
        if (temData) {
            const bool titulos =
                fechado && ((s.envRecPerg && h.enviarContRec.trimmed() == kSim) || (!s.envRecPerg && s.envContrec));
            if (linhas.empty())
                return;
            const int nreg0 = blocoDeChaves(tx, QStringLiteral("NUM_PARCELAS"), int(linhas.size()), nregMaior);
            for (size_t i = 0; i < linhas.size(); ++i) {
                const auto [linha, p] = linhas[i];
                Parcela par{nreg0 + int(i),         rec.numero, p->vencimento,      p->valor,
                            QString::number(linha), p->dias,    QStringLiteral("_")};
                inserirParcela(tx, par, ctx);
                if (titulos && !VerificaContrec(tx, rec.numero, codcli, p->vencimento, p->valor, ctx))
                    inserirContrec(tx, h, {rec.numero, codcli, linha, p->vencimento, p->valor, par.nreg}, ctx);
            }
            return;
        }
        // A credit sale whose instalment tab was not used: one instalment a month ahead for the whole part.
        const text::Money total = totalAPrazo(doc);
        if (total.isZero())
            return;
        const QDate venc = ctx.hoje.addDays(30);
        const int nreg = blocoDeChaves(tx, QStringLiteral("NUM_PARCELAS"), 1, nregMaior);
        inserirParcela(tx, {nreg, rec.numero, venc, total, QString(), 30, QStringLiteral("_")}, ctx);
        // As for the rows of a plan: only a closed document, and never a second title of the same
        // instalment (a reopened document recorded again).
        if (s.envContrec && fechado && !VerificaContrec(tx, rec.numero, codcli, venc, total, ctx)) {
            status(ctx, QStringLiteral("Aguarde, gravando dados CONTREC"));
            inserirContrec(tx, h, {rec.numero, codcli, 1, venc, total, nreg}, ctx);
        }
        return;
    }
    if (h.operacao == QLatin1String("C")) {
        // A conditional sale: the instalments are kept, marked, and no title is written.
        if (linhas.empty())
            return;
        const int nreg0 = blocoDeChaves(tx, QStringLiteral("NUM_PARCELAS"), int(linhas.size()), nregMaior);
        for (size_t i = 0; i < linhas.size(); ++i) {
            const auto [linha, p] = linhas[i];
            inserirParcela(tx,
                           {nreg0 + int(i), rec.numero, p->vencimento, p->valor, QString::number(linha), p->dias,
                            QStringLiteral("<")},
                           ctx);
        }
    }
}

void EnviaControleCheque(db::Transaction &tx, const sale::SaleDocument &doc, const RecordedDocument &rec,
                         const PostagemContexto &ctx)
{
    const sale::SaleHeader &h = doc.header;
    std::vector<std::pair<int, const sale::Cheque *>> linhas;
    for (size_t i = 0; i < doc.cheques.size(); ++i)
        if (doc.cheques[i].data.isValid())
            linhas.push_back({int(i) + 1, &doc.cheques[i]});
    if (linhas.empty())
        return;
    db::Database &db = tx.database();
    const QString idMaior = QStringLiteral("select max(ID) as MAIOR from PARCELAS_CHEQUE");
    for (const auto &[linha, c] : linhas) {
        status(ctx, QStringLiteral("Aguarde, gravando dados CHEQUE PRE"));
        // CODIGO from the generator (never handed out twice), kept above what the ERP stored.
        inserirComChave(
            [&] {
                db.raiseGenerator(QStringLiteral("cheque_pre_codigo_gen"),
                                  maior(tx, QStringLiteral("select max(CODIGO) as MAIOR from CHEQUE_PRE")));
            },
            [&] {
                tx.exec(QStringLiteral("insert into CHEQUE_PRE (CodCli, Cliente, Datarecebi, DataVenc, Valor, ZUK, "
                                       "ORIGEM, OBS) values (:CODCLI, :CLIENTE, :DATARECEBI, :DATAVENC, :VALOR, :ZUK, "
                                       "'ZUK', :OBS)"),
                        {{"CODCLI", inteiroOuZeroPostagem(h.codigoCliente)},
                         {"CLIENTE", h.nomeCliente.left(50)},
                         {"DATARECEBI", ctx.hoje},
                         {"DATAVENC", c->data},
                         {"VALOR", c->valor},
                         {"ZUK", rec.numero},
                         {"OBS", QStringLiteral("%1/%2").arg(rec.numero).arg(linha)}});
            });
        // ID from a counter every station draws from, kept above what the ERP stored.
        int id = 0;
        inserirComChave(
            [&] { id = blocoDeChaves(tx, QStringLiteral("NUM_PARCELAS_CHEQUE"), 1, idMaior); },
            [&] {
                tx.exec(QStringLiteral("insert into PARCELAS_CHEQUE (ID, NDOC, DATAVENC, VALOR, ORIGEM, DATALANC) "
                                       "values (:ID, :NDOC, :DATAVENC, :VALOR, 'ZUK', :DATALANC)"),
                        {{"ID", id},
                         {"NDOC", rec.numero},
                         {"DATAVENC", c->data},
                         {"VALOR", c->valor},
                         {"DATALANC", ctx.hoje}});
            });
    }
}

void instalarPostagens(RecordingOptions &opts, const PostagensSettings &settings)
{
    auto contexto = [now = opts.now, st = opts.status, log = opts.logError] {
        const QDateTime agora = now ? now() : QDateTime::currentDateTime();
        PostagemContexto ctx;
        ctx.hoje = agora.date();
        ctx.hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
        ctx.status = st;
        ctx.logError = log;
        return ctx;
    };
    opts.enviaContasReceber = [contexto, settings](db::Transaction &tx, const sale::SaleDocument &doc,
                                                   const RecordedDocument &rec) {
        EnviaContasReceber(tx, doc, rec, settings, contexto());
    };
    opts.enviaControleCheque = [contexto](db::Transaction &tx, const sale::SaleDocument &doc,
                                          const RecordedDocument &rec) {
        EnviaControleCheque(tx, doc, rec, contexto());
    };
}

} // namespace closing
