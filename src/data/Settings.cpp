// CONFTELA switches and TAB_AUXILIAR named values.
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace data
{

namespace
{

constexpr int kTitulo = 30, kDescricao = 60, kValRetorno = 30;

QString messageOf(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

// Inserts a new title with the next NREG; another workstation may take the same NREG or create the same
// title at the same moment, so a key violation is retried (a title created meanwhile is then found).
template <typename Write> void retryOnKeyClash(Write &&write)
{
    for (int attempt = 1;; ++attempt) {
        try {
            write();
            return;
        } catch (const db::Error &e) {
            if (attempt >= 5 || !(e.isUniqueViolation() || e.isUpdateConflict()))
                throw;
        }
    }
}

} // namespace

std::optional<QString> TDM_NEW::switchValue(const QString &sigla)
{
    const auto row =
        database().lookupRow(QStringLiteral("select STATUS from CONFTELA where SIGLA = :SIGLA"), {{"SIGLA", sigla}});
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("STATUS"));
}

QString TDM_NEW::VerParamConfTela(const QString &Parametro)
{
    auto &c = ctx();
    c.vPosicao = QStringLiteral("Pos432");
    c.vSQL = QStringLiteral("select STATUS from CONFTELA where SIGLA = :SIGLA");
    try {
        return switchValue(Parametro).value_or(QString());
    } catch (const std::exception &e) {
        LogError(c.vSQL, messageOf(e));
        ui::messageBox(QStringLiteral("Erro ao buscar parâmetro do ConfTela!"), QStringLiteral("::: Aviso :::"),
                       ui::MbOk | ui::MbIconError);
        return {};
    }
}

QString TDM_NEW::Verificar_ConfTela(const QString &Sigla)
{
    return switchValue(Sigla).value_or(QString()) == QLatin1String("SIM") ? QStringLiteral("SIM")
                                                                          : QStringLiteral("NAO");
}

QString TDM_NEW::Verif_TabAuxiliar(const QString &titulo, const QString &descricao, const QString &val_retorno,
                                   const QString &status)
{
    auto &c = ctx();
    c.vPosicao = QStringLiteral("pos304");
    const QString tit = titulo.left(kTitulo);
    QString result;
    try {
        if (status == QLatin1String("ADICIONAR")) {
            // The write is committed here, so the value is stored whatever the caller does next.
            retryOnKeyClash([&] {
                database().unitOfWork([&](db::Transaction &tx) {
                    const auto row = tx.queryRow(QStringLiteral("select NREG from TAB_AUXILIAR where TITULO = :TITULO"),
                                                 {{"TITULO", tit}});
                    if (row) {
                        c.vSQL =
                            QStringLiteral("update TAB_AUXILIAR set VAL_RETORNO = :VAL_RETORNO where TITULO = :TITULO");
                        tx.exec(c.vSQL, {{"VAL_RETORNO", val_retorno.left(kValRetorno)}, {"TITULO", tit}});
                    } else {
                        const auto max = tx.queryRow(QStringLiteral("select max(NREG) as M from TAB_AUXILIAR"));
                        const int nreg = (max ? int(max->int64(QStringLiteral("M"))) : 0) + 1;
                        c.vSQL =
                            QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO, STATUS) "
                                           "values (:NREG, :TITULO, :DESCRICAO, :VAL_RETORNO, 'ADICIONAR')");
                        tx.exec(c.vSQL, {{"NREG", nreg},
                                         {"TITULO", tit},
                                         {"DESCRICAO", descricao.left(kDescricao)},
                                         {"VAL_RETORNO", val_retorno.left(kValRetorno)}});
                    }
                });
            });
        } else if (status == QLatin1String("BUSCAR")) {
            c.vSQL = QStringLiteral("select VAL_RETORNO from TAB_AUXILIAR where TITULO = :TITULO");
            const auto row = database().lookupRow(c.vSQL, {{"TITULO", tit}});
            if (row) {
                const QString v = row->text(QStringLiteral("VAL_RETORNO"));
                result = v.isEmpty() ? QStringLiteral("0") : v;
            } else {
                result = QStringLiteral("0");
                c.vSQL = QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO, STATUS) "
                                        "values (:NREG, :TITULO, :DESCRICAO, :VAL_RETORNO, 'BUSCAR')");
                try {
                    retryOnKeyClash([&] {
                        const int nreg = Verificar_Reg(QStringLiteral("NREG"), QStringLiteral("TAB_AUXILIAR"));
                        database().execCommitted(c.vSQL, {{"NREG", nreg},
                                                          {"TITULO", tit},
                                                          {"DESCRICAO", descricao.left(kDescricao)},
                                                          {"VAL_RETORNO", val_retorno.left(kValRetorno)}});
                    });
                } catch (const db::Error &e) {
                    // Another workstation created the title at the same moment: it exists, which is all we need.
                    if (!e.isUniqueViolation())
                        throw;
                }
            }
        }
    } catch (const std::exception &e) {
        LogError(titulo + QLatin1Char(' ') + c.vSQL, messageOf(e));
    }
    return result;
}

} // namespace data
