// TAB_AUXILIAR counters and the re-alignment of generators, through the routines ZUK draws with too.
#include "common/Keys.h"
#include "common/Sequences.h"
#include "salesforce/TDM.h"

#include "platform/db/Database.h"

namespace salesforce
{

int TDM::GERAR_SEQUENCIA(const QString &titulo)
{
    try {
        // One short transaction per draw: Tramelo and the ZUK stations never get the same number.
        return common::drawCounter(database(), titulo);
    } catch (const std::exception &e) {
        log_.doSaveLog(QStringLiteral("GERAR_SEQUENCIA ") + titulo + QStringLiteral(" ") + QString::fromUtf8(e.what()));
        return 0;
    }
}

int TDM::GERAR_SEQUENCIA_BLOCO(const QString &titulo, int quantidade)
{
    try {
        return common::drawCounterBlock(database(), titulo, quantidade);
    } catch (const std::exception &e) {
        log_.doSaveLog(QStringLiteral("GERAR_SEQUENCIA ") + titulo + QStringLiteral(" ") + QString::fromUtf8(e.what()));
        return 0;
    }
}

void TDM::ATUALIZAR_SEQUENCIA(const QString &titulo, const QString &valor)
{
    try {
        bool ok = false;
        const int value = valor.trimmed().toInt(&ok);
        if (!ok)
            return;
        // Counters only move forward, as ZUK's do: a number once handed out is never handed out again.
        common::raiseCounter(database(), titulo, value);
    } catch (...) {
        // The counter set is best effort: the next re-alignment corrects it.
    }
}

int TDM::SETAR_GENERATOR(const QString &tabela, const QString &flag)
{
    if (!common::findGenerator(tabela))
        return 0;
    try {
        // Only ever raised: a generator moved back would hand out keys that are already taken.
        return int(common::realignGenerator(database(), tabela, flag == QLatin1String("S")));
    } catch (...) {
        return 0;
    }
}

} // namespace salesforce
