#include "app/TTraducao.h"
#include <QCoreApplication>

namespace app
{

namespace
{

struct Pair {
    const char *standard;
    const char *replacement;
};
constexpr Pair kTexts[] = {
    {"Warning", "Atenção"},
    {"Error", "Erro"},
    {"Information", "Informação"},
    {"Confirm", "Confirmação"},
    {"&Yes", "&Sim"},
    {"&No", "&Não"},
    {"OK", "OK"},
    {"&OK", "&OK"},
    {"Cancel", "Cancelar"},
    {"&Cancel", "&Cancelar"},
    {"&Help", "&Ajuda"},
    {"Help", "Ajuda"},
    {"&Abort", "&Abortar"},
    {"Abort", "Abortar"},
    {"&Retry", "&Repetir"},
    {"Retry", "Repetir"},
    {"&Ignore", "&Ignorar"},
    {"Ignore", "Ignorar"},
    {"&All", "&Tudo"},
    {"N&o to All", "N&ao para Tudo"},
    {"Yes to &All", "Sim para &Tudo"},
    {"&Close", "&Fechar"},
    {"Close", "Fechar"},
};

} // namespace

QString TTraducao::replacement(const QString &standardText)
{
    for (const Pair &p : kTexts)
        if (standardText == QLatin1String(p.standard))
            return QString::fromUtf8(p.replacement);
    return {};
}

QString TTraducao::translate(const char *context, const char *sourceText, const char *, int) const
{
    // Only the texts of Qt's own standard buttons and boxes; our own texts are Portuguese already.
    const QByteArray ctx(context ? context : "");
    if (!ctx.startsWith("QPlatformTheme") && !ctx.startsWith("QMessageBox") && !ctx.startsWith("QDialogButtonBox") &&
        !ctx.startsWith("QGnomeTheme") && !ctx.startsWith("QErrorMessage"))
        return {};
    return replacement(QString::fromUtf8(sourceText));
}

void TTraducao::ChangeValues()
{
    static TTraducao *installed = nullptr;
    if (installed || !QCoreApplication::instance())
        return;
    installed = new TTraducao(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

} // namespace app
