// The sale recording in one transaction.
#include "closing/Fechamento.h"
#include "closing/Estoque.h"
#include "closing/Historico.h"
#include "common/DocumentRows.h"
#include "common/Sequences.h"
#include "common/TextoCampo.h"
#include "platform/db/ConflictBackoff.h"
#include "platform/db/Database.h"
#include "sale/ZukAberto.h"
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace closing
{

namespace
{

QString textoOuZero(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// A whole number typed in a field; empty is 0. Not a number: the recording is refused with `campo` named.
int inteiro(const QString &texto, const QString &campo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    const auto v = text::parseInteger(t);
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max())
        throw RecordingError(
            RecordingError::Invalid,
            QStringLiteral("%1 inválido: \"%2\". Corrija o campo e tente gravar de novo.").arg(campo, texto));
    return int(*v);
}

int inteiroOuZero(const QString &texto)
{
    const auto v = text::parseInteger(texto.trimmed());
    return v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max() ? int(*v) : 0;
}

double percentual(const QString &texto, const QString &campo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    const auto v = text::parseDouble(t);
    if (!v)
        throw RecordingError(
            RecordingError::Invalid,
            QStringLiteral("%1 inválido: \"%2\". Corrija o campo e tente gravar de novo.").arg(campo, texto));
    return *v;
}

// The counters' failures as the recording's own: nothing was stored, the sale can be recorded again.
template <typename F> auto sequence(const QString &titulo, F &&draw)
{
    try {
        return draw();
    } catch (const common::SequenceError &e) {
        throw RecordingError(RecordingError::Database,
                             QStringLiteral("Não foi possível gerar a sequência %1. Tente gravar de novo.").arg(titulo),
                             e.message());
    }
}

QString switchValue(db::Transaction &tx, const QString &sigla)
{
    const auto row =
        tx.queryOne(QStringLiteral("select STATUS from CONFTELA where SIGLA = :SIGLA"), {{"SIGLA", sigla}});
    return row ? row->text(QStringLiteral("STATUS")).trimmed() : QString();
}

QString conexaoPerdida()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida (servidor parado ou rede fora). Nada foi "
                          "gravado; a venda continua na tela: quando o servidor voltar, tente \"Avançar\" de novo.");
}

// A database failure before anything is written, as the recording's own failure.
RecordingError antesDeGravar(const db::Error &e, const QString &oQue)
{
    if (e.isConnectionLost())
        return RecordingError(RecordingError::Database, conexaoPerdida(), e.message());
    return RecordingError(RecordingError::Database,
                          QStringLiteral("Não foi possível %1. Nada foi gravado; a venda continua na tela: tente "
                                         "\"Avançar\" de novo.")
                              .arg(oQue),
                          e.message());
}

bool operacaoConhecida(const QString &op)
{
    static const QStringList ops{QStringLiteral("V"), QStringLiteral("3"), QStringLiteral("T"),
                                 QStringLiteral("O"), QStringLiteral("R"), QStringLiteral("C")};
    return ops.contains(op);
}

// The reopened document was being written by another station when this one tried to claim it.
struct OutraEstacao {
    QString motivo;
};

// One payment line as it is stored.
struct Pagamento {
    const sale::PaymentLine *line;
    int formaId;
    text::Money valor;
};

// One item row as it is stored.
struct Item {
    const sale::SaleLine *line;
    int codigo;
};

// What the recording reads of a product: costs and price, and whether it is a kit.
struct ProdutoGravado {
    text::Money pcusto, custoContab, pvenda;
    bool kit = false;
};
using ProdutosGravados = std::unordered_map<int, ProdutoGravado>;

// The products of the lines, read a batch of codes at a time (one prepared statement, the batch padded
// with its first code) rather than a statement per line.
ProdutosGravados lerProdutos(db::Transaction &tx, const std::vector<Item> &itens)
{
    constexpr int kLote = 16;
    static const QString sql = [] {
        QString in;
        for (int i = 0; i < kLote; ++i)
            in += (i ? QStringLiteral(", :C") : QStringLiteral(":C")) + QString::number(i);
        return QStringLiteral("select P.CODIGO, P.PCUSTO, P.CUSTOCONTAB, P.PVENDA, (select first 1 1 from "
                              "PRODUTO_KIT K where K.CODIGO_VINCULO = P.CODIGO) as KIT from PRODUTO P where "
                              "P.CODIGO in (") +
               in + QStringLiteral(")");
    }();
    std::vector<int> codigos;
    for (const Item &i : itens)
        if (std::find(codigos.begin(), codigos.end(), i.codigo) == codigos.end())
            codigos.push_back(i.codigo);
    ProdutosGravados out;
    for (size_t ini = 0; ini < codigos.size(); ini += kLote) {
        db::Params p;
        for (int i = 0; i < kLote; ++i) {
            const size_t k = ini + size_t(i) < codigos.size() ? ini + size_t(i) : ini;
            p.push_back({QStringLiteral("C%1").arg(i), codigos[k]});
        }
        db::Cursor c = tx.query(sql, p);
        while (c.next()) {
            ProdutoGravado &r = out[c.integer(QStringLiteral("CODIGO"))];
            r.pcusto = c.money(QStringLiteral("PCUSTO"));
            r.custoContab = c.money(QStringLiteral("CUSTOCONTAB"));
            r.pvenda = c.money(QStringLiteral("PVENDA"));
            r.kit = !c.isNull(QStringLiteral("KIT"));
        }
    }
    return out;
}

