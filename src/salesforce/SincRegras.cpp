#include "salesforce/SincRegras.h"

#include <QRegularExpression>

namespace salesforce
{

QString formatarMarca(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString marcaParaEnviar(const QString &armazenada)
{
    const QString m = armazenada.trimmed();
    if (m.isEmpty() || m == QLatin1String("0"))
        return QString::fromLatin1(kMarcaPadrao);
    return m;
}

std::optional<QString> marcaRetroativa(const QString &marca, int dias)
{
    static const QRegularExpression data(QStringLiteral("^(\\d{4})(\\D)(\\d{2})\\2(\\d{2})(\\s|$)"));
    const auto m = data.match(marca.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!d.isValid())
        return std::nullopt;
    const QString sep = m.captured(2);
    const QDate antes = d.addDays(-qint64(dias));
    return antes.toString(QStringLiteral("yyyy")) + sep + antes.toString(QStringLiteral("MM")) + sep +
           antes.toString(QStringLiteral("dd")) + QStringLiteral(" 01:00:00");
}

Pausa pausaDoCiclo(const QDateTime &momento)
{
    const QTime t = momento.time();
    const int segundos = t.hour() * 3600 + t.minute() * 60 + t.second();
    const int dia = momento.date().dayOfWeek(); // 1 Monday .. 7 Sunday
    if (dia == Qt::Sunday || (dia == Qt::Saturday && segundos > 14 * 3600))
        return Pausa::FimDeSemana;
    if (segundos >= 20 * 3600 || segundos <= 6 * 3600)
        return Pausa::Noite;
    return Pausa::Nenhuma;
}

QString versaoComPontos(const QString &digitos)
{
    QString v = digitos;
    for (int pos : {3, 2, 1})
        if (v.size() > pos)
            v.insert(pos, QLatin1Char('.'));
    return v;
}

QString tituloTramelo(const QString &digitos)
{
    return QStringLiteral("TROB Tramelo  v") + versaoComPontos(digitos);
}

} // namespace salesforce
