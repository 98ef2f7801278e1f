// ERROS rows: the data module's writer and the central handler's writer share one insert.
#include "common/cps.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"

namespace data
{

namespace
{

// Widths of the ERROS text columns; the database's own widths replace them when they can be read.
struct ErrosWidths {
    int aplicativo = 10, versao = 20, tela = 20, posicao = 10, ndoc = 10;
};

ErrosWidths readWidths(db::Database &db)
{
    ErrosWidths w;
    try {
        db::Cursor cur = db.lookup(
            QStringLiteral("select trim(rf.RDB$FIELD_NAME) as NOME, f.RDB$CHARACTER_LENGTH as LARGURA "
                           "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                           "where rf.RDB$RELATION_NAME = 'ERROS' and f.RDB$CHARACTER_LENGTH is not null"));
        while (cur.next()) {
            const QString nome = cur.text(QStringLiteral("NOME"));
            const int largura = cur.integer(QStringLiteral("LARGURA"));
            if (largura <= 0)
                continue;
            if (nome == QLatin1String("APLICATIVO"))
                w.aplicativo = largura;
            else if (nome == QLatin1String("VERSAO"))
                w.versao = largura;
            else if (nome == QLatin1String("TELA"))
                w.tela = largura;
            else if (nome == QLatin1String("POSICAO_FONTE"))
                w.posicao = largura;
            else if (nome == QLatin1String("NDOC"))
                w.ndoc = largura;
        }
    } catch (...) {
    }
    return w;
}

int toIntOrZero(const QString &s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

void TDM_NEW::insertErro(int id, const QString &posicao, const QString &codCli, const QString &codFunc,
                         const QString &msn)
{
    const auto &c = ctx();
    static thread_local std::optional<ErrosWidths> widths;
    if (!widths)
        widths = readWidths(database());
    const QDateTime agora = now();
    const QTime hora = agora.time();
    // Every text is cut to its column, so an error row is never lost to its own insert.
    database().execCommitted(
        QStringLiteral("insert into ERROS (ID, APLICATIVO, VERSAO, TELA, POSICAO_FONTE, DATA, HORA, CODCLI, CODFUNC, "
                       "MSN, NDOC) values (:ID, :APLICATIVO, :VERSAO, :TELA, :POSICAO_FONTE, :DATA, :HORA, :CODCLI, "
                       ":CODFUNC, :MSN, :NDOC)"),
        {{"ID", id},
         {"APLICATIVO", QStringLiteral("ZUK").left(widths->aplicativo)},
         {"VERSAO", common::SoNumeros(c.vVersao).left(widths->versao)},
         {"TELA", c.vTela.left(widths->tela)},
         {"POSICAO_FONTE", posicao.left(widths->posicao)},
         {"DATA", agora.date()},
         {"HORA", QTime(hora.hour(), hora.minute(), hora.second())},
         {"CODCLI", toIntOrZero(codCli)},
         {"CODFUNC", toIntOrZero(codFunc)},
         {"MSN", msn},
         {"NDOC", c.vNumZukTexto.left(widths->ndoc)}});
}

void TDM_NEW::Gravar_Erro_BD(const QString &text)
{
    auto &c = ctx();
    // Drawing the ID moves the position marker; the row keeps the caller's.
    const QString posicao = c.vPosicao;
    try {
        const int id = GERAR_SEQUENCIA(QStringLiteral("NUM_ERROS"));
        c.vPosicao = posicao;
        insertErro(id, posicao, c.vCodCliSituacao.isEmpty() ? QStringLiteral("0") : c.vCodCliSituacao, c.vCodFunc,
                   text);
    } catch (...) {
        c.vPosicao = posicao;
    }
}

void TDM_NEW::GravarErros(const QString &vMSN)
{
    auto &c = ctx();
    const QString posicao = c.vPosicao;
    try {
        // The same counter as the central handler, so two writers never produce the same ID.
        const int id = GERAR_SEQUENCIA(QStringLiteral("NUM_ERROS"));
        c.vPosicao = posicao;
        insertErro(id, posicao, QStringLiteral("0"), QStringLiteral("0"), vMSN);
    } catch (...) {
        c.vPosicao = posicao;
    }
}

void TDM_NEW::LogError(const QString &info, const QString &E)
{
    GravarErros(info + QStringLiteral("  ") + E);
}

} // namespace data