// Every product of the lines; on a server a read can miss a product whose stock another station is posting at
// that very moment, so the missing ones are read once more before the sale is refused.
ProdutosGravados lerProdutosDaVenda(db::Transaction &tx, const std::vector<Item> &itens)
{
    ProdutosGravados out = lerProdutos(tx, itens);
    std::vector<Item> faltando;
    for (const Item &i : itens)
        if (!out.count(i.codigo))
            faltando.push_back(i);
    if (!faltando.empty())
        out.merge(lerProdutos(tx, faltando));
    return out;
}

// Raises a generator (a name of the fixed list) to at least `valor` inside `tx`; never lowers it.
void elevarGerador(db::Transaction &tx, const QString &nome, int64_t valor)
try {
    const auto atual = tx.queryRow(QStringLiteral("select gen_id(%1, 0) as V from RDB$DATABASE").arg(nome));
    const int64_t v = atual ? atual->int64(QStringLiteral("V")) : 0;
    if (v < valor)
        tx.queryRow(QStringLiteral("select gen_id(%1, cast(:PASSO as bigint)) as V from RDB$DATABASE").arg(nome),
                    {{"PASSO", db::Value(int64_t(valor - v))}});
} catch (const db::Error &e) {
    // The stored rows are right either way; the next recording raises the generator again.
    (void)e;
}

// The cashier's words for a refusal of the database: a retry is proposed only for what a retry can mend
// (another station holding the same rows); a value that cannot be stored names what to change.
QString mensagemRecusa(const db::Error &e, const QString &posicao)
{
    if (e.isConcurrentChange())
        return QStringLiteral("A venda não foi gravada: outra estação estava gravando os mesmos dados (%1). Nada foi "
                              "gravado; a venda continua na tela: tente \"Avançar\" de novo.")
            .arg(posicao);
    if (e.isValueRejected())
        return QStringLiteral("A venda não foi gravada: um valor da venda não cabe no banco de dados (%1): um texto "
                              "com caracteres especiais ou longo demais, ou uma quantidade ou valor grande demais. "
                              "Nada foi gravado; a venda continua na tela: corrija as observações, os itens e os "
                              "valores e tente de novo.")
            .arg(posicao);
    return QStringLiteral("A venda não foi gravada: o banco de dados recusou a gravação (%1). Nada foi gravado; a "
                          "venda continua na tela. Confira os dados da venda; se o problema continuar, chame o "
                          "suporte.")
        .arg(posicao);
}

// The document's net value: the lines with the footer discount or surcharge, negative for a return (a
// return gives back what the goods cost less their discount). What the payments of a closed document add
// up to, and what MOV.VR_ZUK_LIQ stores.
text::Money valorLiquido(const sale::SaleDocument &doc)
{
    const QString ajuste = doc.header.acresDesc.trimmed();
    text::Money v = doc.total();
    if (ajuste == QLatin1String("D"))
        v -= doc.header.acresDescValor;
    else if (ajuste == QLatin1String("A"))
        v += doc.header.acresDescValor;
    return doc.header.devolucao() ? -v : v;
}

} // namespace

