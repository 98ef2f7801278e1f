#include "sale/Comanda.h"
#include "common/TextoCampo.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"
#include "sale/ItemGridCells.h"
#include "sale/SaleSession.h"

namespace sale
{

namespace
{
// Codes of the n-th option (0-based) of a group whose codes are the group digit followed by 1, 2, ...
QString codigoOpcao(int grupo, int n)
{
    return QString::number(grupo) + QString::number(n + 1);
}

constexpr int kTamObsComanda = 80; // MOV.OBS and MOV.OBS1

// The closing tab's two remark lines the pad's header becomes.
std::pair<QString, QString> linhasObsComanda(const CabecalhoComanda &c)
{
    return {c.obs, c.nome + QStringLiteral(", F:") + c.telefone};
}

template <size_t N> void ticados(std::vector<LinhaCodigo> &out, const std::array<bool, N> &marcas, int grupo)
{
    for (size_t i = 0; i < N; ++i)
        if (marcas[i])
            out.push_back({codigoOpcao(grupo, int(i)), QString()});
}
} // namespace

std::vector<LinhaCodigo> MONTARCODIGOS(const EscolhasComanda &e)
{
    std::vector<LinhaCodigo> out;
    out.push_back({e.tamanho > 0 ? QString::number(e.tamanho) : QString(), QString()});
    ticados(out, e.complementos, 2);
    ticados(out, e.adicionais, 3);
    ticados(out, e.tacas, 4);
    for (int i = 0; i < 4; ++i)
        if (e.milk[i])
            out.push_back({codigoOpcao(5, i), e.sabores[i]});
    ticados(out, e.coberturas, 7);
    out.push_back({});
    return out;
}

QString descricaoComanda(int codigo, const QString &descricaoProduto, const EscolhasComanda &e)
{
    if (codigo >= 51 && codigo <= 54)
        return descricaoProduto + QLatin1Char(' ') + e.sabores[codigo - 51].toUpper();
    if (codigo >= 41 && codigo <= 46) {
        if (e.tamanhoTaca == 300)
            return descricaoProduto + QStringLiteral(" 300ml");
        if (e.tamanhoTaca == 500)
            return descricaoProduto + QStringLiteral(" 500ml");
    }
    return descricaoProduto;
}

QStringList AlimentarItens_Venda(db::Database &db, const std::vector<LinhaCodigo> &codigos, const EscolhasComanda &e,
                                 ItemGridCells &grid)
{
    QStringList semProduto;
    for (int r = 0; r < grid.rowCount(); ++r)
        grid.clearRow(r);
    grid.setRowCount(1);
    int row = 0;
    for (const LinhaCodigo &l : codigos) {
        const QString codigo = l.codigo.trimmed();
        if (codigo.isEmpty())
            continue;
        if (row >= grid.rowCount())
            grid.setRowCount(row + 1);
        grid.clearRow(row);
        grid.setCells(col::Codigo, row, codigo);
        QString descricao;
        text::Money preco;
        const int n = codigo.toInt();
        const auto p = db.lookupRow(QStringLiteral("select DESCRICAO, PVENDA from PRODUTO where CODIGO = :CODIGO"),
                                    {{"CODIGO", n}});
        if (p) {
            descricao = descricaoComanda(n, p->text(QStringLiteral("DESCRICAO")), e);
            preco = p->money(QStringLiteral("PVENDA"));
        } else {
            semProduto << codigo;
        }
        grid.setCells(col::Descricao, row, descricao);
        grid.setCells(col::Qtde, row, QStringLiteral("1"));
        grid.setCells(col::Unit, row, text::formatFloat(u"#,##0.00", preco));
        grid.setCells(col::Total, row, text::formatFloat(u"#,##0.00", preco));
        ++row;
    }
    return semProduto;
}

std::pair<QString, QString> entregarCabecalho(SaleSession &s, const CabecalhoComanda &c)
{
    s.vComandaNome = c.nome;
    s.vComandaMesaEndereco = c.mesaEndereco;
    s.vComandaTelefone = c.telefone;
    s.vComandaObs = c.obs;
    s.vComandaTipo = c.entregar ? QStringLiteral("E") : QStringLiteral("M");
    return linhasObsComanda(c);
}

std::optional<CampoRecusado> cabecalhoRecusado(const CabecalhoComanda &c)
{
    const auto [obs1, obs2] = linhasObsComanda(c);
    // Control, field as the pad names it, text, column size (0: cut to the column when recorded).
    const struct {
        const char *controle;
        QString campo;
        QString texto;
        int tamanho;
    } campos[] = {
        {"Edit1", QStringLiteral("Nome"), c.nome, 0},
        {"Edit3", QStringLiteral("Telefone"), c.telefone, 0},
        {"Edit4", QStringLiteral("OBS"), obs1, kTamObsComanda},
        {"Edit3", QStringLiteral("Nome e Telefone"), obs2, kTamObsComanda},
    };
    for (const auto &f : campos)
        if (const QString m = common::textoRecusado(f.campo, f.texto.trimmed(), f.tamanho); !m.isEmpty())
            return CampoRecusado{QString::fromLatin1(f.controle), m};
    return std::nullopt;
}

std::vector<TicketAberto> ticketsAbertos(db::Database &db)
{
    std::vector<TicketAberto> out;
    db::Transaction tx = db.begin(db::TxKind::ReadCommittedReadOnly);
    db::Cursor c = tx.query(QStringLiteral("select COMANDA, NOME_CLIENTE, ENDERECO, cast(sum(TOTAL) as "
                                           "numeric(15,2)) as VALOR_TOTAL from COMANDA where STATUS = 'ABERTO' "
                                           "group by COMANDA, NOME_CLIENTE, ENDERECO"));
    while (c.next())
        out.push_back({c.integer(QStringLiteral("COMANDA")), c.text(QStringLiteral("NOME_CLIENTE")),
                       c.text(QStringLiteral("ENDERECO")), c.money(QStringLiteral("VALOR_TOTAL"))});
    tx.commit();
    return out;
}

std::vector<LinhaTicket> itensTicket(db::Database &db, int comanda)
{
    std::vector<LinhaTicket> out;
    db::Transaction tx = db.begin(db::TxKind::ReadCommittedReadOnly);
    db::Cursor c = tx.query(QStringLiteral("select C.CODPROD, C.DESCRICAO, C.OBS_OPCIONAL, C.QTDE, C.VALOR, C.TOTAL, "
                                           "C.NOME_CLIENTE, P.CODIGO, P.PVENDA from COMANDA C left join PRODUTO P on "
                                           "P.CODIGO = C.CODPROD where C.COMANDA = :COMANDA and C.STATUS = 'ABERTO'"),
                            {{"COMANDA", comanda}});
    while (c.next()) {
        LinhaTicket l;
        l.codprod =
            c.isNull(QStringLiteral("CODPROD")) ? QString() : QString::number(c.integer(QStringLiteral("CODPROD")));
        l.descricao = c.text(QStringLiteral("DESCRICAO"));
        l.obsOpcional = c.text(QStringLiteral("OBS_OPCIONAL"));
        l.qtde = c.number(QStringLiteral("QTDE"));
        l.valor = c.number(QStringLiteral("VALOR"));
        l.total = c.number(QStringLiteral("TOTAL"));
        l.produtoExiste = !c.isNull(QStringLiteral("CODIGO"));
        l.pvenda = c.money(QStringLiteral("PVENDA"));
        l.nomeCliente = c.text(QStringLiteral("NOME_CLIENTE"));
        out.push_back(std::move(l));
    }
    tx.commit();
    return out;
}

ImportacaoComanda importarComanda(db::Database &db, int comanda, ItemGridCells *gradePedido, SaleSession &s)
{
    ImportacaoComanda r;
    std::vector<LinhaTicket> linhas;
    for (LinhaTicket &l : itensTicket(db, comanda)) {
        r.nomeCliente = l.nomeCliente;
        if (!l.produtoExiste)
            r.ignoradas << QStringLiteral("%1 - %2: produto não cadastrado").arg(l.codprod, l.descricao.trimmed());
        else if (l.descricao.trimmed().isEmpty())
            r.ignoradas << QStringLiteral("%1: sem descrição").arg(l.codprod);
        else
            linhas.push_back(std::move(l));
    }
    r.importadas = int(linhas.size());
    if (r.semItens())
        return r;

    if (!gradePedido) {
        // The checkout: the ticket's lines replace the session's, numbered on from the line counter.
        std::vector<SaleLine> novas;
        for (const LinhaTicket &l : linhas) {
            SaleLine n;
            n.item = s.vContadorItens++;
            n.codigo = l.codprod.trimmed();
            n.descricao = l.descricao;
            n.quantidade = quantidadeMostrada(l.qtde);
            n.valorUnitario = valorMostrado(l.pvenda);
            n.valorTotal = valorMostrado(l.pvenda * l.qtde);
            novas.push_back(std::move(n));
        }
        s.linhas.assign(std::move(novas));
    } else {
        ItemGridCells &grid = *gradePedido;
        for (int row = 0; row < grid.rowCount(); ++row)
            grid.clearRow(row);
        grid.setRowCount(std::max(1, r.importadas));
        int row = 0;
        for (const LinhaTicket &l : linhas) {
            grid.setCells(col::Codigo, row, l.codprod);
            grid.setCells(col::Descricao, row, l.descricao);
            grid.setCells(col::Qtde, row, text::formatFloat(u"###0.000", l.qtde));
            grid.setCells(col::Unit, row, text::formatFloat(u"###0.00", l.pvenda));
            grid.setCells(col::Total, row, text::formatFloat(u"###0.00", l.pvenda * l.qtde));
            ++row;
        }
    }
    s.vComandaAtual = QString::number(comanda);
    // The lines on screen are the ticket's now, not the reopened document's.
    s.numeroReaberto = 0;
    s.vStatusZuk.clear();
    s.vNumZukVendas = 0;
    return r;
}

} // namespace sale
