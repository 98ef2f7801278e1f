#include "data/OperatorPassword.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"
#include "platform/text/Format.h"

namespace data
{

bool senhaDoOperador(const QString &codFunc, const QString &digitada)
{
    const auto cod = text::parseInteger(codFunc);
    if (!cod || digitada.isEmpty() || !DM_NEW)
        return false;
    // The database compares texts ignoring trailing blanks: the match is made exact here.
    db::Cursor cur = DM_NEW->database().lookup(
        QStringLiteral("select SENHA from CONSPW where CODFUNC = :CODFUNC and SENHA = :SENHA"),
        {{"CODFUNC", db::Value(int32_t(*cod))}, {"SENHA", digitada}});
    while (cur.next())
        if (cur.text(QStringLiteral("SENHA")) == digitada)
            return true;
    return false;
}

} // namespace data