std::optional<TextoRecusado> textoRecusado(const sale::SaleDocument &doc)
{
    const sale::SaleHeader &h = doc.header;
    // Control, field as the cashier knows it, text, column size (0: the recording cuts it to the column).
    const struct {
        const char *controle;
        QString campo;
        const QString &texto;
        int tamanho;
    } campos[] = {
        {"EditObs1", QStringLiteral("Observação"), h.obs1, 80},
        {"EditObs2", QStringLiteral("Observação (2ª linha)"), h.obs2, 80},
        {"EditCliNome", QStringLiteral("Cliente"), h.nomeCliente, 0},
        {"EditNomeVendedor", QStringLiteral("Vendedor"), h.nomeVendedor, 0},
        {"EditNLote", QStringLiteral("Lote"), h.lote, 10},
        {"EditFormaPagto", QStringLiteral("Forma de pagamento"), h.formaPagto, 0},
        {"EDCupomDesc", QStringLiteral("Cupom de desconto"), doc.cupom, 30},
    };
    for (const auto &c : campos)
        if (const QString m = common::textoRecusado(c.campo, c.texto.trimmed(), c.tamanho); !m.isEmpty())
            return TextoRecusado{QString::fromLatin1(c.controle), m};
    int n = 0;
    for (const sale::SaleLine *l : doc.recordableLines()) {
        ++n;
        for (const auto &[campo, texto] : {std::pair{QStringLiteral("Descrição do item %1").arg(n), l->descricao},
                                           {QStringLiteral("Número de série do item %1").arg(n), l->numeroSerie}})
            if (const QString m = common::textoRecusado(campo, texto, 0); !m.isEmpty())
                return TextoRecusado{QString(), m};
    }
    return std::nullopt;
}

QString statusDocumento(const sale::SaleHeader &h)
{
    if (!h.postaEstoque())
        return QStringLiteral("ABERTO");
    if (h.caixaVisivel)
        return h.codigoCaixa.trimmed().isEmpty() ? QStringLiteral("ABERTO") : QStringLiteral("FECHADO");
    return h.tipoVenda == QStringLiteral("Orçamento") ? QStringLiteral("ABERTO") : QStringLiteral("FECHADO");
}

Fechamento::Fechamento(db::Database &db, RecordingOptions options) : db_(db), options_(std::move(options)) {}

QDateTime Fechamento::now() const
{
    return options_.now ? options_.now() : QDateTime::currentDateTime();
}

void Fechamento::status(const QString &text) const
{
    if (options_.status)
        options_.status(text);
}

void Fechamento::checkpoint(const char *name) const
{
    if (options_.checkpoint)
        options_.checkpoint(name);
}

int Fechamento::numeroDocumento(db::Database &db)
{
    return sequence(QStringLiteral("NUM_ZUK"), [&] { return common::drawDocumentNumber(db); });
}

