// TAB_AUXILIAR counters, next keys and the one-column look-up.
#include "common/Keys.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include <QThread>

namespace data
{

namespace
{

constexpr int kMaxDrawAttempts = 50;

// Tables and columns the one-column look-up may name.
struct LookupTable {
    const char *tabela;
    std::initializer_list<const char *> colunas;
};
const LookupTable kLookupTables[] = {
    {"PRODUTO",
     {"CODIGO", "DESCRICAO", "REF", "REFERENCIA", "PVENDA", "PCUSTO", "CODIGOBARRA", "PRODUTO_PESADO_BAL", "NPECA",
      "CODPECA", "NFABRICA", "DESATIVA", "DESCMAXPERMITIDO", "EST1", "ESTMEDIO", "GRUPO", "TAMANHO", "LOCAL"}},
    {"BARRA", {"CODPRO", "CODBARRA"}},
    {"CLIENTES", {"CODIGO", "NOME", "RAZSOCIAL", "CPF"}},
    {"FUNCION", {"CODIGO", "NOME"}},
};

const char *knownColumn(const LookupTable &t, const QString &coluna)
{
    for (const char *c : t.colunas)
        if (coluna.trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

} // namespace

int TDM_NEW::GERAR_SEQUENCIA(const QString &titulo)
{
    auto &c = ctx();
    c.vSequencia = 0;
    c.vPosicao = QStringLiteral("438_") + titulo.left(7);
    QString lastError;
    for (int attempt = 0; attempt < kMaxDrawAttempts; ++attempt) {
        try {
            // One statement in its own transaction: two workstations never receive the same number.
            c.vSQL = QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = coalesce(SEQUENCIA, 0) + 1 "
                                    "where TITULO = :TITULO returning SEQUENCIA");
            const std::optional<int> drawn = database().unitOfWork([&](db::Transaction &tx) -> std::optional<int> {
                const auto row = tx.queryRow(c.vSQL, {{"TITULO", titulo}});
                if (!row || row->isNull(QStringLiteral("SEQUENCIA")))
                    return std::nullopt;
                return row->integer(QStringLiteral("SEQUENCIA"));
            });
            if (drawn) {
                c.vSequencia = *drawn;
                return *drawn;
            }
            // First use of the title: it starts at 1.
            const int nreg = Verificar_Reg(QStringLiteral("NREG"), QStringLiteral("TAB_AUXILIAR"));
            c.vSQL =
                QStringLiteral("insert into TAB_AUXILIAR (NREG, TITULO, DESCRICAO, VAL_RETORNO, STATUS, SEQUENCIA) "
                               "values (:NREG, :TITULO, :DESCRICAO, '1', 'ADICIONAR', 1)");
            database().execCommitted(c.vSQL, {{"NREG", nreg},
                                              {"TITULO", titulo},
                                              {"DESCRICAO", (QStringLiteral("NUMERO DA TAB. ") + titulo).left(60)}});
            c.vPosicao = QStringLiteral("POS479");
            const int contrec = SETAR_GENERATOR(QStringLiteral("CONTREC"), QStringLiteral("N"));
            ATUALIZAR_SEQUENCIA(QStringLiteral("NUM_CONTREC"), QString::number(contrec));
            c.vSequencia = 1;
            return 1;
        } catch (const db::Error &e) {
            lastError = e.message();
            // A concurrent draw or a title created at the same moment elsewhere: draw again.
            if (!(e.isUpdateConflict() || e.isUniqueViolation()))
                break;
            QThread::msleep(1 + attempt % 5);
        } catch (const std::exception &e) {
            lastError = QString::fromUtf8(e.what());
            break;
        }
    }
    throw SequenceError(QStringLiteral("Não foi possível gerar a sequência %1: %2").arg(titulo, lastError));
}

void TDM_NEW::ATUALIZAR_SEQUENCIA(const QString &titulo, const QString &SEQ)
{
    auto &c = ctx();
    c.vPosicao = QStringLiteral("POS499 ") + titulo;
    try {
        bool ok = false;
        const int value = SEQ.trimmed().toInt(&ok);
        if (!ok)
            return;
        // Counters only move forward: a re-alignment never hands out a number again.
        c.vSQL = QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = :SEQ, VAL_RETORNO = :VAL "
                                "where TITULO = :TITULO and (SEQUENCIA is null or SEQUENCIA < :SEQ_MIN)");
        database().execCommitted(
            c.vSQL, {{"SEQ", value}, {"VAL", QString::number(value)}, {"TITULO", titulo}, {"SEQ_MIN", value}});
    } catch (...) {
    }
}

int TDM_NEW::Verificar_Reg(const QString &Campo, const QString &Tabela)
{
    return common::Verificar_Reg(database(), Campo, Tabela);
}

int TDM_NEW::ULTIMAVENDA_MOV()
{
    return common::ULTIMAVENDA_MOV(database());
}

QString TDM_NEW::Busca_campo_especifico(const QString &Resultado, const QString &Tabela, const QString &Campo,
                                        const QString &valor)
{
    for (const LookupTable &t : kLookupTables) {
        if (Tabela.trimmed().compare(QLatin1String(t.tabela), Qt::CaseInsensitive) != 0)
            continue;
        const char *resultado = knownColumn(t, Resultado);
        const char *campo = knownColumn(t, Campo);
        if (!resultado || !campo)
            break;
        // Built from the list entries only; the value is bound.
        ctx().vSQL = QStringLiteral("select first 1 %1 as RESULTADO from %2 where %3 = :VALOR")
                         .arg(QLatin1String(resultado), QLatin1String(t.tabela), QLatin1String(campo));
        const auto row = database().lookupRow(ctx().vSQL, {{"VALOR", valor}});
        return row ? row->text(QStringLiteral("RESULTADO")) : QString();
    }
    throw common::UnknownNameError(QStringLiteral("Consulta desconhecida: %1.%2/%3").arg(Tabela, Campo, Resultado));
}

} // namespace data
