// Stock, movement rows, serial numbers and confirmation marks of recorded item rows.
#include "closing/Estoque.h"
#include "platform/db/Database.h"
#include <vector>

namespace closing
{

namespace
{

struct StockChange {
    double antes = 0, depois = 0;
    text::Money pcusto;
    QString descricao;
};

bool entrada(const PostingContext &ctx)
{
    return ctx.operacao == QLatin1String("3");
}

// One statement changes the stock and returns the values before and after it, so no other station's
// posting can come between the read and the write.
StockChange mudarEstoque(db::Transaction &tx, const PostingContext &ctx, int codigo, double quantidade)
{
    static const QString saida =
        QStringLiteral("update PRODUTO set EST1 = coalesce(EST1, 0) - :QUANT, exp_fvenda = :FVENDA, exportar = 1, "
                       "DATAULTIMAVENDA = :DATAULTIMAVENDA where CODIGO = :CODIGO "
                       "returning old.EST1 as ANTES, new.EST1 as DEPOIS, PCUSTO, DESCRICAO");
    static const QString volta =
        QStringLiteral("update PRODUTO set EST1 = coalesce(EST1, 0) + :QUANT, exp_fvenda = :FVENDA, exportar = 1, "
                       "DATAULTIMAVENDA = :DATAULTIMAVENDA where CODIGO = :CODIGO "
                       "returning old.EST1 as ANTES, new.EST1 as DEPOIS, PCUSTO, DESCRICAO");
    const auto row = tx.queryRow(entrada(ctx) ? volta : saida, {{"QUANT", text::Money::fromDouble(quantidade)},
                                                                {"FVENDA", ctx.hoje},
                                                                {"DATAULTIMAVENDA", ctx.hoje},
                                                                {"CODIGO", codigo}});
    if (!row)
        throw db::Error(QStringLiteral("Produto %1 não cadastrado: estoque não lançado").arg(codigo));
    StockChange c;
    c.antes = row->number(QStringLiteral("ANTES"));
    c.depois = row->number(QStringLiteral("DEPOIS"));
    c.pcusto = row->money(QStringLiteral("PCUSTO"));
    c.descricao = row->text(QStringLiteral("DESCRICAO"));
    return c;
}

void inserirEs(db::Transaction &tx, const PostingContext &ctx, int codigo, double quantidade, const StockChange &c,
               const QString &origem, const QString &historico, text::Money pvenda)
{
    static const QString sql = QStringLiteral(
        "insert into ES (CodES, DataES, Tipo, EstAtual_Medio, Estoque, EstAnterior, QtdeES, Origem, descricao, "
        "Historico, CODFunc, CODIGO, NNota, Pcusto, Pvenda) values (:CODES, :DATAES, :TIPO, 'M', :ESTOQUE, "
        ":ESTANTERIOR, :QTDEES, :ORIGEM, :DESCRICAO, :HISTORICO, :CODFUNC, :CODIGO, :NNOTA, :PCUSTO, :PVENDA)");
    const db::Params params{{"CODES", QString::number(codigo)},
                            {"DATAES", ctx.hoje},
                            {"TIPO", entrada(ctx) ? QStringLiteral("E") : QStringLiteral("S")},
                            {"ESTOQUE", text::Money::fromDouble(c.depois)},
                            {"ESTANTERIOR", text::Money::fromDouble(c.antes)},
                            {"QTDEES", text::Money::fromDouble(quantidade)},
                            {"ORIGEM", origem},
                            {"DESCRICAO", c.descricao.left(40)},
                            {"HISTORICO", historico.left(60)},
                            {"CODFUNC", ctx.codVendedor},
                            {"CODIGO", ctx.codCliente},
                            {"NNOTA", ctx.numero},
                            {"PCUSTO", c.pcusto},
                            {"PVENDA", pvenda}};
    try {
        tx.exec(sql, params);
    } catch (const db::Error &e) {
        // A key the ERP stored past the generator: bring the generator past the table's highest key and try
        // once more; a second failure ends the recording.
        if (!e.isUniqueViolation())
            throw;
        const auto maior = tx.queryRow(QStringLiteral("select max(CONTREG) as MAIOR from ES"));
        tx.database().raiseGenerator(QStringLiteral("es_contreg_gen"),
                                     maior ? maior->int64(QStringLiteral("MAIOR")) : 0);
        tx.exec(sql, params);
    }
}

void marcarSerie(db::Transaction &tx, const PostingContext &ctx, const QString &serie)
{
    tx.exec(QStringLiteral("update PROD_SERIE set DT_SAIDA = :DT_SAIDA, NZUK = :NZUK, CLIENTE = :CLIENTE "
                           "where NSERIE = :NSERIE"),
            {{"DT_SAIDA", ctx.hoje},
             {"NZUK", QString::number(ctx.numero)},
             {"CLIENTE", QString::number(ctx.codCliente)},
             {"NSERIE", serie.left(30)}});
}

void confirmar(db::Transaction &tx, const PostingContext &ctx, int codigo, const QString &marca)
{
    tx.exec(QStringLiteral("update MOVPROD set CONFIRMA = :MARCA where CODP = :CODP and NUMERO = :NUMERO"),
            {{"MARCA", marca}, {"CODP", codigo}, {"NUMERO", ctx.numero}});
}

QString origemPlain(const PostingContext &ctx)
{
    if (ctx.operacao == QLatin1String("3"))
        return QStringLiteral("D");
    if (ctx.operacao == QLatin1String("T"))
        return QStringLiteral("T");
    return QStringLiteral("V");
}

QString origemKit(const PostingContext &ctx)
{
    if (ctx.operacao == QLatin1String("3"))
        return QStringLiteral("D-COMP");
    if (ctx.operacao == QLatin1String("T"))
        return ctx.modeloZuk == QLatin1String("PDV") ? QStringLiteral("T-TRANS") : QStringLiteral("T-TRANF");
    return QStringLiteral("V-COMP");
}

} // namespace

bool NaoBaixouEstoque(db::Transaction &tx, int numero, int codigo, int codlanc)
{
    return !tx.queryRow(QStringLiteral("select CONFIRMA from MOVPROD where CODP = :CODP and NUMERO = :NUMERO and "
                                       "CODLANC = :CODLANC and CONFIRMA = '<'"),
                        {{"CODP", codigo}, {"NUMERO", numero}, {"CODLANC", codlanc}})
                .has_value();
}

bool Verificar_se_temComp(db::Transaction &tx, int codigo)
{
    return tx
        .queryRow(QStringLiteral("select first 1 CODIGO from PRODUTO_KIT where CODIGO_VINCULO = :CODIGO"),
                  {{"CODIGO", codigo}})
        .has_value();
}

void postarEstoque(db::Transaction &tx, const PostingContext &ctx, const PostingLine &line, bool kit)
{
    const QString funcionario = QStringLiteral(", F: ") + QString::number(ctx.codVendedor);
    if (!kit) {
        if (!line.linhaNova && !NaoBaixouEstoque(tx, ctx.numero, line.codigo, line.codlanc))
            return;
        const StockChange c = mudarEstoque(tx, ctx, line.codigo, line.quantidade);
        // Only a line that carries a serial number marks one.
        const bool serie = ctx.modeloZuk != QLatin1String("PDV") && !line.numeroSerie.trimmed().isEmpty();
        if (serie)
            marcarSerie(tx, ctx, line.numeroSerie.trimmed());
        if (!ctx.alimentarEs)
            return;
        inserirEs(tx, ctx, line.codigo, line.quantidade, c, origemPlain(ctx),
                  QStringLiteral("ORCAMENTO: ") + QString::number(ctx.numero) + funcionario, line.valorUnitario);
        confirmar(tx, ctx, line.codigo, QStringLiteral("<"));
        return;
    }

    struct Componente {
        int codigo;
        double qtde;
    };
    std::vector<Componente> componentes;
    {
        auto cur = tx.query(QStringLiteral("select CODIGO, QTDE from PRODUTO_KIT where CODIGO_VINCULO = :CODIGO "
                                           "order by CODIGO"),
                            {{"CODIGO", line.codigo}});
        while (cur.next())
            componentes.push_back({cur.integer(QStringLiteral("CODIGO")), cur.number(QStringLiteral("QTDE"))});
    }
    for (const Componente &comp : componentes) {
        const double quantidade = comp.qtde * line.quantidade;
        const StockChange c = mudarEstoque(tx, ctx, comp.codigo, quantidade);
        if (!ctx.alimentarEs)
            continue;
        inserirEs(tx, ctx, comp.codigo, quantidade, c, origemKit(ctx),
                  QStringLiteral("PRODUTO_COMP: ") + QString::number(ctx.numero) + funcionario, line.valorUnitario);
        confirmar(tx, ctx, line.codigo, QStringLiteral("<C"));
    }
}

} // namespace closing
