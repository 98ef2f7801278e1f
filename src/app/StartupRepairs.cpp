#include "app/StartupRepairs.h"
#include "app/Banco.h"
#include "app/VersionText.h"
#include "data/DataModule.h"
#include "data/ExceptionHandler.h"
#include "platform/db/Database.h"

namespace app
{

namespace
{

struct Condicao {
    int id;
    const char *descricao;
    int controle;
};
constexpr Condicao kCondicoes[] = {
    {1, "DINHEIRO", 1}, {2, "CHEQUE PRE", 2}, {3, "FINANCIAMENTO", 3}, {4, "BOLETO", 3},        {5, "PROMISSORIA", 3},
    {6, "NOTA", 3},     {7, "CARNÊ", 3},      {8, "CARTAO DEBITO", 4}, {9, "CARTAO CREDIT", 4},
};

} // namespace

void repararSenhasSupervisor()
{
    try {
        const auto row =
            banco().lookupRow(QStringLiteral("select first 1 LiberaCLienteBloq, SEN_SO_BLOQCLI from PWSUPER"));
        if (!row || !row->text(QStringLiteral("SEN_SO_BLOQCLI")).isEmpty())
            return;
        banco().execCommitted(QStringLiteral("update PWSUPER set SEN_SO_BLOQCLI = :SENHA"),
                              {{"SENHA", row->text(QStringLiteral("LiberaCLienteBloq"))}});
    } catch (...) {
    }
}

void InconsistenciaBanco()
{
    auto &c = data::ctx();
    try {
        banco().lookupRow(QStringLiteral("select first 1 NREG from FORPGTO"));
    } catch (...) {
    }

    try {
        c.vPosicao = QStringLiteral("InconsistenciaBanco");
        for (const QString &sql : reparosEstoque()) {
            c.vSQL = sql;
            banco().execCommitted(c.vSQL);
        }
    } catch (const std::exception &e) {
        // A repair that cannot run must not keep the terminal from starting.
        data::Tratar_Excecao(e);
    }

    try {
        const auto row = banco().lookupRow(QStringLiteral("select count(*) as N from FORM_CODICAO"));
        if (row && row->int64(QStringLiteral("N")) == 0) {
            for (const Condicao &k : kCondicoes) {
                c.vSQL = QStringLiteral(
                    "insert into FORM_CODICAO (ID, DESCRICAO, ID_CONTROLE) values (:ID, :DESCRICAO, :ID_CONTROLE)");
                banco().execCommitted(
                    c.vSQL, {{"ID", k.id}, {"DESCRICAO", QString::fromUtf8(k.descricao)}, {"ID_CONTROLE", k.controle}});
            }
        }
    } catch (const std::exception &e) {
        data::Tratar_Excecao(e);
    }
}

const QStringList &reparosEstoque()
{
    // One statement for both columns: after a bulk load that left both empty, each product gets one new
    // version instead of two (half the writes, and half the garbage for the next reads to collect).
    static const QStringList sql = {
        QStringLiteral("update PRODUTO set EST1 = coalesce(EST1, 0), ESTMEDIO = coalesce(ESTMEDIO, 0) "
                       "where EST1 is null or ESTMEDIO is null")};
    return sql;
}

bool registrarVersao(const QString &digits)
{
    auto *dm = data::DM_NEW;
    const QString titulo = QStringLiteral("VERSAO_ZUK"), descricao = QStringLiteral("VERSAO DA ZUK");
    // A missing title is created holding this version and reads back as "0".
    const QString stored = dm->Verif_TabAuxiliar(titulo, descricao, digits, QStringLiteral("BUSCAR"));
    if (!versaoMaisNova(digits, stored))
        return false;
    dm->Verif_TabAuxiliar(titulo, descricao, digits, QStringLiteral("ADICIONAR"));
    return true;
}

} // namespace app
