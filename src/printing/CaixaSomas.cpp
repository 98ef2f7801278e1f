#include "printing/CaixaSomas.h"
#include "platform/db/Database.h"

namespace printing
{

namespace
{

const QString Devolucao = QStringLiteral("DEVOLUÇÃO");

// "empty" as the reports mean it: null, or blanks only (the database ignores trailing blanks).
QString vazio(const char *coluna)
{
    return QStringLiteral("coalesce(%1, '') = ''").arg(QLatin1String(coluna));
}

QString fechado()
{
    return QStringLiteral("(M.STATUS = 'FECHADO' or ") + vazio("M.STATUS") + QLatin1Char(')');
}

QString colunaMov(ColunaOperador c)
{
    return c == ColunaOperador::COD_CAIXA ? QStringLiteral("M.COD_CAIXA") : QStringLiteral("M.CODFUNC");
}

SomaPorCondicao porCondicao(db::Transaction &tx, const QString &sql, const db::Params &params)
{
    SomaPorCondicao r;
    db::Cursor cur = tx.query(sql, params);
    while (cur.next())
        r[cur.integer(QStringLiteral("ID"))] = cur.money(QStringLiteral("VALOR"));
    return r;
}

} // namespace

void somarSupriSang(db::Transaction &tx, const FiltroCaixa &f, FigurasCaixa &out)
{
    db::Params p{{"DATA", db::Value(f.data)}};
    QString sql = QStringLiteral("select TIPO_SUPRI_SANG, sum(VALOR) as VALOR from SUPRI_SANG where DATA = :DATA");
    if (f.operador) {
        sql += QStringLiteral(" and CODFUNC = :OPERADOR");
        p.push_back({"OPERADOR", *f.operador});
    }
    sql += QStringLiteral(" group by TIPO_SUPRI_SANG");
    out.Sup = out.San = Money();
    db::Cursor cur = tx.query(sql, p);
    while (cur.next()) {
        const QString tipo = cur.text(QStringLiteral("TIPO_SUPRI_SANG"));
        if (tipo == QLatin1String("SUPRIMENTO"))
            out.Sup = cur.money(QStringLiteral("VALOR"));
        else if (tipo == QLatin1String("SANGRIA"))
            out.San = cur.money(QStringLiteral("VALOR"));
    }
}

std::vector<MovimentoCaixa> movimentosCaixa(db::Transaction &tx, const FiltroCaixa &f, const QString &tipo)
{
    db::Params p{{"DATA", db::Value(f.data)}, {"TIPO", tipo}};
    QString sql =
        QStringLiteral("select VALOR, HISTORICO from SUPRI_SANG where DATA = :DATA and TIPO_SUPRI_SANG = :TIPO");
    if (f.operador) {
        sql += QStringLiteral(" and CODFUNC = :OPERADOR");
        p.push_back({"OPERADOR", *f.operador});
    }
    sql += QStringLiteral(" order by ID");
    std::vector<MovimentoCaixa> r;
    db::Cursor cur = tx.query(sql, p);
    while (cur.next())
        r.push_back({cur.money(QStringLiteral("VALOR")), cur.text(QStringLiteral("HISTORICO"))});
    return r;
}

void somarVendas(db::Transaction &tx, const FiltroCaixa &f, ColunaOperador coluna, bool balcaoEntrega,
                 FigurasCaixa &out)
{
    // Every figure is a filtered sum over the same joined rows: one pass over the day's payment lines.
    // Only these four forms make the figures (and TOTAL VENDAS): lines of any other form, PIX among them, are
    // not counted in the summary.
    struct Soma {
        const char *nome;
        const char *tipo; // "V": VENDA, "D": DEVOLUÇÃO
        const char *forma;
        const char *entrega; // nullptr: any; "S": for delivery; "N": counter
        Money FigurasCaixa::*figura;
    };
    static const Soma somas[] = {
        {"A", "V", "Dinheiro", nullptr, &FigurasCaixa::A},   {"C", "V", "Cheque", nullptr, &FigurasCaixa::C},
        {"P", "V", "Prazo", nullptr, &FigurasCaixa::P},      {"K", "V", "Cartao", nullptr, &FigurasCaixa::K},
        {"DA", "D", "Dinheiro", nullptr, &FigurasCaixa::DA}, {"DC", "D", "Cheque", nullptr, &FigurasCaixa::DC},
        {"DP", "D", "Prazo", nullptr, &FigurasCaixa::DP},    {"BA", "V", "Dinheiro", "N", &FigurasCaixa::BA},
        {"BC", "V", "Cheque", "N", &FigurasCaixa::BC},       {"BP", "V", "Prazo", "N", &FigurasCaixa::BP},
        {"BK", "V", "Cartao", "N", &FigurasCaixa::BK},       {"EA", "V", "Dinheiro", "S", &FigurasCaixa::EA},
        {"EC", "V", "Cheque", "S", &FigurasCaixa::EC},       {"EP", "V", "Prazo", "S", &FigurasCaixa::EP},
        {"EK", "V", "Cartao", "S", &FigurasCaixa::EK},
    };
    QStringList colunas;
    std::vector<const Soma *> usadas;
    for (const Soma &s : somas) {
        if (s.entrega && !balcaoEntrega)
            continue;
        QString cond =
            QStringLiteral("M.CONDPGTP = %1 and FP.DESCRICAO_CONTROLE = '%2'")
                .arg(*s.tipo == 'V' ? QStringLiteral("'VENDA'") : QStringLiteral(":DEV"), QLatin1String(s.forma));
        if (s.entrega && *s.entrega == 'S')
            cond += QStringLiteral(" and M.ENTREGAR = 'S'");
        else if (s.entrega)
            cond += QStringLiteral(" and (M.ENTREGAR = 'N' or ") + vazio("M.ENTREGAR") + QLatin1Char(')');
        colunas << QStringLiteral("sum(case when %1 then FP.VALOR end) as %2").arg(cond, QLatin1String(s.nome));
        usadas.push_back(&s);
    }
    db::Params p{{"DATA", db::Value(f.data)}, {"DEV", Devolucao}};
    QString sql = QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(" from MOV M join FORPGTO FP on FP.ZUK = M.NUMERO join FUNCION FU on FU.CODIGO = "
                                 "M.CODFUNC where M.DATAMOV = :DATA and ") +
                  vazio("M.CANCELA") + QStringLiteral(" and ") + fechado();
    if (f.operador) {
        sql += QStringLiteral(" and ") + colunaMov(coluna) + QStringLiteral(" = :OPERADOR");
        p.push_back({"OPERADOR", *f.operador});
    }
    const auto row = tx.queryRow(sql, p);
    for (const Soma *s : usadas)
        out.*(s->figura) = row ? row->money(QLatin1String(s->nome)) : Money();
}

void somarRecebimentos(db::Transaction &tx, const FiltroCaixa &f, FigurasCaixa &out)
{
    db::Params p{{"DATA", db::Value(f.data)}};
    QString sql = QStringLiteral("select sum(DINHEIRO) as RA, sum(CHEQUE) as RC, sum(CARTAO) as RK from CONTREC_QUIT "
                                 "where DATABAIXA = :DATA and (IR_CAIXA = 'S' or ") +
                  vazio("IR_CAIXA") + QStringLiteral(") and OPERACAO in ('Q', 'D')");
    if (f.operador) {
        sql += QStringLiteral(" and CODFUNC = :OPERADOR");
        p.push_back({"OPERADOR", *f.operador});
    }
    const auto row = tx.queryRow(sql, p);
    out.RA = row ? row->money(QStringLiteral("RA")) : Money();
    out.RC = row ? row->money(QStringLiteral("RC")) : Money();
    out.RK = row ? row->money(QStringLiteral("RK")) : Money();
}

std::vector<LinhaCondicao> somasCondicaoPagamento(db::Transaction &tx, const FiltroCaixa &f)
{
    db::Params p{{"DATA", db::Value(f.data)}};
    QString sql =
        QStringLiteral("select FC.DESCRICAO, sum(FP.VALOR) as VALOR from FORPGTO FP join FORM_CODICAO FC on "
                       "FC.ID = FP.ID_CONDPGTO join MOV M on M.NUMERO = FP.ZUK where M.DATAMOV = :DATA and ") +
        vazio("M.CANCELA") + QStringLiteral(" and ") + fechado();
    if (f.operador) {
        sql += QStringLiteral(" and M.CODFUNC = :OPERADOR");
        p.push_back({"OPERADOR", *f.operador});
    }
    sql += QStringLiteral(" group by FC.DESCRICAO order by FC.DESCRICAO");
    std::vector<LinhaCondicao> r;
    db::Cursor cur = tx.query(sql, p);
    while (cur.next())
        r.push_back({cur.text(QStringLiteral("DESCRICAO")), cur.money(QStringLiteral("VALOR"))});
    return r;
}

std::vector<Condicao> condicoesPagamento(db::Transaction &tx)
{
    std::vector<Condicao> r;
    db::Cursor cur = tx.query(QStringLiteral("select ID, DESCRICAO from FORM_CODICAO order by ID"));
    while (cur.next())
        r.push_back({cur.integer(QStringLiteral("ID")), cur.text(QStringLiteral("DESCRICAO"))});
    return r;
}

namespace
{

// Payment lines of the day joined with their condition and document, summed per condition.
QString vendaCondicaoSql(const QString &filtros)
{
    return QStringLiteral("select FC.ID, sum(FP.VALOR) as VALOR from FORPGTO FP join FORM_CODICAO FC on FC.ID = "
                          "FP.ID_CONDPGTO join MOV M on M.NUMERO = FP.ZUK where FP.DATA = :DATA and ") +
           vazio("M.CANCELA") + QStringLiteral(" and ") + filtros + QStringLiteral(" group by FC.ID");
}

QString recebimentoCondicaoSql(const QString &origem)
{
    return QStringLiteral("select FC.ID, FP.VALOR from FORPGTO FP join FORM_CODICAO FC on FC.ID = FP.ID_CONDPGTO "
                          "join CONTREC_QUIT CQ on CQ.NREG = FP.NLANC_CONTREC where FP.DATA = :DATA and "
                          "CQ.CODFUNC = :OPERADOR and ") +
           origem;
}

} // namespace

SomaPorCondicao BuscarVenda_Condicao(db::Transaction &tx, const QDate &data, int operador, const QString &origem,
                                     const ChaveFechCaixa &tFech)
{
    const QString coluna =
        tFech.valor == QLatin1String("NAO") ? QStringLiteral("M.CODFUNC") : QStringLiteral("M.COD_CAIXA");
    db::Params p{{"DATA", db::Value(data)}, {"OPERADOR", operador}};
    QString filtros = fechado() + QStringLiteral(" and ") + coluna + QStringLiteral(" = :OPERADOR and ");
    if (origem == QLatin1String("ENTREGA")) {
        filtros +=
            QStringLiteral("(FP.ORIGEM = 'ZUK' or ") + vazio("FP.ORIGEM") + QStringLiteral(") and M.ENTREGAR = 'S'");
    } else {
        filtros += QStringLiteral("(FP.ORIGEM = :ORIGEM or ") + vazio("FP.ORIGEM") +
                   QStringLiteral(") and M.CONDPGTP = 'VENDA'");
        p.push_back({"ORIGEM", origem});
    }
    return porCondicao(tx, vendaCondicaoSql(filtros), p);
}

SomaPorCondicao BuscarDevolucao_Condicao(db::Transaction &tx, const QDate &data, int operador, const QString &origem,
                                         const ChaveFechCaixa &tFech)
{
    const QString coluna =
        tFech.valor == QLatin1String("SIM") ? QStringLiteral("M.COD_CAIXA") : QStringLiteral("M.CODFUNC");
    const QString filtros = fechado() + QStringLiteral(" and ") + coluna +
                            QStringLiteral(" = :OPERADOR and (FP.ORIGEM = :ORIGEM or ") + vazio("FP.ORIGEM") +
                            QStringLiteral(") and M.CONDPGTP = :DEV");
    return porCondicao(tx, vendaCondicaoSql(filtros),
                       {{"DATA", db::Value(data)}, {"OPERADOR", operador}, {"ORIGEM", origem}, {"DEV", Devolucao}});
}

SomaPorCondicao BuscarRECEBIMENTO_Condicao(db::Transaction &tx, const QDate &data, int operador, const QString &origem)
{
    const QString sql =
        QStringLiteral("select ID, sum(VALOR) as VALOR from (") +
        recebimentoCondicaoSql(QStringLiteral("(FP.ORIGEM = :ORIGEM or ") + vazio("FP.ORIGEM") + QLatin1Char(')')) +
        QStringLiteral(") T group by ID");
    return porCondicao(tx, sql, {{"DATA", db::Value(data)}, {"OPERADOR", operador}, {"ORIGEM", origem}});
}

SomaPorCondicao BuscarTotal_Condicao(db::Transaction &tx, const QDate &data, int operador, const ChaveFechCaixa &tFech)
{
    // The lines of every document of the day that is not cancelled, whatever its type or status, and the
    // receivables settled on the ERP side.
    const QString coluna =
        tFech.valor == QLatin1String("SIM") ? QStringLiteral("M.COD_CAIXA") : QStringLiteral("M.CODFUNC");
    const QString sql =
        QStringLiteral("select ID, sum(VALOR) as VALOR from (select FC.ID, FP.VALOR from FORPGTO FP join FORM_CODICAO "
                       "FC on FC.ID = FP.ID_CONDPGTO join MOV M on M.NUMERO = FP.ZUK where FP.DATA = :DATA and ") +
        vazio("M.CANCELA") + QStringLiteral(" and (FP.ORIGEM = 'ZUK' or ") + vazio("FP.ORIGEM") +
        QStringLiteral(") and ") + coluna + QStringLiteral(" = :OPERADOR union all ") +
        recebimentoCondicaoSql(QStringLiteral("FP.ORIGEM = 'ACERTO'")) + QStringLiteral(") T group by ID");
    return porCondicao(tx, sql, {{"DATA", db::Value(data)}, {"OPERADOR", operador}});
}

} // namespace printing
