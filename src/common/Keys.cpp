#include "common/Keys.h"
#include "platform/db/Database.h"

namespace common
{

namespace
{

struct KeyColumn {
    const char *tabela;
    const char *campo;
};

// Every table/column whose next key is taken as the highest + 1, by either program.
constexpr KeyColumn kKeys[] = {
    {"MOV", "NUMERO"},           {"MOVPROD", "CODLANC"},    {"TAB_AUXILIAR", "NREG"}, {"ERROS", "ID"},
    {"CHEQUE_PRE", "CODIGO"},    {"PARCELAS_CHEQUE", "ID"}, {"SUPRI_SANG", "ID"},     {"LIBERACAO_ZUK", "ID"},
    {"CARTAO_FIDELIDADE", "ID"}, {"ES", "CONTREG"},         {"PARCELAS", "NREG"},     {"FORPGTO", "NREG"},
    {"CONTREC", "CONTLANC"},     {"LANCFUNC", "NREG"},      {"HISTORIC", "NREG"},     {"FALTAS", "NREG"},
    {"AUDITO", "NREQ"},
};

const KeyColumn *findKey(const QString &campo, const QString &tabela)
{
    const QString c = campo.trimmed(), t = tabela.trimmed();
    for (const KeyColumn &k : kKeys)
        if (t.compare(QLatin1String(k.tabela), Qt::CaseInsensitive) == 0 &&
            c.compare(QLatin1String(k.campo), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

} // namespace

bool isKnownKey(const QString &Campo, const QString &Tabela)
{
    return findKey(Campo, Tabela) != nullptr;
}

int Verificar_Reg(db::Database &db, const QString &Campo, const QString &Tabela)
{
    const KeyColumn *k = findKey(Campo, Tabela);
    if (!k)
        throw UnknownNameError(QStringLiteral("Chave desconhecida: %1.%2").arg(Tabela, Campo));
    // The statement is built from the list entry, never from the arguments.
    const QString sql =
        QStringLiteral("select max(%1) as MAXIMO from %2").arg(QLatin1String(k->campo), QLatin1String(k->tabela));
    const auto row = db.lookupRow(sql);
    return (row ? int(row->int64(QStringLiteral("MAXIMO"))) : 0) + 1;
}

int ULTIMAVENDA_MOV(db::Database &db)
{
    const auto row = db.lookupRow(QStringLiteral("select max(NUMERO) as MAXIMO from MOV"));
    return row ? int(row->int64(QStringLiteral("MAXIMO"))) : 0;
}

} // namespace common
