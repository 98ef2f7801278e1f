#include "salesforce/GravaPedido.h"

#include "common/DocumentRows.h"
#include "common/Keys.h"
#include "common/Sequences.h"
#include "common/TextoCampo.h"
#include "platform/db/Database.h"
#include "platform/ini/Windows1252.h"
#include "platform/text/Format.h"
#include "salesforce/TDM.h"

#include <limits>
#include <set>

namespace salesforce
{

namespace
{

constexpr int kTentativas = 3;

// A code of the service as a database integer.
int inteiro(const QString &texto, const QString &nome)
{
    const auto v = text::parseInteger(texto);
    if (!v || *v < 0 || *v > std::numeric_limits<int32_t>::max())
        throw PedidoInvalido(nome + QStringLiteral(" não é um número inteiro: '") + texto + QLatin1Char('\''));
    return int(*v);
}

text::Money valor(const QString &texto, const QString &nome)
{
    const auto v = lerDecimal(texto);
    if (!v)
        throw PedidoInvalido(nome + QStringLiteral(" não é um valor: '") + texto + QLatin1Char('\''));
    return *v;
}

// The import row exists before the first import locks it; created once, by whoever comes first. Once
// there it stays, so an import only comes here when its lock found no row.
void garantirTrava(db::Database &db)
{
    const QString &titulo = GravaPedido::tituloTrava();
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        if (db.unitOfWork([&](db::Transaction &tx) {
                return tx.queryRow(QStringLiteral("select NREG from TAB_AUXILIAR where TITULO = :T"), {{"T", titulo}})
                    .has_value();
            }))
            return;
        try {
            db.execCommitted(
                QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO, STATUS) "
                               "values (:NREG, :T, 'IMPORTACAO DE PEDIDOS FV', '0', 'ADICIONAR')"),
                {{"NREG", common::Verificar_Reg(db, QStringLiteral("NREG"), QStringLiteral("TAB_AUXILIAR"))},
                 {"T", titulo}});
            return;
        } catch (const db::Error &e) {
            if (!e.isUniqueViolation())
                throw;
        }
    }
}

// The import row not there yet: the transaction ends, the row is made, and the import starts again.
struct SemTrava {
};

// Takes the product codes to the register: an order naming a product the shop does not have is refused
// rather than stored. The products are looked up a batch of codes at a time (one prepared
// statement, the batch padded with its first code), not one statement per item.
void verificarProdutos(db::Transaction &tx, const std::vector<int> &codigos, const std::vector<ItemLinha> &itens)
{
    constexpr int kLote = 16;
    static const QString sql = [] {
        QString in;
        for (int i = 0; i < kLote; ++i)
            in += (i ? QStringLiteral(", :P") : QStringLiteral(":P")) + QString::number(i);
        return QStringLiteral("select CODIGO from PRODUTO where CODIGO in (") + in + QStringLiteral(")");
    }();
    const std::set<int> distintos(codigos.begin(), codigos.end());
    const std::vector<int> procurar(distintos.begin(), distintos.end());
    std::set<int> cadastrados;
    for (std::size_t ini = 0; ini < procurar.size(); ini += kLote) {
        db::Params p;
        for (int i = 0; i < kLote; ++i) {
            const std::size_t k = ini + std::size_t(i) < procurar.size() ? ini + std::size_t(i) : ini;
            p.push_back({QStringLiteral("P%1").arg(i), procurar[k]});
        }
        db::Cursor c = tx.query(sql, p);
        while (c.next())
            cadastrados.insert(c.integer(QStringLiteral("CODIGO")));
    }
    for (std::size_t i = 0; i < codigos.size(); ++i)
        if (!cadastrados.count(codigos[i]))
            throw PedidoRecusado(QStringLiteral("produto ") + itens[i].Codigo + QStringLiteral(" não cadastrado"));
}

// A text of the order as its column stores it (textoColuna). When the stored text is not the one sent, the
// reason goes to `avisos`: a character the database lacks, stored as "?", or, where the import's own rule
// does not cut the text to the column (`cortaPorRegra` false), a text cut. Nothing is refused for a text:
// the order is the salesperson's sale, and its codes, quantities and amounts are stored as sent.
QString textoGravado(const QString &campo, const QString &texto, int largura, bool cortaPorRegra, QStringList &avisos)
{
    const QString gravado = textoColuna(texto, largura);
    const QString motivo = motivoTextoColuna(texto, cortaPorRegra ? 0 : largura);
    if (!motivo.isEmpty())
        avisos << QStringLiteral("o campo \"%1\" %2; gravado como \"%3\".").arg(campo, motivo, gravado);
    return gravado;
}

} // namespace

