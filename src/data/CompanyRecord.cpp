#include "data/CompanyRecord.h"
#include "data/DataModule.h"
#include "platform/db/Database.h"

namespace data
{

std::optional<db::Row> &TBEmpresa()
{
    static std::optional<db::Row> row;
    return row;
}

void reopenTBEmpresa()
{
    TBEmpresa().reset();
    TBEmpresa() = DM_NEW->database().lookupRow(QStringLiteral("select first 1 * from EMPRESA"));
}

QString empresaText(const QString &coluna)
{
    return TBEmpresa() ? TBEmpresa()->text(coluna) : QString();
}

} // namespace data