RecordedDocument Fechamento::gravar(const sale::SaleDocument &doc)
{
    const sale::SaleHeader &h = doc.header;
    const QDateTime agora = now();
    const QDate hoje = agora.date();
    const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());

    // --- everything is checked before a number is drawn
    // A closed till takes no sale: nothing is stored and the sale stays on screen.
    if (options_.caixaFechado && options_.caixaFechado()) {
        const QString texto = QStringLiteral("CAIXA FECHADO!\nO caixa deste operador foi fechado hoje: a venda não foi "
                                             "gravada e continua na tela. Procure o gerente.");
        if (options_.logError) {
            try {
                options_.logError(QStringLiteral("POS_CAIXA"), QStringLiteral("venda recusada: caixa fechado hoje"));
            } catch (...) {
            }
        }
        throw RecordingError(RecordingError::TillClosed, texto);
    }
    if (!operacaoConhecida(h.operacao))
        throw RecordingError(
            RecordingError::Invalid,
            QStringLiteral("Operação \"%1\" não reconhecida. Escolha a operação e tente de novo.").arg(h.operacao));
    if (const auto t = textoRecusado(doc))
        throw RecordingError(RecordingError::Invalid, t->mensagem);
    const int codVendedor = inteiro(h.codigoVendedor, QStringLiteral("Código do vendedor"));
    const int codCliente = inteiro(h.codigoCliente, QStringLiteral("Código do cliente"));
    const int codCaixa = inteiro(h.codigoCaixa, QStringLiteral("Código do caixa"));
    const int codEntregador = inteiro(h.codEntregador, QStringLiteral("Código do entregador"));
    const double percComissao = percentual(h.comissao, QStringLiteral("Comissão"));
    const int qtdePgto = inteiro(h.qtdePagamentos, QStringLiteral("Quantidade de pagamentos"));
    if ((!doc.instalments.empty() && !options_.enviaContasReceber) ||
        (!doc.cheques.empty() && !options_.enviaControleCheque))
        throw RecordingError(RecordingError::Unsupported,
                             QStringLiteral("Esta estação ainda não grava vendas com parcelas ou cheques. "
                                            "Receba a venda de outra forma; nada foi gravado."));
    if (doc.payments.size() > size_t(sale::kMaxPaymentLines))
        throw RecordingError(RecordingError::Invalid,
                             QStringLiteral("A venda tem mais de %1 formas de pagamento.").arg(sale::kMaxPaymentLines));

    std::vector<Pagamento> pagamentos;
    for (const sale::PaymentLine &p : doc.payments) {
        if (p.empty())
            break;
        if (p.valorTexto().trimmed().isEmpty())
            continue;
        const auto forma = p.formaId();
        const auto valor = p.valor();
        if (!forma || !valor)
            throw RecordingError(RecordingError::Invalid,
                                 QStringLiteral("Forma de pagamento \"%1\" com valor \"%2\" inválida. Refaça os "
                                                "pagamentos e tente de novo.")
                                     .arg(p.formaDescricao(), p.valorTexto()));
        pagamentos.push_back({&p, *forma, *valor});
    }

    const QString statusZuk = statusDocumento(h);
    // A closed sale is paid in full: its payments add up to the amount to pay, compared in cents.
    if (statusZuk == QLatin1String("FECHADO")) {
        text::Money soma;
        for (const Pagamento &p : pagamentos)
            soma += p.valor;
        const text::Money aPagar = valorLiquido(doc);
        if (soma.rounded(2) != aPagar.rounded(2))
            throw RecordingError(
                RecordingError::Invalid,
                QStringLiteral("Os pagamentos somam %1 e o valor a pagar da venda é %2. Refaça os "
                               "pagamentos para o valor da venda e tente de novo; nada foi gravado.")
                    .arg(text::formatFloat(u"#,##0.00", soma), text::formatFloat(u"#,##0.00", aPagar)));
    }

    std::vector<Item> itens;
    for (const sale::SaleLine *l : doc.recordableLines()) {
        int codigo = 0;
        if (l->codigo.trimmed().isEmpty() && h.modeloZuk == QLatin1String("PDV")) {
            // A checkout line without code: the first product whose description contains the line's.
            std::optional<db::Row> row;
            try {
                row = db_.lookupRow(QStringLiteral("select first 1 CODIGO from PRODUTO where "
                                                   "position(:DESCRICAO in DESCRICAO) > 0 order by CODIGO"),
                                    {{"DESCRICAO", l->descricao.trimmed().left(60)}});
            } catch (const db::Error &e) {
                throw antesDeGravar(e, QStringLiteral("achar o produto do item \"%1\"").arg(l->descricao));
            }
            if (!row)
                throw RecordingError(RecordingError::Invalid,
                                     QStringLiteral("Item \"%1\" sem código de produto. Informe o produto e tente "
                                                    "de novo.")
                                         .arg(l->descricao));
            codigo = row->integer(QStringLiteral("CODIGO"));
        } else {
            codigo = inteiro(l->codigo, QStringLiteral("Código do produto"));
        }
        itens.push_back({l, codigo});
    }

    const bool posta = h.postaEstoque() && statusZuk == QLatin1String("FECHADO");
    const QString condicao = h.operacaoDescricao.trimmed().isEmpty() ? QStringLiteral("VENDA") : h.operacaoDescricao;
    const bool devolucao = h.devolucao();
    const bool pdv = h.modeloZuk == QLatin1String("PDV");
    QString posicao = QStringLiteral("POS_NUM");

    auto falha = [&](const QString &reason) {
        if (options_.logError) {
            try {
                options_.logError(posicao, reason);
            } catch (...) {
            }
        }
    };

    // --- numbers, each counter in its own short transaction
    RecordedDocument rec;
    rec.status = statusZuk;
    rec.reaberto = doc.reaberto();
    int codlanc0 = 0, nreg0 = 0;
    try {
        // The number and the keys of every line, in one short transaction of their own.
        const common::SaleKeys k = sequence(QStringLiteral("NUM_ZUK"), [&] {
            return common::drawSaleKeys(db_, !doc.reaberto(), int(itens.size()), int(pagamentos.size()));
        });
        rec.numero = doc.reaberto() ? doc.numeroReaberto : k.numero;
        codlanc0 = k.codlanc;
        nreg0 = k.nreg;
        checkpoint(step::Numero);
    } catch (const RecordingError &e) {
        falha(e.detail().isEmpty() ? e.message() : e.detail());
        throw;
    } catch (const std::exception &e) {
        falha(QString::fromUtf8(e.what()));
        throw RecordingError(RecordingError::Database,
                             QStringLiteral("Não foi possível numerar a venda. Nada foi gravado; a venda continua "
                                            "na tela: tente \"Avançar\" de novo."),
                             QString::fromUtf8(e.what()));
    }
    PostingContext pctx;
    pctx.numero = rec.numero;
    pctx.operacao = h.operacao;
    pctx.modeloZuk = h.modeloZuk;
    pctx.codCliente = codCliente;
    pctx.codVendedor = codVendedor;
    pctx.hoje = hoje;

    const text::Money totalDoc = devolucao ? -doc.total() : doc.total();
    const QString acresDesc = h.acresDesc.trimmed();

    auto unidade = [&](db::Transaction &tx) {
        // The stock switch is read with the rest of the unit, so a lost connection ends the recording as
        // any other failure of it does.
        const QString alimentar = switchValue(tx, QStringLiteral("ZUK_ALIMENTAR_ES"));
        pctx.alimentarEs = alimentar.isEmpty() || alimentar == QLatin1String("SIM");
        // A reopened document: claim it while it is still open (open as the reopen sees it: quotes, orders
        // and documents without a status included), then replace its rows.
        if (doc.reaberto()) {
            posicao = QStringLiteral("POS_REAB");
            status(QStringLiteral("Aguarde, gravando dados MOV"));
            int claimed = 0;
            try {
                claimed = tx.exec(QStringLiteral("update MOV set STATUS = 'GRAVANDO' where NUMERO = :NUMERO and ") +
                                      sale::condicaoAberto(),
                                  {{"NUMERO", rec.numero}});
            } catch (const db::Error &e) {
                // Another station held the document and has replaced or changed it: look again. Any other
                // refusal is the database's own and ends the recording.
                if (!e.isConcurrentChange())
                    throw;
                throw OutraEstacao{e.message()};
            }
            if (claimed != 1)
                throw RecordingError(RecordingError::TakenAway,
                                     QStringLiteral("O documento %1 não está mais em aberto: outra estação já o "
                                                    "gravou ou removeu. Nada foi gravado; abra o documento de novo.")
                                         .arg(rec.numero));
            const db::Params n{{"NUMERO", rec.numero}};
            // Its lines leave the sales history with their rows: the new lines are counted below.
            Retirar_Historico(tx, rec.numero);
            tx.exec(QStringLiteral("delete from MOVPROD where NUMERO = :NUMERO"), n);
            tx.exec(QStringLiteral("delete from FORPGTO where ZUK = :NUMERO"), n);
            tx.exec(QStringLiteral("delete from PARCELAS where NZUK = :NUMERO"), n);
            tx.exec(QStringLiteral("delete from PARCELAS_CHEQUE where NDOC = :NUMERO"), n);
            tx.exec(QStringLiteral("delete from LANCFUNC where NNOTA = :NNOTA and Origem = 'VENDAS'"),
                    {{"NNOTA", QString::number(rec.numero)}});
            tx.exec(QStringLiteral("delete from MOV where NUMERO = :NUMERO"), n);
            checkpoint(step::Reaberto);
        }

        posicao = QStringLiteral("POS3599");
        status(QStringLiteral("Aguarde, gravando dados MOV"));
        common::MovRow mov;
        mov.numero = rec.numero;
        mov.nzukFvenda = h.numZukVendas;
        mov.codCaixa = codCaixa;
        mov.codc = codCliente;
        mov.codfunc = codVendedor;
        mov.condpgtp = condicao;
        mov.datacond = mov.datamov = mov.datavenc = hoje;
        if (h.postaEstoque())
            mov.datafechamento = hoje;
        mov.hora = hora;
        mov.desconto = h.acresDescValor;
        mov.dias = 30;
        mov.entregar = h.entregar;
        mov.formapgto = h.formaPagto;
        mov.lote = textoOuZero(h.lote);
        mov.nomecli = h.nomeCliente.left(40);
        mov.obs = h.obs1.left(80);
        mov.obs1 = h.obs2.left(80);
        mov.percComissao = text::Money::fromDouble(percComissao);
        mov.qtdepgto = qtdePgto;
        mov.status = statusZuk;
        mov.valorvenda = totalDoc;
        mov.acrecdescont = acresDesc;
        mov.porcDesc = text::Money::fromDouble(h.acresDescPercent);
        mov.envContrec = h.enviarContRec;
        mov.versaoZuk = h.versao;
        mov.vrPago = h.valorRecebido;
        mov.vrTroco = h.valorTroco;
        mov.vrZukLiq = valorLiquido(doc);
        mov.ipMaquina = h.ipMaquina;
        mov.nomeMaquina = h.nomeMaquina;
        mov.codusuLibe = textoOuZero(h.codUsuLibe);
        mov.nomeousuLibe = textoOuZero(h.nomeUsuLibe);
        mov.cupomdesconto = doc.cupom.trimmed();
        mov.codEntregador = codEntregador;
        common::insertMov(tx, mov);
        checkpoint(step::Mov);

        // Payment rows and cashier entries, in the order of the lines.
        QString nomeVendedor;
        if (!pagamentos.empty()) {
            const auto f = tx.queryRow(QStringLiteral("select NOME from FUNCION where CODIGO = :CODIGO"),
                                       {{"CODIGO", codVendedor}});
            nomeVendedor = f ? f->text(QStringLiteral("NOME")).trimmed() : QString();
        }
        for (size_t i = 0; i < pagamentos.size(); ++i) {
            const Pagamento &p = pagamentos[i];
            posicao = QStringLiteral("POS3716");
            status(QStringLiteral("Aguarde, gravando dados FORPGTO"));
            tx.exec(QStringLiteral("insert into FORPGTO (NREG, ID_CONTROLE, DESCRICAO_CONTROLE, ZUK, VALOR, DATA, "
                                   "ID_CONDPGTO, ORIGEM) values (:NREG, :ID_CONTROLE, :DESCRICAO_CONTROLE, :ZUK, "
                                   ":VALOR, :DATA, :ID_CONDPGTO, 'ZUK')"),
                    {{"NREG", nreg0 + int(i)},
                     {"ID_CONTROLE", p.formaId},
                     {"DESCRICAO_CONTROLE", p.line->formaDescricao().left(40)},
                     {"ZUK", rec.numero},
                     {"VALOR", p.valor},
                     {"DATA", hoje},
                     {"ID_CONDPGTO", p.line->condicaoGravada()}});
            posicao = QStringLiteral("pos7669");
            status(QStringLiteral("Aguarde, gravando dados LANCFUNC"));
            tx.exec(QStringLiteral("insert into LANCFUNC (CodCli, NomeCli, DataLanc, Datavenc, Origem, NNOTA, "
                                   "NTITULO, CPLANOCONTA, CodFunc, NOMEFUNC, ValorNota, Valor, Desconto, Acrescimo, "
                                   "Historico) values (:CODCLI, :NOMECLI, :DATALANC, :DATAVENC, 'VENDAS', :NNOTA, "
                                   "'', '', :CODFUNC, :NOMEFUNC, :VALORNOTA, :VALOR, 0, 0, :HISTORICO)"),
                    {{"CODCLI", codCliente},
                     {"NOMECLI", h.nomeCliente.left(40)},
                     {"DATALANC", hoje},
                     {"DATAVENC", hoje},
                     {"NNOTA", QString::number(rec.numero)},
                     {"CODFUNC", codVendedor},
                     {"NOMEFUNC", nomeVendedor.left(35)},
                     {"VALORNOTA", p.valor},
                     {"VALOR", p.valor},
                     {"HISTORICO", (QStringLiteral("VENDA ") + p.line->formaDescricao() +
                                    QStringLiteral(" CONF. O TÍTULO N.") + QString::number(rec.numero))
                                       .left(100)}});
        }
        checkpoint(step::Pagamentos);

        // Item rows, each with its sales history and stock posting.
        posicao = QStringLiteral("POS3791");
        status(QStringLiteral("Aguarde, gravando dados MOVPROD"));
        const double pctAjuste = h.acresDescPercent;
        const int codLocal = inteiroOuZero(textoOuZero(h.codLocalCliente));
        const int codSetor = inteiroOuZero(textoOuZero(h.codSetorCliente));
        rec.linhas = 0;
        posicao = QStringLiteral("POS3925");
        const ProdutosGravados produtos = lerProdutosDaVenda(tx, itens);
        for (size_t i = 0; i < itens.size(); ++i) {
            const sale::SaleLine &l = *itens[i].line;
            const int codigo = itens[i].codigo;
            const int codlanc = codlanc0 + int(i);
            posicao = QStringLiteral("POS3925");
            status(QStringLiteral("Aguarde - %1 gravando dados MOVPROD: %2").arg(posicao).arg(codigo));
            const auto achado = produtos.find(codigo);
            const ProdutoGravado *prod = achado == produtos.end() ? nullptr : &achado->second;
            if (!prod)
                throw RecordingError(RecordingError::Invalid,
                                     QStringLiteral("Produto %1 (%2) não está cadastrado. Retire o item da venda e "
                                                    "tente de novo.")
                                         .arg(codigo)
                                         .arg(l.descricao));
            common::MovprodRow m;
            m.codlanc = codlanc;
            m.numero = rec.numero;
            m.codcli = codCliente;
            m.codfunc = codVendedor;
            m.codlocal = codLocal;
            m.codsetor = codSetor;
            m.codp = codigo;
            m.valorunit = devolucao ? -l.valorUnitario : l.valorUnitario;
            m.valortotal = devolucao ? -l.valorTotal : l.valorTotal;
            if (percComissao != 0) {
                m.comissao = text::Money::fromDouble(percComissao);
                m.valComissao = m.valortotal.times(percComissao / 100.0, text::Rounding::HalfEven);
            }
            m.condpgto = condicao;
            m.datamov = hoje;
            m.descmax = (!pdv && l.temDesconto) ? l.desconto : text::Money();
            m.descricao = l.descricao.left(60);
            m.nomecli = h.nomeCliente.left(40);
            m.nomefunc = h.nomeVendedor.left(35);
            m.qtdemov = text::Money::fromDouble(l.quantidade);
            if (pctAjuste != 0 && (acresDesc == QLatin1String("A") || acresDesc == QLatin1String("D"))) {
                const text::Money parte = m.valortotal.times(pctAjuste / 100.0, text::Rounding::HalfEven);
                m.valDesc = acresDesc == QLatin1String("A") ? parte : -parte;
            }
            m.prodLb = l.prodLb;
            m.nserieProd = pdv ? QString() : l.numeroSerie;
            m.pcusto = prod->pcusto;
            m.pcustoContab = prod->custoContab;
            m.ipMaquina = h.ipMaquina;
            m.nomeMaquina = h.nomeMaquina;
            common::insertMovprod(tx, m);
            ++rec.linhas;

            Atualizar_Historico(tx, codigo, l.quantidade, l.descricao, prod->pcusto, prod->pvenda, hoje);

            posicao = QStringLiteral("POS3945");
            if (posta) {
                const bool kit = prod->kit;
                posicao = kit ? QStringLiteral("POS4825") : QStringLiteral("POS3969");
                PostingLine pl;
                pl.codigo = codigo;
                pl.codlanc = codlanc;
                pl.quantidade = l.quantidade;
                pl.valorUnitario = l.valorUnitario;
                pl.numeroSerie = l.numeroSerie;
                pl.linhaNova = true;
                postarEstoque(tx, pctx, pl, kit);
                rec.postouEstoque = true;
            }
            if (i == 0)
                checkpoint(step::Itens);
        }

        // Completion inside the transaction: coupon, receivables, cheques, release, ticket, purchase date.
        const QString cupom = doc.cupom.trimmed();
        if (!cupom.isEmpty()) {
            posicao = QStringLiteral("POS_CUPOM");
            const QString obs = QStringLiteral("Utilizou ZUK: ") + QString::number(rec.numero);
            // Spent once: a coupon already used (by another document) refuses the sale.
            const int n = tx.exec(
                QStringLiteral("update CUPOMDESCONTO set DATAHS_UTILIZADO = :AGORA, OBS = :OBS, "
                               "DISPONIVEL = 'NAO' where CUPOM_CHAVE = :CUPOM_CHAVE and "
                               "(DISPONIVEL is distinct from 'NAO' or OBS = :OBS2)"),
                {{"AGORA", QDateTime(hoje, hora)}, {"OBS", obs}, {"CUPOM_CHAVE", cupom.left(30)}, {"OBS2", obs}});
            if (n != 1)
                throw RecordingError(RecordingError::CouponSpent,
                                     QStringLiteral("O cupom de desconto \"%1\" não existe ou já foi utilizado. "
                                                    "Retire o cupom da venda; nada foi gravado.")
                                         .arg(cupom));
        }
        posicao = QStringLiteral("POS4110");
        if (options_.enviaContasReceber)
            options_.enviaContasReceber(tx, doc, rec);
        posicao = QStringLiteral("POS4114");
        if (options_.enviaControleCheque && h.operacao == sale::op::Venda && statusZuk == QLatin1String("FECHADO"))
            options_.enviaControleCheque(tx, doc, rec);
        if (h.idLiberacao > 0) {
            posicao = QStringLiteral("POS_LIB");
            tx.exec(QStringLiteral("update LIBERACAO_ZUK set NZUK = :NZUK where ID = :ID"),
                    {{"NZUK", rec.numero}, {"ID", h.idLiberacao}});
        }
        if (options_.habilComanda && !h.comanda.trimmed().isEmpty()) {
            posicao = QStringLiteral("POS_COMANDA");
            const auto emp = tx.queryRow(QStringLiteral("select first 1 TIPO_COMANDA from EMPRESA"));
            if (emp && emp->text(QStringLiteral("TIPO_COMANDA")).trimmed() == QLatin1String("SISTEMA WINDOWS"))
                tx.exec(QStringLiteral("update COMANDA set STATUS = 'FECHADO' where COMANDA = :COMANDA and "
                                       "STATUS = 'ABERTO'"),
                        {{"COMANDA", inteiroOuZero(h.comanda)}});
        }
        posicao = QStringLiteral("POS4621");
        tx.exec(QStringLiteral("update CLIENTES set DATACOMPRA = :HOJE where CODIGO = :CODIGO"),
                {{"HOJE", hoje}, {"CODIGO", codCliente}});
        checkpoint(step::Conclusao);
        checkpoint(step::Commit);
    };

    for (db::ConflictBackoff backoff;;) {
        try {
            db::Transaction tx = db_.begin(db::TxKind::ReadCommitted);
            unidade(tx);
            posicao = QStringLiteral("POS_COMMIT");
            tx.commit();
            break;
        } catch (const RecordingError &e) {
            falha(e.detail().isEmpty() ? e.message() : e.detail());
            status(QString());
            throw;
        } catch (const OutraEstacao &e) {
            if (backoff.pause())
                continue;
            falha(e.motivo);
            status(QString());
            throw RecordingError(RecordingError::TakenAway,
                                 QStringLiteral("O documento %1 está sendo gravado por outra estação. Nada foi "
                                                "gravado; abra o documento de novo.")
                                     .arg(rec.numero),
                                 e.motivo);
        } catch (const db::Error &e) {
            // The server went away (stopped, network cut): the transaction died with the connection.
            if (e.isConnectionLost()) {
                falha(e.message());
                status(QString());
                if (posicao == QLatin1String("POS_COMMIT"))
                    throw RecordingError(RecordingError::Database,
                                         QStringLiteral("A conexão com o banco de dados caiu enquanto a venda %1 era "
                                                        "confirmada: ela pode ter sido gravada. Quando o servidor "
                                                        "voltar, confira se o documento %1 existe antes de gravar "
                                                        "de novo.")
                                             .arg(rec.numero),
                                         e.message());
                throw RecordingError(RecordingError::Database, conexaoPerdida(), e.message());
            }
            // Another station changed the same rows at the same moment: the whole unit runs again.
            if (e.isConcurrentChange() && backoff.pause())
                continue;
            // A new document's number taken at the same moment by another station (the counter lagged
            // behind the stored numbers): a new number, and the whole unit again.
            if (e.isUniqueViolation() && posicao == QLatin1String("POS3599") && !doc.reaberto() && backoff.pause()) {
                try {
                    rec.numero = numeroDocumento(db_);
                    pctx.numero = rec.numero;
                    continue;
                } catch (const std::exception &) {
                }
            }
            falha(e.message());
            status(QString());
            throw RecordingError(RecordingError::Database, mensagemRecusa(e, posicao), e.message());
        } catch (const std::exception &e) {
            falha(QString::fromUtf8(e.what()));
            status(QString());
            throw RecordingError(RecordingError::Database,
                                 QStringLiteral("A venda não foi gravada (%1): %2. Nada foi gravado; a venda continua "
                                                "na tela. Confira os dados da venda; se o problema continuar, chame o "
                                                "suporte.")
                                     .arg(posicao, QString::fromUtf8(e.what())),
                                 QString::fromUtf8(e.what()));
        }
    }

    checkpoint(step::Gravado);

    // After the commit: bookkeeping that other stations read, each in its own short transaction.
    // Failures here change nothing of the stored sale.
    // The last number, the check counter and the tables' generators, in one short transaction; another
    // station drawing the same counter at this moment makes it run again.
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        try {
            db_.unitOfWork([&](db::Transaction &tx) {
                tx.exec(QStringLiteral("update TAB_AUXILIAR set VAL_RETORNO = :V where TITULO = 'NUM_ZUK'"),
                        {{"V", QString::number(rec.numero)}});
                if (!doc.reaberto()) {
                    tx.exec(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = :S where TITULO = 'NUM_VERIF'"),
                            {{"S", rec.numero - 2}});
                    elevarGerador(tx, QStringLiteral("MOV_NUMERO_GEN"), rec.numero);
                }
                if (!itens.empty())
                    elevarGerador(tx, QStringLiteral("movprod_codlanc_gen"), codlanc0 + int(itens.size()) - 1);
                if (!pagamentos.empty())
                    elevarGerador(tx, QStringLiteral("forpgto_nreg_gen"), nreg0 + int(pagamentos.size()) - 1);
            });
            break;
        } catch (const db::Error &e) {
            if (!e.isConcurrentChange())
                break;
        } catch (...) {
            break;
        }
    }
    // The shop's other programs insert into these tables through their triggers' generators: each stands at
    // least at its table's highest key, whichever program wrote that key. ERROS has no generator (its next
    // row takes the highest ID + 1), so there is nothing to raise for it.
    for (const char *tabela : {"FORPGTO", "MOVPROD", "CONTREC", "PARCELAS", "ERROS"}) {
        try {
            if (common::findGenerator(QLatin1String(tabela)))
                common::realignGenerator(db_, QLatin1String(tabela), false);
        } catch (...) {
        }
    }
    status(QString());
    return rec;
}

} // namespace closing