QString motivoTextoColuna(const QString &texto, int largura)
{
    if (const QString c = common::caractereRecusado(texto); !c.isEmpty())
        return QStringLiteral("tem um caractere que o banco de dados não aceita (\"%1\")").arg(c);
    if (largura > 0 && texto.size() > largura)
        return QStringLiteral("tem %1 caracteres e o banco de dados aceita até %2").arg(texto.size()).arg(largura);
    return {};
}

QString textoColuna(const QString &texto, int largura)
{
    QString out;
    for (qsizetype i = 0; i < texto.size() && out.size() < largura; ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            ++i; // one character outside the code page: one "?"
            out += QLatin1Char('?');
        } else {
            out += ini::encodeWindows1252(QStringView(&c, 1)) ? c : QLatin1Char('?');
        }
    }
    return out;
}

const QString &GravaPedido::tituloTrava()
{
    static const QString titulo = QStringLiteral("FV_TRAVA_IMPORTACAO");
    return titulo;
}

bool GravaPedido::pedidoNoMov(const QString &id)
{
    const auto n = text::parseInteger(id);
    if (!n || *n < 0 || *n > std::numeric_limits<int32_t>::max())
        return false;
    const auto row = dm_.database().lookupRow(QStringLiteral("select first 1 NUMERO from MOV where NZUK_FVENDA = :ID"),
                                              {{"ID", int(*n)}});
    return row.has_value();
}

