// HISTORIC: the month slot of a product, updated by one statement.
#include "closing/Historico.h"
#include "platform/db/Database.h"
#include <vector>

namespace closing
{

namespace
{

struct Slot {
    const char *qtde, *pcusto, *pvenda, *ano;
};
// Column names of the twelve slots; statements are built from this list only.
constexpr Slot kSlots[12] = {
    {"QTDEVENDA_1", "PCUSTO_1", "PVENDA_1", "ANO_01"},    {"QTDEVENDA_2", "PCUSTO_2", "PVENDA_2", "ANO_02"},
    {"QTDEVENDA_3", "PCUSTO_3", "PVENDA_3", "ANO_03"},    {"QTDEVENDA_4", "PCUSTO_4", "PVENDA_4", "ANO_04"},
    {"QTDEVENDA_5", "PCUSTO_5", "PVENDA_5", "ANO_05"},    {"QTDEVENDA_6", "PCUSTO_6", "PVENDA_6", "ANO_06"},
    {"QTDEVENDA_7", "PCUSTO_7", "PVENDA_7", "ANO_07"},    {"QTDEVENDA_8", "PCUSTO_8", "PVENDA_8", "ANO_08"},
    {"QTDEVENDA_9", "PCUSTO_9", "PVENDA_9", "ANO_09"},    {"QTDEVENDA_10", "PCUSTO_10", "PVENDA_10", "ANO_10"},
    {"QTDEVENDA_11", "PCUSTO_11", "PVENDA_11", "ANO_11"}, {"QTDEVENDA_12", "PCUSTO_12", "PVENDA_12", "ANO_12"},
};

} // namespace

void Atualizar_Historico(db::Transaction &tx, int codigo, double quantidade, const QString &descricao,
                         text::Money pcusto, text::Money pvenda, QDate hoje)
{
    const Slot &s = kSlots[hoje.month() - 1];
    const QDate inicio(hoje.year(), hoje.month(), 1);
    const QDate fim = inicio.addMonths(1).addDays(-1);
    const QString q = QLatin1String(s.qtde), pc = QLatin1String(s.pcusto), pv = QLatin1String(s.pvenda),
                  ano = QLatin1String(s.ano);
    // "Current" slot: DATA_BASE in this month of this year. Otherwise the slot restarts.
    const QString atual = QStringLiteral("(DATA_BASE between :INI%1 and :FIM%1)");
    const QString sql = QStringLiteral("update HISTORIC set ") + q + QStringLiteral(" = case when ") + atual.arg(1) +
                        QStringLiteral(" then coalesce(") + q + QStringLiteral(", 0) + :QTDE1 else :QTDE2 end, ") + pc +
                        QStringLiteral(" = case when ") + atual.arg(2) + QStringLiteral(" then :PCUSTO else ") + pc +
                        QStringLiteral(" end, ") + pv + QStringLiteral(" = case when ") + atual.arg(3) +
                        QStringLiteral(" then :PVENDA else ") + pv + QStringLiteral(" end, ") + ano +
                        QStringLiteral(" = :ANO, ") + QStringLiteral("DATA_BASE = case when ") + atual.arg(4) +
                        QStringLiteral(" then DATA_BASE else :HOJE end where CODPRO = :CODPRO");
    const db::Params params{{"INI1", inicio},
                            {"FIM1", fim},
                            {"QTDE1", db::Value(quantidade)},
                            {"QTDE2", db::Value(quantidade)},
                            {"INI2", inicio},
                            {"FIM2", fim},
                            {"PCUSTO", pcusto},
                            {"INI3", inicio},
                            {"FIM3", fim},
                            {"PVENDA", pvenda},
                            {"ANO", hoje.year()},
                            {"INI4", inicio},
                            {"FIM4", fim},
                            {"HOJE", hoje},
                            {"CODPRO", codigo}};
    const int n = tx.exec(sql, params);
    if (n > 0)
        return;
    // No row yet. The product row is locked first, so two stations selling a product for the first time at
    // the same moment do not both create its row: the later one waits, conflicts and records again.
    tx.queryRow(QStringLiteral("select CODIGO from PRODUTO where CODIGO = :CODIGO with lock"), {{"CODIGO", codigo}});
    if (tx.exec(sql, params) > 0)
        return;
    // First sale of the product: its row starts with this month's slot (NREG from the table's generator).
    tx.exec(QStringLiteral("insert into HISTORIC (CODPRO, NOMEPRO, ") + q + QStringLiteral(", ") + ano +
                QStringLiteral(", DATA_BASE) values (:CODPRO, :NOMEPRO, :QTDE, :ANO, :HOJE)"),
            {{"CODPRO", codigo},
             {"NOMEPRO", descricao.left(40)},
             {"QTDE", db::Value(quantidade)},
             {"ANO", hoje.year()},
             {"HOJE", hoje}});
}

void Retirar_Historico(db::Transaction &tx, int numero)
{
    struct Linha {
        int codigo;
        double qtde;
        QDate dia;
    };
    std::vector<Linha> linhas;
    {
        auto cur = tx.query(QStringLiteral("select P.CODP, P.QTDEMOV, P.DATAMOV from MOVPROD P join MOV M on M.NUMERO "
                                           "= P.NUMERO where P.NUMERO = :NUMERO and M.FV_PEDIDO is null and P.CODP "
                                           "is not null and P.DATAMOV is not null"),
                            {{"NUMERO", numero}});
        while (cur.next())
            linhas.push_back({int(cur.integer(QStringLiteral("CODP"))), cur.number(QStringLiteral("QTDEMOV")),
                              cur.date(QStringLiteral("DATAMOV"))});
    }
    for (const Linha &l : linhas) {
        const Slot &s = kSlots[l.dia.month() - 1];
        tx.exec(QStringLiteral("update HISTORIC set ") + QLatin1String(s.qtde) + QStringLiteral(" = coalesce(") +
                    QLatin1String(s.qtde) + QStringLiteral(", 0) - :QTDE where CODPRO = :CODPRO and ") +
                    QLatin1String(s.ano) + QStringLiteral(" = :ANO"),
                {{"QTDE", db::Value(l.qtde)}, {"CODPRO", l.codigo}, {"ANO", l.dia.year()}});
    }
}

} // namespace closing
