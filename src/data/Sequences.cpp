// TAB_AUXILIAR counters, next keys and the one-column look-up.
#include "common/Sequences.h"
#include "common/Keys.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"

namespace data
{

namespace
{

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
    c.vSQL = QStringLiteral("update TAB_AUXILIAR set SEQUENCIA = coalesce(SEQUENCIA, 0) + 1 "
                            "where TITULO = :TITULO returning SEQUENCIA");
    // The one draw both programs share: two workstations never receive the same number.
    try {
        c.vSequencia = common::drawCounter(database(), titulo);
    } catch (const common::SequenceError &) {
        throw;
    } catch (const std::exception &e) {
        throw SequenceError(
            QStringLiteral("Não foi possível gerar a sequência %1: %2").arg(titulo, QString::fromUtf8(e.what())));
    }
    return c.vSequencia;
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
        common::raiseCounter(database(), titulo, value);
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