int GravaPedido::gravar(const PedidoLinha &pedido, const std::vector<ItemLinha> &itens, const QDateTime &agora,
                        const std::function<void(int, const QString *)> &aoGravar)
{
    // Everything the service sent is checked before a number is drawn.
    const int idPedido = inteiro(pedido.id, QStringLiteral("Pedido"));
    const int codFunc = inteiro(pedido.codigo_usuario, QStringLiteral("Código do vendedor"));
    const int codCli = inteiro(pedido.codigo_cliente, QStringLiteral("Código do cliente"));
    const text::Money total = valor(pedido.total_pedido, QStringLiteral("Total do pedido"));
    const text::Money desconto = valor(pedido.total_desconto, QStringLiteral("Desconto do pedido"));
    if (itens.empty())
        throw PedidoInvalido(QStringLiteral("Pedido ") + pedido.id + QStringLiteral(" sem itens"));
    std::vector<int> codigos;
    for (const ItemLinha &item : itens) {
        codigos.push_back(inteiro(item.Codigo, QStringLiteral("Código do produto")));
        if (!item.erro.isEmpty())
            throw PedidoInvalido(QStringLiteral("Item ") + item.Codigo + QStringLiteral(": ") + item.erro);
    }

    const QDate hoje = agora.date();
    const QTime hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
    // The texts as they are stored, with the reason of every change, logged once the order is stored.
    QStringList avisos;
    const QString nomeMov =
        textoGravado(QStringLiteral("Nome do cliente"), pedido.razao_social, kLarguraNomeMov, true, avisos);
    const QString nomeMovprod = textoColuna(pedido.razao_social, kLarguraNomeMovprod);
    const QString obs = textoGravado(QStringLiteral("Forma de pagamento"),
                                     QStringLiteral("FormaPGTO: ") + pedido.DescForpgto, kLarguraObs, false, avisos);
    const QString obs1 = textoGravado(QStringLiteral("Parcelas"), QStringLiteral("Parcelas: ") + pedido.DescParcela,
                                      kLarguraObs, false, avisos);
    QStringList descricoes;
    for (const ItemLinha &item : itens)
        descricoes << textoGravado(QStringLiteral("Descrição do item %1").arg(item.Codigo), item.Descricao,
                                   kLarguraDescricao, true, avisos);

    bool travaCriada = false;
    for (int tentativa = 1;; ++tentativa) {
        try {
            const int numero = dm_.database().unitOfWork([&](db::Transaction &tx) -> int {
                // Held until this transaction ends: another instance importing now waits here, and then
                // finds the order this one stored. The customer is looked for in the same statement.
                const auto trava = tx.queryRow(
                    QStringLiteral("select NREG, (select first 1 CODIGO from CLIENTES where CODIGO = :C) as CLIENTE "
                                   "from TAB_AUXILIAR where TITULO = :T with lock"),
                    {{"C", codCli}, {"T", tituloTrava()}});
                if (!trava)
                    throw SemTrava{};
                if (tx.queryRow(QStringLiteral("select first 1 NUMERO from MOV where NZUK_FVENDA = :ID"),
                                {{"ID", idPedido}}))
                    return 0;
                if (trava->isNull(QStringLiteral("CLIENTE")))
                    throw PedidoRecusado(QStringLiteral("cliente ") + pedido.codigo_cliente +
                                         QStringLiteral(" não cadastrado"));
                verificarProdutos(tx, codigos, itens);
                // The number and the items' keys together, in one short transaction of their own.
                const common::SaleKeys k = common::drawSaleKeys(dm_.database(), true, int(itens.size()), 0);
                const int numero = k.numero;
                const int primeiroCodlanc = k.codlanc;
                if (aoGravar)
                    aoGravar(numero, nullptr);
                common::MovRow mov;
                mov.numero = numero;
                mov.fvPedido = idPedido;
                mov.nzukFvenda = idPedido;
                mov.codfunc = codFunc;
                mov.codc = codCli;
                mov.condpgtp = QStringLiteral("ROMANEIO");
                mov.datacond = mov.datamov = mov.datavenc = hoje;
                mov.hora = hora;
                mov.nomecli = nomeMov;
                mov.obs = obs;
                mov.obs1 = obs1;
                mov.status = QStringLiteral("ABERTO");
                mov.valorvenda = total;
                mov.acrecdescont = QStringLiteral("D");
                mov.desconto = desconto;
                mov.vrZukLiq = total;
                common::insertMov(tx, mov);
                for (std::size_t i = 0; i < itens.size(); ++i) {
                    const ItemLinha &item = itens[i];
                    if (aoGravar)
                        aoGravar(numero, &item.Codigo);
                    // The discount percentage counts only for an item that has a value; stored with the two
                    // decimals the screen and the ERP show.
                    const text::Money descMax = item.valor_nominal.trimmed().isEmpty()
                                                    ? text::Money()
                                                    : item.percentual.rounded(2, text::Rounding::HalfAwayFromZero);
                    common::MovprodRow linha;
                    linha.codlanc = primeiroCodlanc + int(i);
                    linha.numero = numero;
                    linha.codcli = codCli;
                    linha.codfunc = codFunc;
                    linha.codp = codigos[i];
                    linha.condpgto = QStringLiteral("ROMANEIO");
                    linha.datamov = hoje;
                    linha.descmax = descMax;
                    linha.descricao = descricoes[qsizetype(i)];
                    linha.nomecli = nomeMovprod;
                    linha.qtdemov = item.quantidade; // the writer keeps three decimals
                    linha.valorunit = item.valorUnit;
                    linha.valortotal = item.totalLiquido;
                    common::insertMovprod(tx, linha);
                }
                // The check counter goes with the document, last, so its row is held only for the commit.
                // A failure here is ignored, as ZUK does: Firebird undoes the one statement and the
                // document is still stored.
                try {
                    tx.exec(QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = :SEQ where TITULO = 'NUM_VERIF'"),
                            {{"SEQ", numero - 2}});
                } catch (const db::Error &) {
                }
                return numero;
            });
            if (numero != 0)
                for (const QString &a : avisos) {
                    const QString linha = QStringLiteral("Pedido %1: %2").arg(pedido.id, a);
                    dm_.log().tela(linha);
                    dm_.log().doSaveLog(linha);
                }
            return numero;
        } catch (const SemTrava &) {
            if (travaCriada)
                throw db::Error(
                    QStringLiteral("A linha de trava da importação (%1) não pôde ser criada").arg(tituloTrava()));
            garantirTrava(dm_.database());
            travaCriada = true;
            --tentativa;
        } catch (const db::Error &e) {
            // Another station took the same number at the same moment, or another instance held the
            // import row: try again (the look for the order in MOV comes first again).
            if (!(e.isUniqueViolation() || e.isConcurrentChange()) || tentativa >= kTentativas)
                throw;
        }
    }
}

} // namespace salesforce
